{ SPDX-License-Identifier: MIT }
type
  THttpServerConfig = record
    BindAddress: string;
    Port: Word;
    MaxConnections: Integer;
    KeepAliveSec: LongWord;
    DocumentRoot: string;
    LogRequests: Boolean;
    AllowedOrigins: TStringList;
    IndexFiles: array of string;
    GzipLevel: ShortInt;
    ServerName: AnsiString;
  end;
