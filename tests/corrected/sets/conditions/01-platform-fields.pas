type
  TPlatformSettings = record
    Name: string;
    {$IFDEF MSWINDOWS}
    RegistryKey: string;
    {$ELSE}
    ConfigDir: string;
    {$ENDIF}
    {$IFNDEF MSWINDOWS}
    UseXdg: Boolean;
    {$ENDIF}
    {$IF Defined(CPU64)}
    CacheBytes: Int64;
    {$ELSEIF Defined(CPU32)}
    CacheBytes32: LongInt;
    {$ELSE}
    CacheBlocks: Word;
    {$IFEND}
    {$IFDEF FPC}
    {$IFDEF UNIX}
    Umask: Word;
    {$ELSE}
    {$IFDEF MSWINDOWS}
    ConsoleCodePage: Word;
    {$ENDIF}
    {$ENDIF}
    {$ENDIF}
    Height, Width: Integer;
  end;
