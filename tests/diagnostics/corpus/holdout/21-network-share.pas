{ SPDX-License-Identifier: MIT }
type
  PShareInfo = ^TShareInfo;

  TShareInfo = record
    ServerName: array[0..31] of AnsiChar;
    ShareName: string;
    Separators: set of Char;
    MountPoint: string;
    BlockCount: Comp;
    ReadAhead: Integer;
    Next: PShareInfo;
    Persistent: Boolean;
  end;
