{ SPDX-License-Identifier: MIT }
type
  TShortCutAction = (saNew, saOpen, saSave, saFind, saQuit);

  TShortCutSettings = record
    Enabled: Boolean;
    FindKey: Char;
    FindShift: TShiftState;
    QuitShortCut: Word;
    DefaultAction: TShortCutAction;
    Keys: array[TShortCutAction] of string;
    Scheme: string;
    RepeatDelayMs: Integer;
  end;
