type
  TWideStrings = record
    Title: UnicodeString;
    Caption: WideString;
    Legacy: AnsiString;
    Short: ShortString;
    Bounded: string[20];
    Name: string;
  end;
