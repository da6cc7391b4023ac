{ SPDX-License-Identifier: MIT }
type
  TMidiChannel = 1..16;
  TClockSource = (csInternal, csMidiClock, csMtc, csLink);
  TQuantize = (qOff, q4th, q8th, q16th, q32nd, q8thTriplet);

  TTrackDefaults = packed record
    Channel: TMidiChannel;
    Program_: Byte;
    Volume, Pan: Byte;
    Transpose: ShortInt;
    Muted: Boolean;
  end;

  TSequencerSettings = packed record
    Tempo: Double;               // BPM
    Ppqn: Word;
    Numerator, Denominator: Byte;
    Quantize: TQuantize;
    Swing: Single;
    Metronome: Boolean;
    CountInBars: Byte;
    Track: TTrackDefaults;
    InputPort, OutputPort: string[63];
    case Sync: TClockSource of
      csInternal: ();
      csMidiClock: (SendSongPosition: Boolean; ClockOffsetTicks: SmallInt);
      csMtc: (FrameRate: Byte; MtcOffsetFrames: LongInt);
      csLink: (LinkQuantum: Single);
  end;

const
  DefaultTempo: Double = 120.0;
