{ SPDX-License-Identifier: MIT }
type
  TShapeKind = (skCircle, skRectangle, skLine);

  TShapeDefaults = record
    Name: string[31];
    LineColor: TColor;
    LineWidth: Integer;
    Filled: Boolean;
    case Kind: TShapeKind of
      skCircle: (Radius: Double);
      skRectangle: (Width, Height: Double);
      skLine: (X1, Y1, X2, Y2: Integer);
  end;
