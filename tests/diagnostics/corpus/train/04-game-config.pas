{ SPDX-License-Identifier: MIT }
type
  TDifficulty = (dfEasy, dfNormal, dfHard, dfNightmare);

  TGameConfig = record
  private
    FVolume: Single;
    procedure SetVolume(const Value: Single);
  public
    ScreenWidth, ScreenHeight: Integer;
    Fullscreen: Boolean;
    VSync: Boolean;
    Difficulty: TDifficulty;
    PlayerName: string[20];
    MouseSensitivity: Double;
    KeyBindings: array[0..7] of Word;
    procedure Reset;
    class function Defaults: TGameConfig; static;
    property Volume: Single read FVolume write SetVolume;
  end;
