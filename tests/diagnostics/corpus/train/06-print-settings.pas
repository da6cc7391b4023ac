{ SPDX-License-Identifier: MIT }
type
  TPrinterOrientation = (poPortrait, poLandscape);

  (* Page setup, remembered per user *)
  TPrintSettings = packed record
    PrinterName: string;
    Copies: Integer;
    Collate: Boolean;
    Orientation: TPrinterOrientation;
    Margins: TRect;         (* in tenths of a millimetre *)
    PaperSize: Integer;
    Duplex: Boolean;
    Scale: Double;
    PrintToFile: Boolean;
    FileName: string;
  end;
