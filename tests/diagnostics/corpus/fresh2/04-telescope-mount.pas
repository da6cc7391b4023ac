{ SPDX-License-Identifier: MIT }
type
  TMountType = (mtAltAz, mtEquatorial, mtFork);
  TTrackingRate = (trSidereal, trLunar, trSolar, trKing);
  TGuideRate = 1..9;   // tenths of sidereal

  TObservingSite = record
    Name: ShortString;
    Latitude, Longitude: Double;   // degrees, east positive
    Elevation: Single;             // metres
    UtcOffset: SmallInt;           // minutes
  end;

  { TMountSettings }

  TMountSettings = record
  private
    FParkAz, FParkAlt: Double;
  public
    Site: TObservingSite;
    MountType: TMountType;
    Tracking: TTrackingRate;
    GuideRate: TGuideRate;
    StepsPerRev: Cardinal;
    EncoderOffset: Int64;
    BacklashSteps: Word;
    MeridianFlip: Boolean;
    SlewSpeed: Extended;           // deg/s
    LastSync: TDateTime;
    procedure Park;
    property ParkAzimuth: Double read FParkAz write FParkAz;
    property ParkAltitude: Double read FParkAlt write FParkAlt;
  end;
