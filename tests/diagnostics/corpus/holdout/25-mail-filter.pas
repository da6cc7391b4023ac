{ SPDX-License-Identifier: MIT }
type
  TMailFilter = record
    Name: string;
    Enabled: Boolean;
    FromContains: string;
    SubjectContains: string;
    MatchCase: Boolean;
    MatchWholeWord: Boolean;
    MinSizeKB: Integer;
    ReceivedAfter: TDate;
    MoveToFolder: string;
    Tags: TStringArray;
    Highlight: TColor;
    Priority: TThreadPriority;
    StopProcessing: Boolean;
  end;
