{ SPDX-License-Identifier: MIT }
type
  TVerbosityItem = (viErrors, viWarnings, viNotes, viHints);
  TVerbosity = set of TVerbosityItem;

  TCompilerOptions = record
    Target: (tgLinux64, tgWin64, tgDarwinArm);
    Optimization: 0..4;
    Verbosity: TVerbosity;
    Defines: string;
    SmartLink: Boolean;
    StripSymbols: Boolean;
    {$IFDEF FPC}
    UseHeapTrace: Boolean;
    {$ENDIF}
    ExtraArgs: AnsiString;
    StackSize: LongInt;
    ErrorLimit: Integer;
  end;
