type
  TBuildTarget = (btWin32, btWin64, btLinux64, btMacArm);
  TOptimization = (opNone, opSize, opSpeed);
  TBuildTargets = set of TBuildTarget;
  TWarningLevel = 0..4;

  TBuildConfig = record
    Name: string[31];
    Targets: TBuildTargets;
    Optimize: TOptimization;
    DebugInfo, RangeChecks, OverflowChecks: Boolean;
    Warnings: TWarningLevel;
    Defines: string;          // separated by ;
    OutputDir: string;
    UnitSearchPath: AnsiString;
    StackSize: Cardinal;
    ImageBase: Int64;
    BuildNumber: LongInt;
    LastBuild: TDateTime;
  end;

const
  ReleaseConfig: TBuildConfig = (
    Name: 'Release';
    Targets: [btWin64, btLinux64];
    Optimize: opSpeed;
    DebugInfo: False; RangeChecks: False; OverflowChecks: False;
    Warnings: 2;
    Defines: 'RELEASE';
    OutputDir: 'bin\release';
    UnitSearchPath: '';
    StackSize: 1048576;
    ImageBase: $400000;
    BuildNumber: 0;
    LastBuild: 0);
