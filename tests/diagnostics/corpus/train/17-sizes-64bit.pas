{ SPDX-License-Identifier: MIT }
type
  TDiskQuota = record
    TotalBytes: Int64;
    UsedBytes: UInt64;
    FreeBytes: QWord;
    MaxFiles: Cardinal;
    BlockSize: NativeInt;
    FileCount: Integer;
    WarnAtPercent: Double;
    LastScan: TDateTime;
  end;
