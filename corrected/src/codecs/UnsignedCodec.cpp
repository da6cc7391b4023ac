// SPDX-License-Identifier: MIT
// 64-bit unsigned integers (QWord, UInt64, NativeUInt on 64-bit targets) as their unsigned decimal
// text: "Name=18446744073709551615". A text that is no such number leaves the value as it was.
#include "../Codec.h"

namespace quorin {

namespace {

// A negative number, as earlier versions wrote a QWord above High(Int64), stands for its bits.
std::string ReadUnsigned(TProcedureWriter& Names) {
    return Names.Helper("ReadUnsigned", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name +
                                            "(const Section, Key: string; Current: QWord): QWord;",
                                        "var",
                                        "  Text: string;",
                                        "  Signed: Int64;",
                                        "  Code: Integer;",
                                        "begin",
                                        "  Text := Ini.ReadString(Section, Key, '');",
                                        "  Val(Text, Result, Code);",
                                        "  if Code = 0 then",
                                        "    Exit;",
                                        "  if TryStrToInt64(Text, Signed) and (Signed < 0) then",
                                        "    Result := QWord(Signed)",
                                        "  else",
                                        "    Result := Current;",
                                        "end;"};
    });
}

TForm Load(const TCodecCall& Call) {
    const std::string& v = Call.Value;
    return Statement(v + " := " + Call.Plan.Cast + "(" + ReadUnsigned(Call.Names) + "(" + Call.Arguments() +
                     ", " + v + "));");
}

TForm Save(const TCodecCall& Call) {
    return WriteForm(Call, "WriteString", "UIntToStr(" + Call.Value + ")");
}

} // namespace

extern const TCodec UnsignedCodec{vkUnsigned, Load, Save};

} // namespace quorin
