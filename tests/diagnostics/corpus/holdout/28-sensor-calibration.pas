{ SPDX-License-Identifier: MIT }
type
  TSensorCalibration = record
    SensorId: string;
    Gain: Extended;
    Offset: Extended;
    Coefficients: array[0..3] of Double;
    LastCalibrated: TDateTime;
    Technician: string;
    UnitName: string;
    SampleCount: Cardinal;
    Tolerance: Real;
    Valid: Boolean;
  end;
