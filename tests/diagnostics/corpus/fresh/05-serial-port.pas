type
  TParity = (prNone, prOdd, prEven, prMark, prSpace);
  TStopBits = (sb1, sb1_5, sb2);
  TFlowControl = (fcNone, fcXonXoff, fcRtsCts, fcDtrDsr);

  TSerialSettings = record
    {$IFDEF MSWINDOWS}
    PortName: string;        // COM1..COM256
    {$ELSE}
    DeviceFile: string;      // /dev/ttyUSB0
    {$ENDIF}
    BaudRate: Cardinal;
    DataBits: Byte;
    Parity: TParity;
    StopBits: TStopBits;
    Flow: TFlowControl;
    XonChar, XoffChar: AnsiChar;
    ReadTimeout: LongWord;   { ms }
    WriteTimeout: LongWord;
    case UseFraming: Boolean of
      True: (FrameStart, FrameEnd: Byte;
             MaxFrameLen: Word);
      False: (LineEnd: array[0..1] of AnsiChar);
  end;

var
  Serial: TSerialSettings;
