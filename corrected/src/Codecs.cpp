// SPDX-License-Identifier: MIT
// The table of codecs, one row for each storage family.
#include "Codec.h"

namespace quorin {

extern const TCodec StringCodec, BooleanCodec, OrdinalCodec, UnsignedCodec, EnumCodec, CharCodec, FloatCodec,
    DateTimeCodec, GuidCodec, SetCodec;

namespace {

const TCodec* const Codecs[] = {&StringCodec, &BooleanCodec, &OrdinalCodec,  &UnsignedCodec, &EnumCodec,
                                &CharCodec,   &FloatCodec,   &DateTimeCodec, &GuidCodec,     &SetCodec};

} // namespace

const TCodec& CodecOf(TValueKind Kind) {
    for (const TCodec* codec : Codecs)
        if (codec->Kind == Kind) return *codec;
    return StringCodec; // not reached: every kind below vkCodecEnd has a row
}

} // namespace quorin
