{ SPDX-License-Identifier: MIT }
type
  TBackupSettings = record
    Folder: string;
    KeepCopies: Integer;
    Compress: Boolean;
    Password: string;
  end;

const
  DefaultBackup: TBackupSettings = (
    Folder: 'C:\Backup';
    KeepCopies: 5;
    Compress: True;
    Password: ''
  );
