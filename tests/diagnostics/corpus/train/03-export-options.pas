{ SPDX-License-Identifier: MIT }
type
  TExportFormat = (efCsv, efTsv, efJson, efXml);
  TExportColumn = (ecName, ecSize, ecModified, ecOwner, ecChecksum);
  TExportColumns = set of TExportColumn;

  TExportOptions = record
    Format: TExportFormat;
    Columns: TExportColumns;
    Delimiter: Char;
    QuoteChar: Char;
    IncludeHeader: Boolean;
    DateFormat: string;   { e.g. yyyy-mm-dd hh:nn }
    MaxRows: Int64;
    OutputFolder: TFileName;
    OpenWhenDone: Boolean;
  end;
