// SPDX-License-Identifier: MIT
// How the generator reads its comment-free text: lines by the string list's rule, each with its
// first "=" and ":", record headers and field lines with their names and type texts. The generator
// and the checks' replay of it both read every text through ScanRecords, so that both read it alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "kernel/BlockBytes.h"
#include "textutil/StringUtils.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

// Longest record name and type text kept, in bytes.
constexpr std::size_t MaxNameBytes = 255;

// Whether Word stands in Text, letters compared without regard to case.
inline bool ContainsNoCase(std::string_view Text, std::string_view Word) {
    return ForwardFind(Text, Word, static_cast<std::int32_t>(Text.size()),
                       static_cast<std::int32_t>(Word.size()), 1, false) != 0;
}

// Copy of Text from the 1-based position From, at most MaxNameBytes bytes, never ending
// inside a UTF-8 character.
inline std::string_view CopyCut(std::string_view Text, std::size_t From) {
    if (From > Text.size()) return {};
    Text.remove_prefix(From - 1);
    return Text.size() <= MaxNameBytes ? Text : Text.substr(0, Utf8PrefixLength(Text, MaxNameBytes));
}

// The section and variable name of a record type: its name without one leading "T", cut like the
// other names; a name without the "T" is kept whole.
inline std::string_view RecordNameOf(std::string_view RecordTypeName) {
    return RecordTypeName.starts_with('T') ? CopyCut(RecordTypeName, 2) : RecordTypeName;
}

// Where the bytes the line scan looks for stand in a block of 64 bytes, one bit per byte.
struct TBlockMasks {
    std::uint64_t Cr, Lf, Equals, Colon;
};

[[gnu::always_inline]] inline TBlockMasks FindScanBytes(const char* Block) {
    const auto [cr, lf, equals, colon] = FindBytes<'\r', '\n', '=', ':'>(Block);
    return {cr, lf, equals, colon};
}

// Calls OnLine(Line, Equals, Colon) for each line of Text by the string list's rule (see
// ForEachLine), with the offsets of the line's first "=" and ":" (npos when it has none). Each
// block of 64 bytes is compared once, giving a bit mask per byte looked for; lines are then cut at
// the line-break bits and their first "=" and ":" read off the masks, with no work per byte.
template <class LineFn> void ForEachScannedLine(std::string_view Text, LineFn OnLine) {
    constexpr std::size_t none = std::string_view::npos;
    // An empty text has no line, and may have no data at all.
    if (Text.empty()) return;
    if (const void* nul = std::memchr(Text.data(), '\0', Text.size()))
        Text = Text.substr(0, static_cast<const char*>(nul) - Text.data());
    const char* const end = Text.data() + Text.size();
    const char* lineStart = Text.data();
    const char* equals = nullptr;
    const char* colon = nullptr;
    std::uint64_t crBefore = 0; // 1 when the block before ended with a CR
    auto lineUntil = [&](const char* LineEnd) __attribute__((always_inline)) {
        OnLine(std::string_view(lineStart, LineEnd - lineStart),
               equals ? std::size_t(equals - lineStart) : none,
               colon ? std::size_t(colon - lineStart) : none);
    };
    for (const char* block = Text.data(); block < end; block += 64) {
        TBlockMasks masks;
        if (end - block >= 64) {
            masks = FindScanBytes(block);
        } else {
            // The last bytes, in a block filled up with blanks.
            char last[64];
            std::memset(last, ' ', sizeof last);
            std::memcpy(last, block, end - block);
            masks = FindScanBytes(last);
        }
        // An LF right after a CR belongs to that CR's line break.
        std::uint64_t breaks = masks.Cr | (masks.Lf & ~(masks.Cr << 1 | crBefore));
        crBefore = masks.Cr >> 63;
        // The CRs followed by an LF, whose line break is two bytes long.
        const std::uint64_t lfAfter = end - block > 64 && block[64] == '\n';
        const std::uint64_t crLf = masks.Cr & (masks.Lf >> 1 | lfAfter << 63);
        std::uint64_t equalsBits = masks.Equals;
        std::uint64_t colonBits = masks.Colon;
        for (; breaks != 0; breaks &= breaks - 1) {
            const int bit = __builtin_ctzll(breaks);
            const std::uint64_t before = (std::uint64_t{1} << bit) - 1;
            if (!equals && (equalsBits & before)) equals = block + __builtin_ctzll(equalsBits);
            if (!colon && (colonBits & before)) colon = block + __builtin_ctzll(colonBits);
            const char* lineEnd = block + bit;
            lineUntil(lineEnd);
            lineStart = lineEnd + 1 + (crLf >> bit & 1);
            equals = colon = nullptr;
            // Only bits after the break are left for the next lines.
            const std::uint64_t after = ~((std::uint64_t{2} << bit) - 1);
            equalsBits &= after;
            colonBits &= after;
        }
        if (!equals && equalsBits) equals = block + __builtin_ctzll(equalsBits);
        if (!colon && colonBits) colon = block + __builtin_ctzll(colonBits);
    }
    if (lineStart < end) lineUntil(end);
}

// A line the generator takes for a record header: it holds "=" and, in any letter case, "RECORD".
struct TScannedHeader {
    std::string_view Line;     // the whole line, without its line break
    std::size_t Equals = 0;    // offset of the line's first "=" in Line
    std::string_view TypeName; // the trimmed text before the "=", as the var line declares it
    std::string_view Name;     // TypeName without one leading "T": the section and variable name
};

// A line the generator takes for a field: it holds ":" and follows some record header.
struct TScannedField {
    std::string_view Line;       // the whole line, without its line break
    std::size_t Colon = 0;       // offset of the line's first ":" in Line
    std::string_view RecordName; // Name of the record header it belongs to
    std::string_view FieldName;  // the trimmed text before the colon
    std::string_view TypeText;   // the text after the colon, at most MaxNameBytes bytes, then trimmed
};

// The generator's scan of comment-free text: OnHeader(const TScannedHeader&) for each record
// header, then OnField(const TScannedField&) for each field line, in text order. A header line
// that holds a colon is a field of its own record too.
template <class HeaderFn, class FieldFn>
void ScanRecords(std::string_view Text, HeaderFn OnHeader, FieldFn OnField) {
    std::string_view recordName;
    ForEachScannedLine(Text, [&](std::string_view Line, std::size_t Equals, std::size_t Colon) {
        constexpr std::size_t none = std::string_view::npos;
        if (Equals != none && ContainsNoCase(Line, "RECORD")) {
            const std::string_view typeName = Trim(Line.substr(0, Equals));
            recordName = RecordNameOf(typeName);
            OnHeader(TScannedHeader{Line, Equals, typeName, recordName});
        }
        if (!recordName.empty() && Colon != none)
            OnField(TScannedField{Line, Colon, recordName, Trim(Line.substr(0, Colon)),
                                  Trim(CopyCut(Line, Colon + 2))});
    });
}

} // namespace quorin
