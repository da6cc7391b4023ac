{ SPDX-License-Identifier: MIT }
type
  TRecorderOptions = record
    CaptureMouse: Boolean;
    CaptureKeyboard: Boolean;
    MaxSteps: Integer;
    PlaybackSpeed: Double;
    HotKey: string;
  end;

  TMacroRecorder = class
  private
    FSteps: Integer;
    FRecording: Boolean;
    FOptions: TRecorderOptions;
  public
    constructor Create(const AOptions: TRecorderOptions);
    procedure Start;
    property Steps: Integer read FSteps;
  end;
