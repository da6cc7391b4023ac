{ SPDX-License-Identifier: MIT }
type
  generic TMinMax<T> = record
    Min: T;
    Max: T;
  end;
  TIntMinMax = specialize TMinMax<Integer>;

  TSliderSettings = record
    Value: Integer;
    Limits: TIntMinMax;
    Step: Integer;
    Vertical: Boolean;
    Caption: string;
  end;
