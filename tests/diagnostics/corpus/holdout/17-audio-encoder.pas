{ SPDX-License-Identifier: MIT }
type
  TEncoderSettings = record
  public
    const MaxBitrate = 320;
    type TChannelMode = (cmMono, cmStereo, cmJointStereo);
  var
    Bitrate: Integer;
    Mode: TChannelMode;
    VariableBitrate: Boolean;
    Quality: Byte;
    OutputDir: string;
    AlbumArtist: string;
    class var Instances: Integer;
  end;
