type
  TRepeatMode = (rmOff, rmOne, rmAll);
  TAspectRatio = (arAuto, ar4x3, ar16x9, ar21x9, arStretch);

  { TPlayerSettings }

  TPlayerSettings = record
    Volume: Single;           { 0..1 }
    Muted: Boolean;
    Balance: ShortInt;        { -100 left .. 100 right }
    PlaybackRate: Double;
    RepeatMode: TRepeatMode;
    Shuffle: Boolean;
    Aspect: TAspectRatio;
    LastFile: ShortString;
    ResumePosition: TTime;
    SubtitleFile: string[255];
    SubtitleDelayMs: Integer;
    AudioDevice: AnsiString;
    {$IFDEF FPC}
    UseVaapi: Boolean;        { hardware decoding }
    {$ENDIF}
    CacheBytes: Int64;
    RecentCount: Byte;
    Equalizer: array[0..9] of ShortInt;   { dB per band }
  end;

  { TPlaylistEntry }

  TPlaylistEntry = object
    FileName: string;
    Duration: Double;
    procedure Clear;
  end;
