{ SPDX-License-Identifier: MIT }
type
  TViewState = record
    ScrollX: Integer; ScrollY: Integer;
    Zoom: Double; ShowGrid: Boolean;
    GridSize: Integer;
    SnapToGrid: Boolean; ShowRulers: Boolean; ShowGuides: Boolean;
    ActiveLayer: string;
  end;
