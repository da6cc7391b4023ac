{ SPDX-License-Identifier: MIT }
// Main window placement, restored at start-up
TWindowPlacement = record
  Left: Integer;
  Top: Integer;
  Width, Height: Integer;
  Maximized: Boolean;
  Monitor: Word;       // index of the monitor it was on
  State: TWindowState;
  SplitterPos: SmallInt;
  LastSaved: TDateTime;
end;
