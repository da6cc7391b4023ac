{ SPDX-License-Identifier: MIT }
type
  TScreenPos = TPoint;

  tDockLayout = record
    left: integer;
    top: integer;
    caption: string;
    dock: (dkLeft, dkRight, dkBottom, dkFloating);
    panels: array[1..4] of TRect;
    float_pos: TScreenPos;
    auto_hide: boolean;
    splitter_ratio: double;
  end;
