// SPDX-License-Identifier: MIT
#include "bench/RecordCorpus.h"

#include <array>
#include <string_view>

namespace quorin {

namespace {

// splitmix64: tiny, fast and identical on every platform, unlike the standard distributions.
class TRandom {
public:
    // Equal seeds give equal sequences, which is what makes the corpus reproducible.
    explicit TRandom(std::uint64_t Seed) : State(Seed) {}

    // State steps by a fixed amount and wraps modulo 2^64; the shifts and multiplications then
    // scramble a copy, so the mixing never feeds back into State. Each call moves the sequence on,
    // so adding, removing or reordering a draw anywhere changes all the text after it.
    std::uint64_t Next() {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number from 0 to Count - 1.
    std::size_t Below(std::size_t Count) { return static_cast<std::size_t>(Next() % Count); }

    // True in about Percent of the calls.
    bool Chance(unsigned Percent) { return Below(100) < Percent; }

    template <class T, std::size_t N> const T& Pick(const std::array<T, N>& Items) { return Items[Below(N)]; }

private:
    std::uint64_t State;
};

constexpr std::array<std::string_view, 12> RecordWords = {
    "UIParam", "AppParam", "Window", "Connection", "Printer", "Export",
    "Grid",    "Toolbar",  "Backup", "Proxy",      "Report",  "Größe",
};

// Type texts of all seven field kinds; the common ones appear twice, so they come up more often.
constexpr std::array<std::string_view, 19> TypeTexts = {
    "Boolean",    "ByteBool",   "Integer", "LongInt", "SmallInt", "Int64",    "string",
    "AnsiString", "string[40]", "Double",  "Single",  "Extended", "Currency", "TDateTime",
    "TDate",      "TTime",      "Boolean", "Integer", "string",
};

constexpr std::array<std::string_view, 24> FieldWords = {
    "Left",     "Top",     "Width",   "Height",     "Caption", "Visible", "Weight", "Date",
    "FileName", "Timeout", "Retries", "LastSaved",  "Port",    "Host",    "Zoom",   "Ratio",
    "Enabled",  "Started", "Opacity", "ColorIndex", "Breite",  "Höhe",    "Ширина", "名前",
};

constexpr std::array<std::string_view, 8> Remarks = {
    "pixels",
    "set by the options dialog",
    "kept between sessions",
    "see the help file",
    "0 means default",
    "was a Word before",
    "UTF-8 text",
    "in seconds",
};

// Index goes into the type name, so two records that draw the same word still declare different
// types.
void AddRecord(std::string& Out, TRandom& Random, std::size_t Index) {
    if (Random.Chance(30)) Out += "\r\n";
    // The second chance is drawn only when the first fails: 40% of records get a line comment, 30%
    // of the other 60%, or 18%, a brace comment, and 42% none.
    if (Random.Chance(40)) {
        Out += "  // ";
        Out += Random.Pick(Remarks);
        Out += "\r\n";
    } else if (Random.Chance(30)) {
        Out += "  { ";
        Out += Random.Pick(Remarks);
        // The break inside the braces makes this comment span two lines.
        Out += ",\r\n    ";
        Out += Random.Pick(Remarks);
        Out += " }\r\n";
    }
    const std::string name = std::string(Random.Pick(RecordWords)) + std::to_string(Index);
    Out += "  T";
    Out += name;
    Out += Random.Chance(15) ? " = packed record\r\n" : " = record\r\n";

    // Below(26) gives 0 to 25, so a record has 5 to 30 fields.
    const std::size_t fieldCount = 5 + Random.Below(26);
    for (std::size_t f = 0; f < fieldCount; ++f) {
        if (Random.Chance(5)) Out += "\r\n";
        Out += "    ";
        Out += Random.Pick(FieldWords);
        // The field's number keeps names distinct within the record when a word is drawn twice, as
        // in Left0 and Left7.
        Out += std::to_string(f);
        Out += Random.Chance(50) ? ": " : " : ";
        Out += Random.Pick(TypeTexts);
        Out += ';';
        // One draw decides between all three outcomes: 0 to 19 a line comment, 20 to 29 a brace
        // comment, 30 to 99 none.
        const std::size_t remark = Random.Below(100);
        if (remark < 20) {
            Out += "  // ";
            Out += Random.Pick(Remarks);
        } else if (remark < 30) {
            Out += " { ";
            Out += Random.Pick(Remarks);
            Out += " }";
        }
        Out += "\r\n";
    }
    Out += "  end;\r\n";
}

} // namespace

std::string MakeRecordCorpus(std::size_t TargetBytes, std::uint64_t Seed) {
    TRandom random(Seed);
    std::string out;
    // The last record may run past TargetBytes; the extra room holds it, so the string need not
    // grow while it is filled.
    out.reserve(TargetBytes + 4096);
    out += "type\r\n";
    // The size is tested only between records, so the text never stops inside one. A target of 6
    // bytes or less gives just the "type" line.
    for (std::size_t index = 1; out.size() < TargetBytes; ++index)
        AddRecord(out, random, index);
    return out;
}

} // namespace quorin
