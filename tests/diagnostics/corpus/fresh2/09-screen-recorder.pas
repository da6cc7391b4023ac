{ SPDX-License-Identifier: MIT }
type
  TCaptureSource = (csFullScreen, csWindow, csRegion);
  TVideoCodec = (vcH264, vcH265, vcVP9, vcAV1);
  TAudioInput = (aiNone, aiSystem, aiMicrophone, aiBoth);

  TRecorderSettings = record
    Source: TCaptureSource;
    Region: TRect;                // used when Source = csRegion
    WebcamOverlayPos: TPoint;
    FramesPerSecond: Byte;
    Codec: TVideoCodec;
    BitrateKbps: Cardinal;
    Audio: TAudioInput;
    MicGainDb: Single;
    ShowCursor, HighlightClicks: Boolean;
    ClickColor: TColor;
    CountdownSec: Byte;
    StartStopHotkey: Word;        // virtual key + modifier bits
    OutputFolder: string;
    FileNameMask: string;         // %date% and %time% are expanded
    MaxDuration: TTime;
    function IsRegion: Boolean;
  end;
