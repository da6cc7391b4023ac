{ SPDX-License-Identifier: MIT }
type
  TPageUnit = (puMillimetre, puInch, puPoint);
  TBandKind = (bkHeader, bkDetail, bkFooter);

  TReportLayout = packed record
    Title: string[60];
    PageUnit: TPageUnit;
    PageWidth, PageHeight: Double;
    ShowPageNumbers: Boolean;
    FirstPageNumber: Integer;
    case Band: TBandKind of
      bkHeader: (LogoHeight: Double; LogoOnLeft: Boolean);
      bkDetail: (RowsPerPage: Integer);
      bkFooter: (FooterLines: Byte);
  end;
