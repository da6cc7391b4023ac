{ SPDX-License-Identifier: MIT }
type
  TScanResolution = 75..4800;
  TColorMode = (cmGray, cmColor, cmBlackWhite);

  (* Flatbed scanner defaults *)
  TScannerDefaults = record
    DeviceName: string;            { as the driver reports it }
    Resolution: TScanResolution;
    ColorMode: TColorMode;
    Area: TRect;                   // in pixels at 300 dpi
    Origin: TPoint;
    Brightness: -100..100;
    Contrast: Integer;
    Duplex: Boolean;
    OutputFolder: string;
  end;
