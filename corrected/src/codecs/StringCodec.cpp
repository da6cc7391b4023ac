// SPDX-License-Identifier: MIT
// Strings: the value as the key's value, "Name=Text".
#include "../Codec.h"

namespace quorin {

namespace {

TForm Load(const TCodecCall& Call) {
    return ReadForm(Call, "Ini.ReadString");
}

TForm Save(const TCodecCall& Call) {
    return WriteForm(Call, "WriteString", Call.Value);
}

} // namespace

extern const TCodec StringCodec{vkString, Load, Save};

} // namespace quorin
