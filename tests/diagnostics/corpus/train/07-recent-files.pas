{ SPDX-License-Identifier: MIT }
TRecentFiles = record
  Files: array[0..9] of string;
  Count: Integer;
  MaxCount: Byte;
  LastDir: string;
  ShowFullPath: Boolean;
  Pinned: TStringDynArray;
end;
