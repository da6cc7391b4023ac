{ SPDX-License-Identifier: MIT }
type
  TTransferMode = (tmAuto, tmAscii, tmBinary);

  // FTP account as stored in the site manager
  TFtpSite = record
    Caption: string;
    Host: string;
    Port: Word;
    Login, Password: string;
    Passive: Boolean;
    Mode: TTransferMode;
    RemoteDir: string;
    LocalDir: string;
    ConnectTimeout: Integer;
    MaxSpeedKBs: Cardinal;
    LastVisit: TDateTime;
  end;
