{ SPDX-License-Identifier: MIT }
type
  TParity = (paNone, paOdd, paEven, paMark, paSpace);
  TFlowControl = (fcNone, fcHardware, fcSoftware);

  TSerialPortSettings = record
    PortName: string;
    BaudRate: Cardinal;
    DataBits: 5..8;
    Parity: TParity;
    StopBits: (sbOne, sbOnePointFive, sbTwo);
    FlowControl: TFlowControl;
    ReadTimeout: Integer;
    WriteTimeout: Integer;
    DTR, RTS: Boolean;
  end;
