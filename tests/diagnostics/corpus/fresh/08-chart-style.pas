type
  TLegendPosition = (lpNone, lpTop, lpRight, lpBottom, lpLeft);
  TMarkerShape = (msNone, msCircle, msSquare, msTriangle, msDiamond);

  TAxisStyle = record
    Title       : string;
    TitleFont   : string[31];
    FontSize    : Byte;
    FontStyle   : TFontStyles;
    Min, Max    : Double;
    AutoScale   : Boolean;
    TickCount   : SmallInt;
    GridPen     : TPenStyle;
    GridColor   : TColor;
    Logarithmic : Boolean;
  end;

  TSeriesStyle = record
    LineColor  : TColor;
    LineWidth  : Single;
    Marker     : TMarkerShape;
    MarkerSize : Byte;
    Smooth     : Boolean;
  end;

  TChartStyle = record
    Caption       : TCaption;
    Background    : TColor;
    XAxis, YAxis  : TAxisStyle;
    Legend        : TLegendPosition;
    Series        : array[1..8] of TSeriesStyle;
    Transparency  : Extended;   // 0.0 .. 1.0
    Antialiased   : ByteBool;
    ExportDpi     : Word;
  end;
