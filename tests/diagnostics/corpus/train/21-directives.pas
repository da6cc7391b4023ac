{ SPDX-License-Identifier: MIT }
{$A8}
type
  TUpdateSettings = record
    CheckAtStartup: Boolean;
    Channel: string;         // stable, beta
    {$IFDEF MSWINDOWS}
    InstallerPath: string;
    RunElevated: Boolean;
    {$ELSE}
    PackageManager: string;
    {$ENDIF}
    LastCheck: TDateTime;
    {$IFNDEF FPC}
    DelphiOnly: Integer;
    {$ENDIF}
    SkipVersion: string;
    IntervalDays: Integer;
  end;
