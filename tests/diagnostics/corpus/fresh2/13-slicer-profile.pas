{ SPDX-License-Identifier: MIT }
type
  TInfillPattern = (ipGrid, ipGyroid, ipHoneycomb, ipLines, ipCubic);
  TSupportType = (stNone, stNormal, stTree);
  TFilament = (fiPLA, fiPETG, fiABS, fiTPU, fiNylon);

  // One print profile as shown in the "Profiles" drop-down.
  TSlicerProfile = record
    ProfileName: string[48];
    Material: TFilament;
    NozzleDiameter: Single;       // mm
    LayerHeight,
    FirstLayerHeight: Double;     // mm
    NozzleTemp, BedTemp: Word;    { degrees C }
    FanPercent: Byte;
    InfillDensity: Byte;
    Infill: TInfillPattern;
    Supports: TSupportType;
    RetractLength: Single;
    PrintSpeed: Word;             // mm/s
    FlowMultiplier: Extended;
    BedOrigin: TPoint;            // in 0.01 mm
    (* start G-code; lines separated by LF *)
    StartGcode: AnsiString;
    FilamentCostPerKg: Currency;
    {$IFDEF EXPERIMENTAL}
    ArcFitting: Boolean;
    {$ENDIF}
    TotalPrintSeconds: Int64;
  end;
