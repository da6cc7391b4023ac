{ SPDX-License-Identifier: MIT }
type
  TBuildOptions = record
    ProjectFile: string;
    DefaultOutputDirectory:
      string;
    Left,
    Top: Integer;
    OptimizationLevel: Integer;
    TargetCpuName
      : string;
    DebugInfo: Boolean;
    UnitSearchPath: string;
  end;
