{ SPDX-License-Identifier: MIT }
type
  TCalculatorState = record
    LastResult: Variant;
    Memory: Currency;
    Precision: Real;
    Ratio: Extended;
    DecimalSeparator: Char;
    ThousandSeparator: AnsiChar;
    Sign: WideChar;
    Angle: Double;
    History: string;
  end;
