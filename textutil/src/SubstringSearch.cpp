// SPDX-License-Identifier: MIT
#include "textutil/SubstringSearch.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "kernel/ByteSearch.h"

namespace quorin {

namespace {

// Finds and replaces byte strings. ForwardFind and BackwardFind clamp their lengths, turn 1-based
// positions into pointers for SearchForward or SearchBackward, and turn the hit back into a
// position; ReplaceAll calls SearchForward directly and resumes after each hit. NeedsFolding
// chooses between exact comparison and comparison through UpperCaseTable. The inner searches do
// not check for an empty needle, so their callers must rule it out.
constexpr std::array<unsigned char, 256> MakeUpperCaseTable() {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    return table;
}

bool HasLetter(const char* p, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) {
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61); bytes from 128 up keep their high bit
        // and stay outside 'a'..'z'.
        const unsigned char lower = static_cast<unsigned char>(p[i]) | 0x20;
        if (lower >= 'a' && lower <= 'z') return true;
    }
    return false;
}

// A len of 0 counts as equal, which a one-byte needle relies on when only the bytes after its
// first are compared.
bool EqualNoCase(const char* a, const char* b, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i)
        if (UpperCaseTable[static_cast<unsigned char>(a[i])] !=
            UpperCaseTable[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

// Case-insensitive search is only needed when the pattern holds a letter; otherwise the
// exact (memchr-based) search gives the same answer much faster.
bool NeedsFolding(const char* pattern, std::size_t len, bool caseSensitive) {
    return !caseSensitive && HasLetter(pattern, len);
}

// First occurrence of needle in [begin, end), or nullptr.
const char* SearchForward(const char* begin, const char* end, const char* needle, std::size_t len,
                          bool fold) {
    if (!fold) {
        // Short needles: memchr for the first byte, then compare; long ones: a linear search.
        constexpr std::size_t shortNeedle = 16;
        if (len > shortNeedle) return SearchBytes(begin, end, needle, len);
        // The last place where the whole needle fits. When fewer than len bytes are left, as can
        // happen after a hit in ReplaceAll, it lies before begin and the loop does not run.
        const char* const lastStart = end - len;
        for (const char* p = begin; p <= lastStart; ++p) {
            // The count lastStart - p + 1 keeps memchr from offering a start at which the needle
            // would overrun the end.
            p = static_cast<const char*>(std::memchr(p, needle[0], lastStart - p + 1));
            if (!p) return nullptr;
            if (std::memcmp(p + 1, needle + 1, len - 1) == 0) return p;
        }
        return nullptr;
    }
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    const unsigned char upper = UpperCaseTable[first];
    // A letter has two forms to look for: 'q' gives upper 'Q' and lower 'q', while '1' gives '1'
    // for both.
    const unsigned char lower = upper >= 'A' && upper <= 'Z' ? upper + ('a' - 'A') : upper;
    for (const char* p = begin; p + len <= end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if ((c == upper || c == lower) && EqualNoCase(p + 1, needle + 1, len - 1)) return p;
    }
    return nullptr;
}

// Last occurrence of needle that starts in [begin, lastStart], or nullptr.
const char* SearchBackward(const char* begin, const char* lastStart, const char* needle, std::size_t len,
                           bool fold) {
    if (!fold) {
        // One past the last allowed start. After a failed compare it becomes the failed place
        // itself, so the next round looks strictly to its left.
        const char* limit = lastStart + 1;
        while (limit > begin) {
            const char* p = SearchLastByte(begin, limit, needle[0]);
            if (!p) return nullptr;
            if (std::memcmp(p + 1, needle + 1, len - 1) == 0) return p;
            limit = p;
        }
        return nullptr;
    }
    // Counts down from lastStart - begin to 0, testing before the decrement because the index is
    // unsigned.
    for (std::size_t offset = lastStart - begin + 1; offset-- > 0;)
        if (EqualNoCase(begin + offset, needle, len)) return begin + offset;
    return nullptr;
}

} // namespace

const std::array<unsigned char, 256> UpperCaseTable = MakeUpperCaseTable();

std::int32_t ForwardFind(std::string_view Source, std::string_view Pattern, std::int32_t SourceLen,
                         std::int32_t PatternLen, std::int32_t StartPos, bool CaseSensitive) {
    assert(StartPos >= 1 && "ForwardFind needs a start position of at least 1");
    SourceLen = std::min<std::int64_t>(SourceLen, static_cast<std::int64_t>(Source.size()));
    PatternLen = std::min<std::int64_t>(PatternLen, static_cast<std::int64_t>(Pattern.size()));
    StartPos = std::max(StartPos, 1);
    if (PatternLen < 1 || PatternLen > SourceLen) return 0;
    // With SourceLen 10 and PatternLen 3 the last possible start is 8, so a StartPos of 9 ends
    // here.
    if (static_cast<std::int64_t>(StartPos) > static_cast<std::int64_t>(SourceLen) - PatternLen + 1) return 0;

    const char* begin = Source.data() + (StartPos - 1);
    const char* end = Source.data() + SourceLen;
    const bool fold = NeedsFolding(Pattern.data(), PatternLen, CaseSensitive);
    const char* hit = SearchForward(begin, end, Pattern.data(), PatternLen, fold);
    return hit ? static_cast<std::int32_t>(hit - Source.data()) + 1 : 0;
}

std::int32_t BackwardFind(std::string_view Source, std::string_view Pattern, std::int32_t SourceLen,
                          std::int32_t PatternLen, std::int32_t StartPos, bool CaseSensitive) {
    assert(StartPos >= 0 && "BackwardFind needs a start position of at least 0");
    SourceLen = std::min<std::int64_t>(SourceLen, static_cast<std::int64_t>(Source.size()));
    PatternLen = std::min<std::int64_t>(PatternLen, static_cast<std::int64_t>(Pattern.size()));
    if (PatternLen < 1 || SourceLen < PatternLen) return 0;

    std::int32_t lastStart = SourceLen - PatternLen + 1;
    // With SourceLen 10, PatternLen 3 and StartPos 5, the last start is lowered from 8 to 5.
    if (StartPos > 0) lastStart = std::min(lastStart, StartPos);
    if (lastStart < 1) return 0;

    const bool fold = NeedsFolding(Pattern.data(), PatternLen, CaseSensitive);
    const char* hit =
        SearchBackward(Source.data(), Source.data() + (lastStart - 1), Pattern.data(), PatternLen, fold);
    return hit ? static_cast<std::int32_t>(hit - Source.data()) + 1 : 0;
}

std::string ReplaceAll(std::string_view Text, std::string_view FindText, std::string_view NewText,
                       bool CaseSensitive) {
    // The loop below moves on by FindText.size() after a hit, so an empty FindText must leave
    // here.
    if (FindText.empty() || Text.size() < FindText.size()) return std::string(Text);
    const bool fold = NeedsFolding(FindText.data(), FindText.size(), CaseSensitive);
    std::string result;
    result.reserve(Text.size());
    const char* p = Text.data();
    const char* const end = p + Text.size();
    while (const char* hit = SearchForward(p, end, FindText.data(), FindText.size(), fold)) {
        result.append(p, hit);
        result.append(NewText);
        p = hit + FindText.size();
    }
    result.append(p, end);
    return result;
}

} // namespace quorin
