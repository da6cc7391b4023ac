{ SPDX-License-Identifier: MIT }
type
  TChartStyle = record
    Title: TCaption;
    BackColor: TColor;
    AxisColor: TColor;
    LineWidth: Integer;
    LineStyle: TPenStyle;
    LegendPos: TPoint;
    PlotArea: TRect;
    ThumbSize: TSize;
    Transparent: Boolean;
  end;
