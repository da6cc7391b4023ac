{ SPDX-License-Identifier: MIT }
type
  TSmtpSettings = record
    Host: string;
    Port: Word;
    UseTLS: Boolean;
    UserName, Password: string;
    FromAddress: string;
    ReplyTo: string;
    TimeoutMs: Cardinal;
    RetryCount: Integer;
    LastSent: TDateTime;
  end;
