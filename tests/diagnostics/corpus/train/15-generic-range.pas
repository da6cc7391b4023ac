{ SPDX-License-Identifier: MIT }
type
  TRange<T> = record
    Lo, Hi: T;
  end;

  TChartSettings = record
    Title: string;
    XRange: TRange<Double>;
    YRange: TRange<Double>;
    ShowLegend: Boolean;
    GridLines: Integer;
    LineWidth: Single;
  end;
