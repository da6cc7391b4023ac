// SPDX-License-Identifier: MIT
// Booleans through the INI file's own methods: "Name=1" or "Name=0".
#include "../Codec.h"

namespace quorin {

namespace {

TForm Load(const TCodecCall& Call) {
    return ReadForm(Call, "Ini.ReadBool");
}

TForm Save(const TCodecCall& Call) {
    return WriteForm(Call, "WriteBool", Call.Value);
}

} // namespace

extern const TCodec BooleanCodec{vkBoolean, Load, Save};

} // namespace quorin
