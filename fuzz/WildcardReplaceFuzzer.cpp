// SPDX-License-Identifier: MIT
// Fuzzes WildcardReplace and checks it against a plain model of the replace loop, which finds
// each match with FindWildcardMatch (fuzzed on its own) and substitutes the capture tags.
// WildcardReplaceInPlace must give the same text.
//
// Input layout (see FuzzInput.h; missing bytes read as 0):
//   byte 0  MaxCount, as a signed byte (0 or less: no limit)
//   byte 1  pattern length
//   byte 2  template length
//   then the pattern, the template, and the text (the rest).
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzInput.h"
#include "textutil/FastStringUtils.h"

#include <optional>
#include <string>

namespace {

using namespace quorin;

// A capture that holds further tags multiplies the result at every level, which is how the
// function is meant to work; inputs whose result would pass this size are not run.
constexpr std::size_t ResultBudget = 1 << 20;

// Every occurrence of Find (not empty) replaced by New, left to right without overlap.
std::optional<std::string> ReplaceEvery(const std::string& Text, const std::string& Find,
                                        std::string_view New) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = Text.find(Find, from)) != std::string::npos; from = at + Find.size()) {
        out.append(Text, from, at - from);
        out.append(New);
        if (out.size() > ResultBudget) return std::nullopt;
    }
    out.append(Text, from);
    return out;
}

std::optional<std::string> ModelReplace(std::string_view Source, std::string_view Pattern,
                                        std::string_view Template, std::int32_t MaxCount) {
    const auto n = static_cast<std::int32_t>(Source.size());
    std::string result;
    std::int32_t from = 1;
    std::int32_t done = 0;
    TSubStrPosArray positions;
    std::int32_t matchStart = 0;
    std::int32_t matchEnd = 0;
    while (FindWildcardMatch(matchStart, matchEnd, positions, Source, Pattern, n, true,
                             static_cast<std::uint32_t>(from), false, true)) {
        result.append(Source.substr(from - 1, matchStart - from));
        std::string work(Template);
        for (std::size_t j = 1; j < positions.size(); ++j) {
            if (work.find("{$") == std::string::npos) break;
            const TSubStrPos capture = positions[j - 1];
            auto next = ReplaceEvery(work, "{$" + std::to_string(j) + "}",
                                     Source.substr(capture.Pos - 1, capture.Len));
            if (!next) return std::nullopt;
            work = std::move(*next);
        }
        result += work;
        if (result.size() > ResultBudget) return std::nullopt;
        from = matchEnd + 1;
        ++done;
        if (MaxCount > 0 && done >= MaxCount) break;
    }
    if (from == 1) return std::string(Source);
    result.append(Source.substr(from - 1));
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const auto maxCount = static_cast<std::int32_t>(static_cast<std::int8_t>(input.Byte()));
    const std::size_t patternLen = input.Byte();
    const std::size_t templateLen = input.Byte();
    const std::string_view pattern = input.Text(patternLen);
    const std::string_view templ = input.Text(templateLen);
    const std::string_view source = input.Rest();

    const std::optional<std::string> expected = ModelReplace(source, pattern, templ, maxCount);
    if (!expected) return 0;
    const std::string result = WildcardReplace(source, pattern, templ, maxCount);

    TSubStrPosArray positions;
    std::int32_t matchStart = 0;
    std::int32_t matchEnd = 0;
    if (!FindWildcardMatch(matchStart, matchEnd, positions, source, pattern,
                           static_cast<std::int32_t>(source.size()), true, 1, false, true))
        FUZZ_CHECK(result == source);
    FUZZ_CHECK(result == *expected);

    std::string text(source);
    WildcardReplaceInPlace(text, pattern, templ, maxCount);
    FUZZ_CHECK(text == result);
    return 0;
}
