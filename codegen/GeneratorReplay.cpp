// SPDX-License-Identifier: MIT
#include "codegen/GeneratorReplay.h"

#include <algorithm>
#include <cstring>

#include "textutil/StringList.h"
#include "textutil/StringUtils.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

// A stretch of a stripped text that was copied unchanged from its source text.
struct TKeptPiece {
    std::size_t To;   // where the stretch starts in the stripped text
    std::size_t From; // where it starts in the source text
};

// A text with some stretches removed, and the map back to the text it came from.
struct TStrippedText {
    std::string Text;
    std::vector<TKeptPiece> Pieces;

    void Keep(std::string_view Source, std::size_t From, std::size_t Count) {
        if (Count == 0) return;
        Pieces.push_back({Text.size(), From});
        Text.append(Source.data() + From, Count);
    }
    std::size_t SourceOffset(std::size_t At) const {
        auto piece = std::upper_bound(Pieces.begin(), Pieces.end(), At,
                                      [](std::size_t at, const TKeptPiece& p) { return at < p.To; });
        if (piece == Pieces.begin()) return At;
        --piece;
        return piece->From + (At - piece->To);
    }
};

const char* FindByte(std::string_view Text, std::size_t From, char Byte) {
    if (From >= Text.size()) return nullptr;
    return static_cast<const char*>(std::memchr(Text.data() + From, Byte, Text.size() - From));
}

// The generator's first pass, pattern "{*}" with the shortest-match rule: from the first "{",
// to the first "}" after it, the removal starting at the last "{" before that "}". A "{"
// without a later "}" ends the pass.
TStrippedText StripBraceComments(std::string_view Source) {
    TStrippedText out;
    std::size_t from = 0;
    for (;;) {
        const char* open = FindByte(Source, from, '{');
        if (!open) break;
        const char* close = FindByte(Source, open - Source.data() + 1, '}');
        if (!close) break;
        const char* lastOpen = open;
        for (const char* p = close - 1; p > open; --p)
            if (*p == '{') {
                lastOpen = p;
                break;
            }
        const std::size_t start = lastOpen - Source.data();
        out.Keep(Source, from, start - from);
        from = close - Source.data() + 1;
    }
    out.Keep(Source, from, Source.size() - from);
    return out;
}

// The second pass, pattern "//*" CR LF with template CR LF: from the first "//" to the first
// CR LF after it, the removal starting at the last "//" that ends before that CR LF when another
// "//" lies wholly between. The CR LF itself is kept. A "//" without a later CR LF ends the pass.
TStrippedText StripLineComments(std::string_view Source) {
    TStrippedText out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t slashes = Source.find("//", from);
        if (slashes == std::string_view::npos) break;
        const std::size_t lineEnd = Source.find("\r\n", slashes + 2);
        if (lineEnd == std::string_view::npos) break;
        std::size_t start = slashes;
        // Another "//" starting at or after slashes + 2 and ending before the CR LF moves the start
        // to the last "//" that starts by lineEnd - 2.
        if (lineEnd >= slashes + 4 && Source.substr(slashes + 2, lineEnd - slashes - 2).find("//") !=
                                          std::string_view::npos) {
            for (std::size_t p = lineEnd - 2;; --p)
                if (Source[p] == '/' && Source[p + 1] == '/') {
                    start = p;
                    break;
                }
        }
        out.Keep(Source, from, start - from);
        from = lineEnd;
    }
    out.Keep(Source, from, Source.size() - from);
    return out;
}

bool ContainsRecordWord(std::string_view Line) {
    constexpr std::string_view word = "RECORD";
    for (std::size_t at = 0; at + word.size() <= Line.size(); ++at) {
        std::size_t k = 0;
        while (k < word.size() && UpperCaseTable[static_cast<unsigned char>(Line[at + k])] == word[k]) ++k;
        if (k == word.size()) return true;
    }
    return false;
}

// Characters of Text from the 0-based From on, at most 255 bytes, not ending inside a UTF-8 character.
std::string_view CutFrom(std::string_view Text, std::size_t From) {
    if (From > Text.size()) return {};
    Text.remove_prefix(From);
    return Text.substr(0, Utf8PrefixLength(Text, 255));
}

} // namespace

TGeneratorScan ReplayGeneratorScan(std::string_view CrLfText) {
    TGeneratorScan scan;
    const TStrippedText braceless = StripBraceComments(CrLfText);
    const TStrippedText stripped = StripLineComments(braceless.Text);
    const std::string_view text = stripped.Text;
    auto sourceOffset = [&](const char* at) {
        return braceless.SourceOffset(stripped.SourceOffset(static_cast<std::size_t>(at - text.data())));
    };

    std::string recordName;
    std::vector<int> recordOfStatement;
    ForEachLine(text, [&](std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && ContainsRecordWord(line)) {
            TReplayedRecord record;
            const std::string_view typeName = Trim(line.substr(0, equals));
            record.TypeName = typeName;
            record.Name = typeName.starts_with('T') ? std::string(CutFrom(typeName, 1)) : std::string(typeName);
            record.Offset = sourceOffset(typeName.empty() ? line.data() : typeName.data());
            record.EqualsOffset = sourceOffset(line.data() + equals);
            recordName = record.Name;
            scan.Records.push_back(std::move(record));
        }
        const std::size_t colon = line.find(':');
        if (!recordName.empty() && colon != std::string_view::npos) {
            TReplayedStatement statement;
            statement.Record = static_cast<int>(scan.Records.size()) - 1;
            const std::string_view fieldName = Trim(line.substr(0, colon));
            statement.FieldName = fieldName;
            statement.Kind = GetFieldKind(Trim(CutFrom(line, colon + 1)));
            statement.ColonOffset = sourceOffset(line.data() + colon);
            statement.Offset = fieldName.empty() ? statement.ColonOffset : sourceOffset(fieldName.data());
            scan.Statements.push_back(std::move(statement));
        }
    });

    // Output: the sketch's first line, per record an empty line, the section and its keys, three
    // frame lines, note, head and "var", one var line per record, an empty line, "begin " and the
    // INI object's creation; then per record an empty line followed by its statements.
    const int records = static_cast<int>(scan.Records.size());
    const int statementsStart = 10 + 3 * records + static_cast<int>(scan.Statements.size());
    for (std::size_t k = 0; k < scan.Statements.size(); ++k)
        scan.Statements[k].OutputLine = statementsStart + scan.Statements[k].Record + 1 + static_cast<int>(k) + 1;
    return scan;
}

} // namespace quorin
