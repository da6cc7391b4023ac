// SPDX-License-Identifier: MIT
// Strings. An ordinary value (printable ASCII, no blank or quote at either end, at most 2,000
// characters) is the key's value as it stands: "Name=Text". Any other is written as %"...",
// its bytes in UTF-8, with "%" and every byte outside printable ASCII as "%XX":
// "Name=%"  two lines%0D%0Aand a blank ""; text too long for one line goes on in the keys
// "Name.1", "Name.2", ..., each piece but the last ending in "&". Both libraries keep such a
// line as it is (nothing to trim, no enclosing quotes, no line break, no byte the ANSI code page
// could change), and a value in no such form, typed by hand, reads as it stands.
#include "../Codec.h"

namespace quorin {

namespace {

std::string WriteText(TProcedureWriter& Names) {
    return Names.Helper("WriteText", [](const std::string& Name) {
        return std::vector<std::string>{
            "procedure " + Name + "(const Section, Key, Value: string);",
            "const",
            "  Hex = '0123456789ABCDEF';",
            "  Room = 2000;",
            "var",
            "  Bytes: {$IFDEF UNICODE}RawByteString{$ELSE}string{$ENDIF};",
            "  Part: string;",
            "  At, Pieces: Integer;",
            "  Plain: Boolean;",
            "begin",
            "  {$IFDEF UNICODE}",
            "  Bytes := UTF8Encode(Value);",
            "  {$ELSE}",
            "  Bytes := Value;",
            "  {$ENDIF}",
            "  Plain := (Length(Bytes) <= Room) and ((Bytes = '') or not (Bytes[1] in [' ', '\"', '''']) and",
            "    not (Bytes[Length(Bytes)] in [' ', '\"', ''''])) and (Copy(Bytes, 1, 2) <> '%\"');",
            "  for At := 1 to Length(Bytes) do",
            "    if not (Bytes[At] in [' '..'~']) then",
            "      Plain := False;",
            "  if Plain then",
            "  begin",
            "    Ini.WriteString(Section, Key, Value);",
            "    Exit;",
            "  end;",
            "  Part := '';",
            "  Pieces := 0;",
            "  for At := 1 to Length(Bytes) do",
            "  begin",
            "    if Length(Part) >= Room then",
            "    begin",
            "      if Pieces = 0 then",
            "        Ini.WriteString(Section, Key, '%\"' + Part + '\"&')",
            "      else",
            "        Ini.WriteString(Section, Key + '.' + IntToStr(Pieces), '%\"' + Part + '\"&');",
            "      Inc(Pieces);",
            "      Part := '';",
            "    end;",
            "    if (Bytes[At] in [' '..'~']) and (Bytes[At] <> '%') then",
            "      Part := Part + Char(Bytes[At])",
            "    else",
            "      Part := Part + '%' + Hex[Ord(Bytes[At]) shr 4 + 1] + Hex[Ord(Bytes[At]) and 15 + 1];",
            "  end;",
            "  if Pieces = 0 then",
            "    Ini.WriteString(Section, Key, '%\"' + Part + '\"')",
            "  else",
            "    Ini.WriteString(Section, Key + '.' + IntToStr(Pieces), '%\"' + Part + '\"');",
            "end;"};
    });
}

// A piece that is missing keeps the current value; #1, which no written value holds, tells a
// missing key from an empty one.
std::string ReadText(TProcedureWriter& Names) {
    return Names.Helper("ReadText", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key, Current: string): string;",
            "var",
            "  Stored, Part: string;",
            "  Bytes: {$IFDEF UNICODE}RawByteString{$ELSE}string{$ENDIF};",
            "  At, Last, Pieces: Integer;",
            "begin",
            "  Stored := Ini.ReadString(Section, Key, #1);",
            "  if Stored = #1 then",
            "    Exit(Current);",
            "  Result := Stored;",
            "  Bytes := '';",
            "  Part := Stored;",
            "  Pieces := 0;",
            "  repeat",
            "    if (Length(Part) < 3) or (Copy(Part, 1, 2) <> '%\"') then",
            "      Exit;",
            "    Last := Length(Part) - 1;",
            "    if Part[Length(Part)] = '&' then",
            "      Dec(Last);",
            "    if Part[Last + 1] <> '\"' then",
            "      Exit;",
            "    At := 3;",
            "    while At <= Last do",
            "      if Part[At] <> '%' then",
            "      begin",
            "        Bytes := Bytes + AnsiChar(Part[At]);",
            "        Inc(At);",
            "      end",
            "      else if (At + 2 <= Last) and (Part[At + 1] in ['0'..'9', 'A'..'F']) and",
            "        (Part[At + 2] in ['0'..'9', 'A'..'F']) then",
            "      begin",
            "        Bytes := Bytes + AnsiChar(StrToInt('$' + Copy(Part, At + 1, 2)));",
            "        Inc(At, 3);",
            "      end",
            "      else",
            "        Exit;",
            "    if Part[Length(Part)] <> '&' then",
            "      Break;",
            "    Inc(Pieces);",
            "    Part := Ini.ReadString(Section, Key + '.' + IntToStr(Pieces), #1);",
            "    if Part = #1 then",
            "      Exit(Current);",
            "  until False;",
            "  {$IFDEF UNICODE}",
            "  Result := {$IFDEF FPC}UTF8Decode(Bytes){$ELSE}UTF8ToString(Bytes){$ENDIF};",
            "  {$ELSE}",
            "  Result := Bytes;",
            "  {$ENDIF}",
            "end;"};
    });
}

// UnicodeString and WideString go through UTF-8 where string is not Unicode.
std::string ReadWideText(TProcedureWriter& Names) {
    const std::string read = ReadText(Names);
    return Names.Helper("ReadWideText", [&](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; const Current: UnicodeString): UnicodeString;",
            "begin",
            "  {$IFDEF UNICODE}",
            "  Result := " + read + "(Section, Key, Current);",
            "  {$ELSE}",
            "  Result := UTF8Decode(" + read + "(Section, Key, UTF8Encode(Current)));",
            "  {$ENDIF}",
            "end;"};
    });
}

std::string WriteWideText(TProcedureWriter& Names) {
    const std::string write = WriteText(Names);
    return Names.Helper("WriteWideText", [&](const std::string& Name) {
        return std::vector<std::string>{"procedure " + Name +
                                            "(const Section, Key: string; const Value: UnicodeString);",
                                        "begin",
                                        "  {$IFDEF UNICODE}",
                                        "  " + write + "(Section, Key, Value);",
                                        "  {$ELSE}",
                                        "  " + write + "(Section, Key, UTF8Encode(Value));",
                                        "  {$ENDIF}",
                                        "end;"};
    });
}

TForm Load(const TCodecCall& Call) {
    return ReadForm(Call, Call.Plan.Wide ? ReadWideText(Call.Names) : ReadText(Call.Names));
}

TForm Save(const TCodecCall& Call) {
    return Statement((Call.Plan.Wide ? WriteWideText(Call.Names) : WriteText(Call.Names)) + "(" +
                     Call.Arguments() + ", " + Call.Value + ");");
}

} // namespace

extern const TCodec StringCodec{vkString, Load, Save};

} // namespace quorin
