{ SPDX-License-Identifier: MIT }
type
  TResampleFilter = (rfNearest, rfBilinear, rfBicubic, rfLanczos3);
  TColorSpace = (csSRGB, csAdobeRGB, csProPhoto, csGray);
  TJpegQuality = 1..100;

  { Default adjustments applied when a RAW file is opened }
  TDevelopPreset = packed record
    Exposure: Single;                          // stops, -5..+5
    Contrast, Highlights, Shadows: ShortInt;   // -100..100
    WhiteBalance: Word;                        // Kelvin
    Tint: SmallInt;
    Curve: array[0..4] of Byte;                (* tone curve control points *)
  end;

  TPhotoEditorSettings = record
    LastFolder: string;
    Preset: TDevelopPreset;
    Filter: TResampleFilter;
    WorkingSpace: TColorSpace;
    JpegQuality: TJpegQuality;
    KeepExif: boolean;
    CropRect: TRect;          // last crop, in image pixels
    BackgroundColor: TColor;
    GridColor: TColor;
    ZoomFactor: Double;
    HistoryLimit: Integer;
    ScratchDiskMB: Cardinal;
    Watermark: string[40];
  end;
