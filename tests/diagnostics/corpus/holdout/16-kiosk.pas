{ SPDX-License-Identifier: MIT }
type
  TPinCode = string[6];

  TKioskSettings = record
    StartUrl: string;                 // e.g. http://intranet:8080/
    IdleTimeoutSec: Integer;
    ShowCursor: Boolean;
    (* screen *)
    ScreenIndex: Integer;
    Brightness: Byte;
    ReloadAt: TTime;                  { daily reload }
    AdminPin: TPinCode;
    AllowedHosts: TStrings;
    Volume: Single;
    {$IFDEF DEBUG}
    DevTools: Boolean;
    {$ENDIF}
    WatchdogEnabled: Boolean;
    property Pin: TPinCode read AdminPin;
  end;
