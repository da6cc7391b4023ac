type
  TMailSecurity = (msNone, msStartTLS, msImplicitTLS);

  generic TOptional<T> = record
    HasValue: Boolean;
    Value: T;
  end;

  TOptionalWord = specialize TOptional<Word>;

  TMailServer = record
    Host: string;
    Port: Word;
    Security: TMailSecurity;
    UserName: string;
    Password: string; // TODO: keep in the keyring instead
  end;

  TMailAccount = record
    DisplayName: UnicodeString;
    Address: string;
    Incoming, Outgoing: TMailServer;
    CheckEvery: TOptionalWord;   // minutes
    LeaveOnServer: Boolean;
    DeleteAfterDays: SmallInt;   // -1: never
    Signature: WideString;
    ReplyPrefix: string[10];
    LastSync: TDateTime;
    UnreadCount: LongWord;
    QuotaBytes: QWord;
  end;
