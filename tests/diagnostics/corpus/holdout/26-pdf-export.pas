{ SPDX-License-Identifier: MIT }
type
  TPdfPermission = (ppPrint, ppCopy, ppModify, ppAnnotate);

  TPdfExportOptions = record
    Author, Title, Subject: string;
    Compression: (pcNone, pcFlate);
    EmbedFonts: Boolean;
    ImageDpi: Integer;
    PageFrom, PageTo: Word;
    Password: AnsiString;
    Permissions: set of TPdfPermission;
    OpenAfterExport: Boolean;
    JpegQuality: Integer;
  end;
