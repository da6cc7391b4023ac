type
  TQuoteStyle = (qsNever, qsWhenNeeded, qsAlways);
  TLineBreakStyle = (lbCRLF, lbLF, lbCR);

  TCsvExportOptions = record
  private
    FDelimiter: Char;
    FQuoteChar: Char;
    function GetIsTabSeparated: Boolean;
  public
    Quote: TQuoteStyle;
    LineBreak: TLineBreakStyle;
    WriteHeader: Boolean;
    DecimalSeparator: AnsiChar;
    DateFormat: string;
    MaxRows: Int64;   // -1: no limit
    Encoding: (ceAnsi, ceUtf8, ceUtf8Bom, ceUtf16);
    constructor Create(ADelimiter: Char);
    procedure Validate;
    property Delimiter: Char read FDelimiter write FDelimiter;
    property QuoteChar: Char read FQuoteChar write FQuoteChar;
    property IsTabSeparated: Boolean read GetIsTabSeparated;
  end;

  TCsvExporter = class
  private
    FOptions: TCsvExportOptions;
    FStream: TStream;
  public
    procedure ExportRows(ARowCount: Integer);
    property Options: TCsvExportOptions read FOptions write FOptions;
  end;
