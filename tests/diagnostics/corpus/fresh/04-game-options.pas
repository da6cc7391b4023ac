type
  TTextureQuality = (tqLow, tqMedium, tqHigh, tqUltra);
  TAntiAliasing = (aaOff, aaFXAA, aaMSAAx2, aaMSAAx4, aaMSAAx8);
  TVolumeLevel = 0..100;
  THudElement = (heMinimap, heHealth, heAmmo, heCompass, heChat, heFps);
  THudElements = set of THudElement;

  (* Everything the options screen can change.
     Saved to options.ini in the user's profile folder. *)
  TGameOptions = packed record
    ResolutionX, ResolutionY : Word;
    RefreshRate  : Byte;
    FieldOfView  : Single;
    Gamma        : single;
    Textures     : TTextureQuality;
    AntiAlias    : TAntiAliasing;
    MasterVolume, MusicVolume, SfxVolume : TVolumeLevel;
    InvertMouse  : boolean;
    MouseSpeed   : ShortInt;   // -10..10, 0 = default
    Hud          : THudElements;
    Binds        : array[0..15] of Word;
    Subtitles    : Boolean;
    //LegacyRenderer : Boolean;
    PlayerTag    : string[12];
    Seed         : Int64;
  end;
