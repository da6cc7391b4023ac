{ SPDX-License-Identifier: MIT }
type
  TCacheSettings = record
    Enabled: Boolean; Folder: string;
    MaxEntries: Integer;
    MaxAgeHours: Integer; PurgeOnExit: Boolean;
    Memory: record
      LimitMB: Integer;
      Compress: Boolean;
    end;
    HitRatio: Double;
  end;