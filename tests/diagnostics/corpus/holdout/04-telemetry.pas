{ SPDX-License-Identifier: MIT }
type
  TTelemetryCounters = record
    SessionsStarted: Int64;
    BytesUploaded: QWord;
    BytesDownloaded: UInt64;
    CrashCount: Integer;
    LastUpload: TDateTime;
    UploadIntervalMin: Integer;
    InstallId: string;
    OptIn: Boolean;
    AverageLatencyMs: Double;
    PeakMemory: NativeUInt;
  end;
