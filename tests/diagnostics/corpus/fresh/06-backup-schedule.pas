const
  MaxKeepCopies = 99;
  DefaultBackupDir: string = 'backups';

type
  TWeekDay = (wdMon, wdTue, wdWed, wdThu, wdFri, wdSat, wdSun);
  TWeekDays = set of TWeekDay;
  TCompression = (bcNone, bcZip, bcLzma, bcZstd);

  TBackupSchedule = record
    JobName     : string;
    Enabled     : Boolean;
    Days        : TWeekDays;
    StartTime   : TTime;
    FirstRun    : TDate;
    LastRun     : TDateTime;
    KeepCopies  : 1..MaxKeepCopies;
    Compression : TCompression;
    Level       : Byte;   {0-9}
    SplitSize   : Int64;  // bytes, 0 = one archive
    TotalWritten: Comp;
    (* Verify     : Boolean;
       VerifyMode : Integer; *)
    Target      : record
      Path     : string;
      IsRemote : Boolean;
      Share    : WideString;
    end;
    ExcludeMask : string;
  end;
