Type
  TTabMode = (tmSpaces, tmTabs, tmSmart);
  TCaretShape = (csLine, csBlock, csUnderline);

  TEditorFont = Record
    Name  : String[63];
    Size  : Integer;
    Style : TFontStyles;
    Charset : TFontCharset;
    Pitch : TFontPitch;
  End;

  TEditorSettings = Record
    Font          : TEditorFont;
    TabWidth      : BYTE;
    IndentSize    : byte;
    TabMode       : TTabMode;
    RightMargin   : SMALLINT;
    ShowMargin,
    ShowLineNumbers,
    ShowWhitespace : BOOLEAN;
    WordWrap      : Boolean;
    CaretShape    : TCaretShape;
    CaretBlinkMs  : Cardinal;
    LineSpacing   : Single;
    HighlightLine : Boolean;  //  current line
    BraceChar     : Char;
    UndoLimit     : LongInt;
    {$IFDEF DEBUG}
    DumpTokens    : Boolean;
    {$ENDIF}
    AutoSaveAfter : TTime;
    RecentFiles   : Array[0..9] Of String[127];
    Encoding      : AnsiString;  {'utf-8', 'cp1252', ...}
  End;
