{ SPDX-License-Identifier: MIT }
type
  TSyncSchedule = record
    Enabled: Boolean;
    StartDate: TDate;
    StartTime: TTime;
    Interval: TTime;
    LastRun: TDateTime;
    NextRun: TDateTime;
    Weekdays: set of 1..7;
    Hour: 0..23;
    RemoteFolder: string;
  end;
