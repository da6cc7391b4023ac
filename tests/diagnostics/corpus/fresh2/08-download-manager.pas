{ SPDX-License-Identifier: MIT }
type
  TConflictAction = (caAsk, caRename, caOverwrite, caSkip);
  TSegmentMode = (smSingle, smFixed, smAdaptive);

  TMirrorEntry = record
    Url: string;
    Priority: ShortInt;
    Enabled: Boolean;
  end;

  TDownloadManagerOptions = record
    TargetDir: string;
    TempSuffix: string[8];
    OnConflict: TConflictAction;
    Segments: TSegmentMode;
    MaxSegments, MaxParallel: Byte;
    SpeedLimitBps: QWord;        // 0 = unlimited
    MinSplitSize: Int64;
    MaxFileSize: Int64;          // refuse anything bigger
    Mirrors: array of TMirrorEntry;
    CompletedCount: Cardinal;
    ConnectTimeout, StallTimeout: Integer;   { seconds }
    ResumeOnStart: Boolean;
    Scheduler: record
      Enabled: Boolean;
      StartAt, StopAt: TTime;
    end;
    ExcludePattern: string;      // semicolon separated masks
    OnFinished: TNotifyEvent;
  end;
