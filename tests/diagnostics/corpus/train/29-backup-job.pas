{ SPDX-License-Identifier: MIT }
const
  MaxRecordCount = 500;

type
  TBackupJob = record
    Name: string;
    SourceDir: string;
    TargetDir: string;
    Incremental: Boolean;
    RetentionDays: Integer;
    LastRun: TDateTime;
    LastSizeBytes: Int64;
  end;
  TRecordArray = array of TBackupJob;

  TJobList = record
    Jobs: TRecordArray;
    Count: Integer;
    RunInParallel: Boolean;
  end;
