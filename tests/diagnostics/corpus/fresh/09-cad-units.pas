const
  MmPerInch = 25.4;
  DefaultPrecision: Integer = 3;

type
  TLengthUnit = (luMillimeter, luCentimeter, luMeter, luInch, luFoot);
  TAngleUnit = (auDegrees, auRadians, auGradians);
  TDecimalPlaces = 0..8;

  { Drawing units: how lengths and angles are entered and shown }
  TCadUnitSettings = record
    LinearUnit: TLengthUnit;
    AngularUnit: TAngleUnit;
    LinearPrecision,
    AngularPrecision: TDecimalPlaces;
    Scale: Extended;              // drawing units per model unit
    GridSpacing: Double;
    SnapAngle: Single;
    ShowTrailingZeros: Boolean;
    UnitSuffix: string[8];
    MaterialCostPerM2: Currency;
    InsertionBase: record
      X, Y, Z: Double;
    end;
    class function Metric: TCadUnitSettings; static;
    function FormatLength(const AValue: Double): string;
  end;
