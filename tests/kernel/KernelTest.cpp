// SPDX-License-Identifier: MIT
// The kernel's functions against plain loops, on texts made to hit every bit of a block. Built with
// QUORIN_PORTABLE, the same tests hold the portable forms.
#include "kernel/BlockBytes.h"
#include "kernel/ByteSearch.h"
#include "kernel/LineBreaks.h"
#include "kernel/ShortTextCache.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quorin {
namespace {

TEST(FindBytes, MarksEveryPlaceOfEachByteLookedFor) {
    std::mt19937 random(7);
    const std::string alphabet = "\r\n=:{}/ a\x80\xff";
    for (int round = 0; round < 500; ++round) {
        char block[64];
        for (char& c : block)
            c = alphabet[random() % alphabet.size()];
        const auto [cr, lf, equals, high] = FindBytes<'\r', '\n', '=', '\xff'>(block);
        for (int at = 0; at < 64; ++at) {
            ASSERT_EQ(cr >> at & 1, std::uint64_t{block[at] == '\r'}) << round << " " << at;
            ASSERT_EQ(lf >> at & 1, std::uint64_t{block[at] == '\n'}) << round << " " << at;
            ASSERT_EQ(equals >> at & 1, std::uint64_t{block[at] == '='}) << round << " " << at;
            ASSERT_EQ(high >> at & 1, std::uint64_t{block[at] == '\xff'}) << round << " " << at;
        }
    }
}

// Each LF that does not follow a CR of the text as given becomes a CR.
std::string LoneLineFeedsPlainly(std::string Text) {
    for (std::size_t k = Text.size(); k-- > 0;)
        if (Text[k] == '\n' && (k == 0 || Text[k - 1] != '\r')) Text[k] = '\r';
    return Text;
}

TEST(LoneLineFeedsToCarriageReturns, ChangesEachLineFeedWithoutACarriageReturnBefore) {
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        // Lengths around the 16-byte steps, line breaks across their edges.
        std::string text(random() % 70, 'x');
        for (char& c : text)
            c = "\r\nx"[random() % 3];
        std::string changed = text;
        LoneLineFeedsToCarriageReturns(changed);
        ASSERT_EQ(changed, LoneLineFeedsPlainly(text)) << round;
    }
}

// Texts of few letters, so that needles repeat themselves and occur often, partly and whole.
TEST(SearchBytes, FindsTheFirstAndTheLastPlaceAsPlainLoopsDo) {
    std::mt19937 random(5);
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 80, 'a');
        for (char& c : text)
            c = "ab\0"[random() % 3];
        std::string needle(random() % 24, 'a');
        for (char& c : needle)
            c = "ab\0"[random() % 3];
        const char* const begin = text.data();
        const char* const end = begin + text.size();
        const std::size_t first = text.find(needle);
        EXPECT_EQ(SearchBytes(begin, end, needle.data(), needle.size()),
                  first == std::string::npos ? nullptr : begin + first)
            << round;
        const char byte = "ab\0"[random() % 3];
        const std::size_t lastByte = text.rfind(byte);
        EXPECT_EQ(SearchLastByte(begin, end, byte),
                  lastByte == std::string::npos ? nullptr : begin + lastByte)
            << round;
    }
}

TEST(ShortTextCache, GivesEachTextItsOwnValueWhateverItsSlot) {
    TShortTextCache<std::size_t, 8> cache;
    int computed = 0;
    const auto length = [&computed](std::string_view Text) {
        ++computed;
        return Text.size() * 10 + static_cast<unsigned char>(Text.empty() ? 0 : Text[0]);
    };
    // More texts than slots, so that some share one, and texts too long to keep.
    std::vector<std::string> texts;
    for (int i = 0; i < 600; ++i)
        texts.push_back(std::to_string(i * 7919) + (i % 3 == 0 ? "long text" : ""));
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& text : texts)
            ASSERT_EQ(cache.Get(text, length), text.size() * 10 + static_cast<unsigned char>(text[0]))
                << text;
    // The same text again at once is remembered.
    computed = 0;
    cache.Get("12", length);
    cache.Get("12", length);
    EXPECT_EQ(computed, 1);
}

} // namespace
} // namespace quorin
