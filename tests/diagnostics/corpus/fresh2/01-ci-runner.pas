{ SPDX-License-Identifier: MIT }
type
  TRunnerExecutor = (reShell, reDocker, reVirtualBox, reKubernetes);
  TJobEvent = (jeQueued, jeStarted, jeSucceeded, jeFailed, jeCancelled);
  TJobEvents = set of TJobEvent;

  // One agent process on a build machine, read from runner.ini at start-up.
  TRunnerConfig = record
    Name: string;
    ServerUrl: string;
    RegistrationToken: string;    // never written to the log
    Executor: TRunnerExecutor;
    Concurrent: Byte;             { jobs at once }
    PollIntervalSec: Word;
    JobTimeoutSec: Cardinal;
    MaxLogBytes: Int64;
    Tags: TArray<string>;
    Environment: TArray<string>;  // NAME=value, one per entry
    NotifyOn: TJobEvents;
    CleanWorkspace, ShallowClone: Boolean;
    CloneDepth: SmallInt;         // -1 = full history
    {$IFDEF MSWINDOWS}
    ShellPath: string;
    {$ELSE}
    ShellPath: string[80];
    {$ENDIF}
    ConfigCrc: Cardinal;          { CRC32 of the last applied config }
    RegisteredAt: TDateTime;
  end;
