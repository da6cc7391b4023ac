{ SPDX-License-Identifier: MIT }
type
  TFileSize = Int64;
  TTimestamp = TDateTime;
  TRevision = Word;

  // one entry per open document
  TDocumentState = record
    Path: string;
    Size: TFileSize;
    Created: TTimestamp;
    Modified: TDateTime;
    Revision: TRevision;
    CaretLine: Integer;
    CaretColumn: Integer;
    ReadOnly: Boolean;
    Encoding: string;
  end;
