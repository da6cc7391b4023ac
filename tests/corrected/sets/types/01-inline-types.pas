type
  /// Inline sets, subranges and enumerations, and the unsigned 64-bit integers.
  TInlineTypes = record
    Letters: set of 'A'..'Z';
    Digits: set of '0'..'9';
    Days: set of 1..31;
    Percent: 0..100;
    Offset: -50..50;
    Level: (lvLow, lvMid, lvHigh);
    Levels: set of (stOne, stTwo, stThree);
    Huge: QWord;
    Big: UInt64;
    Ratio: Double;
    Tiny: Double;
  end;
