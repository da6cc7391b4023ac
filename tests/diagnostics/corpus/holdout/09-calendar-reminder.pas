{ SPDX-License-Identifier: MIT }
type
  TReminderSettings = record
    Enabled: Boolean;
    DefaultLeadTime: TTime;
    SnoozeTime: TTime;
    WorkdayStart: TTime;
    WorkdayEnd: TTime;
    HolidaysFrom: TDate;
    HolidaysTo: TDate;
    LastDismissed: TDateTime;
    Sound: TFileName;
    RepeatCount: Word;
  end;
