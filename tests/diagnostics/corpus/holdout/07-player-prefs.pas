{ SPDX-License-Identifier: MIT }
type
  TControlScheme = (csKeyboard, csGamepad, csTouch);
  TSubtitleOption = (soEnabled, soLargeText, soSpeakerNames);
  TSubtitleOptions = set of TSubtitleOption;

  TPlayerPrefs = record
    Nickname: string[16];
    Scheme: TControlScheme;
    Subtitles: TSubtitleOptions;
    JumpKey: Char;
    InvertY: Boolean;
    FieldOfView: Integer;
    MusicVolume: Single;
    EffectsVolume: Single;
    Language: string;
    BestLapMs: Cardinal;
    TotalPlayTime: Int64;   // seconds
  end;
