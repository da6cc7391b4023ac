{ SPDX-License-Identifier: MIT }
type
  TStickAxis = (saRoll, saPitch, saYaw, saThrottle);
  TAxisResponse = (arLinear, arExponential, arSCurve);
  TButtonIndex = 0..31;
  TButtonSet = set of TButtonIndex;

  TAxisCalibration = packed record
    RawMin, RawCenter, RawMax: SmallInt;
    DeadZone: Byte;                { percent }
    Response: TAxisResponse;
    Curvature: Single;
    Inverted: Boolean;
  end;

  { One profile per stick; the file is named after vendor and product id }
  TJoystickProfile = record
    DeviceName: string;
    VendorId, ProductId: Word;
    Axes: array[TStickAxis] of TAxisCalibration;
    TrimButtons: TButtonSet;
    ShiftButton: TButtonIndex;
    PollRateHz: Word;
    ForceFeedback: Boolean;
    FfbGain: Double;
    LastCalibrated: TDateTime;
  end;
