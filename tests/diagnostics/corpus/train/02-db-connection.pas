{ SPDX-License-Identifier: MIT }
type
  { Connection to the reporting database }
  TDbConnection = record
    Host: string;
    Port: Word;
    Database: string;
    UserName: string;
    Password: string;       // stored encrypted
    TimeoutSec: Cardinal;
    UseSSL: Boolean;
    PoolSize: Integer;
    LastConnected: TDateTime;
  end;

const
  DefaultPort: Word = 5432;
  DefaultTimeoutSec: Cardinal = 30;
