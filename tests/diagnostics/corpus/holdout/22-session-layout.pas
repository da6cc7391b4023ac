{ SPDX-License-Identifier: MIT }
type
  TSessionLayout = record
    ActiveTab: Integer;
    TabCount: Integer;
    (* The part below = record of the panels as they were
       at shutdown; kept: one entry per monitor *)
    LeftPanelWidth: Integer;
    RightPanelWidth: Integer;
    BottomPanelHeight: Integer;
    ShowStatusBar: Boolean;
    Theme: string;
  end;
