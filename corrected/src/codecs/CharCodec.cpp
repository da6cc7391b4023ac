// SPDX-License-Identifier: MIT
// Characters: a printable one stands for itself, "Name=A"; any other as "#" and its code,
// "Name=#9", which a line of an INI file keeps whole.
#include "../Codec.h"

namespace quorin {

namespace {

// Space, code 32, counts as unprintable here and is written as "#32", since a bare blank at the
// end of an INI line can be lost on reading. "#" itself, code 35, is written plainly, which
// ReadChar can tell from a code by its length.
std::string CharText(TProcedureWriter& Names) {
    return Names.Helper("CharText", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name + "(Code: Integer): string;",
                                        "begin",
                                        "  if (Code > 32) and (Code < 127) then",
                                        "    Result := Chr(Code)",
                                        "  else",
                                        "    Result := '#' + IntToStr(Code);",
                                        "end;"};
    });
}

// The one-character test must come first, so that "#" alone reads as that character while "#9"
// gives code 9. Empty text, a bad number or a code outside Min to Max yields Current.
std::string ReadChar(TProcedureWriter& Names) {
    return Names.Helper("ReadChar", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current, Min, Max: Integer): Integer;",
            "var",
            "  Value: string;",
            "begin",
            "  Value := Ini.ReadString(Section, Key, '');",
            "  if Length(Value) = 1 then",
            "    Result := Ord(Value[1])",
            "  else if (Length(Value) > 1) and (Value[1] = '#') then",
            "    Result := StrToIntDef(Copy(Value, 2, MaxInt), Current)",
            "  else",
            "    Result := Current;",
            "  if (Result < Min) or (Result > Max) then",
            "    Result := Current;",
            "end;"};
    });
}

// The helper works on ordinals, so one function serves each character type; the bounds come from
// the variable itself and the cast turns the checked code back into its type.
TForm Load(const TCodecCall& Call) {
    const std::string& v = Call.Value;
    return Statement(v + " := " + Call.Plan.Cast + "(" + ReadChar(Call.Names) + "(" + Call.Arguments() +
                     ", Ord(" + v + "), Ord(Low(" + v + ")), Ord(High(" + v + "))));");
}

TForm Save(const TCodecCall& Call) {
    return WriteForm(Call, "WriteString", CharText(Call.Names) + "(Ord(" + Call.Value + "))");
}

} // namespace

extern const TCodec CharCodec{vkChar, Load, Save};

} // namespace quorin
