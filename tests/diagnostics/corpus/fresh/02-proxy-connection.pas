type
  TProxyKind = (pkNone, pkHttp, pkSocks4, pkSocks5);

  TConnectionSettings = record
    Host: AnsiString;
    Port: Word;
    UseTLS: Boolean;
    TimeoutMs: Cardinal;        // 0 = wait forever
    RetryCount: ShortInt;
    Proxy: record
      Kind: TProxyKind;
      Host: string;
      Port: Word;
      User, Password: string;   {stored encrypted elsewhere}
    end;
    KeepAlive: Boolean;
    MaxBytesPerSecond: Int64;
    {$IFDEF MSWINDOWS}
    UseSystemProxy: Boolean;
    {$ENDIF}
    LastConnected: TDateTime;
  end;

const
  DefaultPort: Word = 443;
  DefaultTimeout = 30000;
