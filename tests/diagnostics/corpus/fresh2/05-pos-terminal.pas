{ SPDX-License-Identifier: MIT }
const
  MaxHeaderLines = 4;

type
  TRoundingRule = (rrNone, rrNearest05, rrNearest10, rrDown);
  TDrawerPort = (dpNone, dpPrinterKick, dpSerial);

  TPosTerminalSettings = packed record
    StoreId, TillNumber: Word;
    CurrencySymbol: string[3];
    DecimalChar: Char;
    Rounding: TRoundingRule;
    VatRate: Currency;            // percent
    FloatAmount: Currency;        { opening cash in the drawer }
    ReceiptHeader: array[1..MaxHeaderLines] of string[42];
    ReceiptFooter: string[42];
    Drawer: TDrawerPort;
    PrintLogo, AskForEmail: Boolean;
    BusinessDay: TDate;
    LastZReport: Cardinal;        // running Z-report counter
    TransactionSeq: Int64;        // store id * 10^11 + number
  end;
