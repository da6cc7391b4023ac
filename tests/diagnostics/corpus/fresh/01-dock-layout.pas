type
  TDockSide = (dsLeft, dsTop, dsRight, dsBottom, dsFloating);
  TDockSides = set of TDockSide;

  { Persisted position of one tool window }
  TToolWindowState = record
    Left, Top: Integer;
    Width, Height: Integer;
    Side: TDockSide;
    Visible: Boolean;
    ZOrder: SmallInt;      // lower is further back
  end;

  { The whole IDE layout, one per named desktop }
  TDockLayout = record
    LayoutName: string[63];
    SavedAt: TDateTime;
    MainSplitter: Single;   { fraction of the client width }
    AllowedSides: TDockSides;
    Explorer,
    Output: TToolWindowState;
    // Properties: TToolWindowState;  removed in 2.3
    MonitorIndex: Byte;
    DpiScale: Word;   // percent, 100 = 96 dpi
    LockLayout: LongBool;
  end;
