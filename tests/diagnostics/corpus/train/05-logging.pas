{ SPDX-License-Identifier: MIT }
type
  TLogLevel = (llTrace, llDebug, llInfo, llWarning, llError);
  TLogLevels = set of TLogLevel;

  // Where and how much the service logs
  TLogSettings = record
    LogFolder: string;
    FileNamePattern: string;  { app-%d.log: one file per day }
    Level: TLogLevel;
    ConsoleLevels: TLogLevels;
    MaxFileSize: Int64;       // bytes
    KeepDays: Integer;
    RotateDaily: Boolean;
    Timestamps: Boolean;
  end;
