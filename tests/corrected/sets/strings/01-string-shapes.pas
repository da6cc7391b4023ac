type
  /// Strings of every shape a settings file meets.
  TStringShapes = record
    Plain: string;
    Quoted: string;
    Separator: string;
    OuterBlanks: string;
    MultiLine: string;
    Licence: string;
    Japanese: string;
    Empty: string;
    SingleQuoted: string;
    OneQuote: string;
    LooksEscaped: string;
    LooksLikeTheForm: string;
    IniSyntax: string;
    Tab: string;
    TrailingBlank: string;
    Nul: string;
    WindowsPath: string;
    Percent: string;
    LoneLineFeed: string;
    LongWithBlank: string;
  end;
