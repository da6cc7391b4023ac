{ SPDX-License-Identifier: MIT }
type
  TIrcProfile = record
    Nick: string[30];
    AltNicks: array[0..2] of string[30];
    RealName: string;
    Server: string;
    Port: Integer;
    UseSsl: Boolean;
    AutoJoin: string;          // #pascal,#lazarus
    ReconnectDelay: Double;    { seconds: doubled after each failure }
    QuitMessage: string;
    FloodLimit: Integer; MessagesPerSecond: Single;
    LogChat: Boolean;
  end;
