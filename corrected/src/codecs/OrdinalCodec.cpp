// SPDX-License-Identifier: MIT
// Integers and their subranges as decimal numbers: "Name=42". A number out of the type's range,
// or none, leaves the value as it was.
#include "../Codec.h"
#include "../StorageForms.h"

namespace quorin {

// Parameters and result are Int64 so that the number is compared before it is narrowed: "300" for
// a Byte is seen as 300, above 255, and gives Current instead of wrapping to 44.
std::string ReadRangeHelper(TProcedureWriter& Names) {
    return Names.Helper("ReadRange", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name +
                                            "(const Section, Key: string; Current, Min, Max: Int64): Int64;",
                                        "begin",
                                        "  Result := Ini.ReadInt64(Section, Key, Current);",
                                        "  if (Result < Min) or (Result > Max) then",
                                        "    Result := Current;",
                                        "end;"};
    });
}

namespace {

TForm Load(const TCodecCall& Call) {
    const std::string& v = Call.Value;
    const std::string& cast = Call.Plan.Cast;
    // Int64 and Integer fill the range of their INI method and need no bounds; other forms pass
    // the variable's Low and High, with a cast around the result if the plan names one.
    switch (Call.Plan.Form) {
    case nfInt64:
        return ReadForm(Call, "Ini.ReadInt64");
    case nfInteger:
        return ReadForm(Call, "Ini.ReadInteger");
    default: {
        const std::string read = ReadRangeHelper(Call.Names) + "(" + Call.Arguments() + ", " + v + ", Low(" +
                                 v + "), High(" + v + "))";
        return Statement(v + " := " + (cast.empty() ? read : cast + "(" + read + ")") + ";");
    }
    }
}

// A narrow type may be written with WriteInteger and read through ReadInt64, as both use the same
// decimal text.
TForm Save(const TCodecCall& Call) {
    return WriteForm(Call, FitsInInteger(Call.Plan.Base) ? "WriteInteger" : "WriteInt64", Call.Value);
}

} // namespace

extern const TCodec OrdinalCodec{vkOrdinal, Load, Save};

} // namespace quorin
