{ SPDX-License-Identifier: MIT }
type
  TPoint3D = record X, Y, Z: Double; end;
  TSizeF = record cx: Single; cy: Single; end;
  TCameraSettings = record
    FieldOfView: Double;
    NearPlane: Double; FarPlane: Double;
    Orthographic: Boolean;
    Name: string;
  end;