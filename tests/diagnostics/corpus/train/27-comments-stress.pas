{ SPDX-License-Identifier: MIT }
type
  TImportSettings = record
    SourceFile: string;      // full path: C:\data\in.csv
    (* FirstRow: Integer;    obsolete, see SkipRows *)
    SkipRows: Integer;
    { TrimValues: Boolean;   removed in 3.0 }
    Encoding: string;        { utf-8, cp1252: the reader knows both }
    (* old *) Separator: string;
    // Quote: Char;
    DetectTypes: Boolean;    // guess: integer, float, date
    MaxErrors: Integer;      (* stop after this many: 0 = never *)
  end;
