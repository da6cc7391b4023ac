// SPDX-License-Identifier: MIT
// A TGUID in its registry form: "Name={00000000-0000-0000-0000-000000000000}".
#include "../Codec.h"

namespace quorin {

namespace {

// A missing key yields the current GUID's own text, which converts back to the same value.
// StringToGUID raises an exception on malformed text, and the handler turns that into Current.
std::string ReadGuid(TProcedureWriter& Names) {
    return Names.Helper("ReadGuid", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current: TGUID): TGUID;",
            "begin",
            "  try",
            "    Result := StringToGUID(Ini.ReadString(Section, Key, GUIDToString(Current)));",
            "  except",
            "    Result := Current;",
            "  end;",
            "end;"};
    });
}

TForm Load(const TCodecCall& Call) {
    return ReadForm(Call, ReadGuid(Call.Names));
}

// GUIDToString comes from SysUtils, which the writer lists from the start, so no unit is added
// here.
TForm Save(const TCodecCall& Call) {
    return WriteForm(Call, "WriteString", "GUIDToString(" + Call.Value + ")");
}

} // namespace

extern const TCodec GuidCodec{vkGuid, Load, Save};

} // namespace quorin
