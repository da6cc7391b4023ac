// SPDX-License-Identifier: MIT
// Lines that hold one plain field declaration, "Name: Type;" or "Name : Type;" (the type may also
// be a short string, "string[40]"), with at most a "//" comment or a one-line "{ }" comment after
// it, and CR LF at the end. The Pascal reader and the generator's scan read such a line alike, so
// the checks take it in one step instead of token by token; every other line goes the general way.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "codegen/DeclarationWords.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quorin {

// A field line as MatchFieldLineBytes reads it.
struct TFieldLine {
    const char* Name = nullptr;
    std::uint32_t NameLength = 0;
    const char* Colon = nullptr;
    const char* Type = nullptr;    // null for a line of blanks and comments only
    std::uint32_t TypeLength = 0;
    const char* TypeTextEnd = nullptr; // the end of the type's text, after the "[40]" of a short string
    bool TypeIsString = false;     // the type is the word "string"
    const char* CodeEnd = nullptr; // where the comment starts, or the CR
    bool BraceComment = false;     // the comment is a "{ }" one
    const char* Next = nullptr;    // the start of the next line
};

// A line read as a field line, by offsets into its text: what the replay of the generator's scan
// found, for the Pascal reader to take over. Kept small, as a text has hundreds of thousands.
struct TPlainLine {
    std::uint32_t Start = 0;       // the line's first byte
    std::uint32_t Next = 0;        // the next line's first byte
    std::uint32_t Name = 0;        // the field's name
    std::uint32_t Type = 0;        // its type; 0 for a line of blanks and a comment only
    std::uint16_t NameLength = 0;
    std::uint16_t TypeLength = 0;
    std::uint16_t ColonAfterName = 0; // how far the colon stands after the name's first byte
    std::uint16_t TypeId = 0;      // a number that stands for the type's text alone (a text may get several); 0 for none
    bool TypeIsString = false;     // the type is the word "string"
};

namespace fieldline {

// Blanks, bytes that start an identifier (as the tokenizer takes them) and digits, which may continue one.
enum TByte : std::uint8_t { bOther, bBlank, bLetter, bDigit };

inline constexpr std::array<TByte, 256> Bytes = [] {
    std::array<TByte, 256> table{};
    for (int c = 0; c < 256; ++c) {
        TByte kind = bOther;
        if (c == ' ' || c == '\t') kind = bBlank;
        else if (c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) kind = bLetter;
        else if (c >= '0' && c <= '9') kind = bDigit;
        table[c] = kind;
    }
    return table;
}();

// Bytes a comment of the line may hold: no line break, no brace (which the generator pairs over
// lines) and no NUL (where the generator's text ends).
inline constexpr std::array<bool, 256> CommentBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = c != '\r' && c != '\n' && c != '{' && c != '}' && c != 0;
    return table;
}();

inline TByte At(const char* P) { return Bytes[static_cast<unsigned char>(*P)]; }

inline const char* SkipBlanks(const char* P, const char* End) {
    while (P < End && At(P) == bBlank) ++P;
    return P;
}

inline const char* IdentifierEnd(const char* P, const char* End) {
    while (P < End && (At(P) == bLetter || At(P) == bDigit)) ++P;
    return P;
}

// The end of the "[40]" of a short string's type at P, or null when P holds none: digits only.
inline const char* ShortStringEnd(const char* P, const char* End) {
    if (P == End || *P != '[') return nullptr;
    const char* digits = ++P;
    while (P < End && At(P) == bDigit) ++P;
    return P > digits && P < End && *P == ']' ? P + 1 : nullptr;
}

inline bool IsStringWord(const char* P, std::size_t Size) {
    return Size == 6 && declarationwords::StartsWithNoCase(std::string_view(P, Size), "STRING");
}

// The rest of a line from P: blanks, at most one comment, blanks, CR LF. Sets Line.CodeEnd and
// Line.Next; false when the rest is anything else.
inline bool MatchLineEnd(const char* P, const char* End, TFieldLine& Line) {
    P = SkipBlanks(P, End);
    Line.CodeEnd = P;
    Line.BraceComment = P < End && *P == '{';
    if (P + 1 < End && P[0] == '/' && P[1] == '/') {
        // The generator cuts a line at its last "//" after the first, so the comment holds no other.
        P += 2;
        for (bool slash = false; P < End && CommentBytes[static_cast<unsigned char>(*P)]; ++P) {
            if (slash && *P == '/') return false;
            slash = *P == '/';
        }
    } else if (P < End && *P == '{') {
        if (P + 1 < End && P[1] == '$') return false;
        ++P;
        while (P < End && CommentBytes[static_cast<unsigned char>(*P)]) ++P;
        if (P == End || *P != '}') return false;
        P = SkipBlanks(P + 1, End);
    }
    if (P + 1 >= End || P[0] != '\r' || P[1] != '\n') return false;
    Line.Next = P + 2;
    return true;
}

} // namespace fieldline

// Reads the line from P (the start of a line, or of its first name) up to and with its CR LF:
// either one field declaration, or only blanks and a comment (Type stays null). False for any
// other line. Names and the type are identifiers that are none of the words declarations are
// read by; the type may also be "string". Byte by byte; TFieldLineScanner does the same faster.
inline bool MatchFieldLineBytes(const char* P, const char* End, TFieldLine& Line) {
    using namespace fieldline;
    P = SkipBlanks(P, End);
    Line.Type = nullptr;
    if (P == End) return false;
    if (At(P) != bLetter) return MatchLineEnd(P, End, Line);
    const char* nameEnd = IdentifierEnd(P + 1, End);
    if (IsDeclarationWord(P, static_cast<std::size_t>(nameEnd - P))) return false;
    const char* colon = SkipBlanks(nameEnd, End);
    if (colon + 1 >= End || *colon != ':' || colon[1] == '=') return false;
    const char* type = SkipBlanks(colon + 1, End);
    if (type == End || At(type) != bLetter) return false;
    const char* typeEnd = IdentifierEnd(type + 1, End);
    const auto typeLength = static_cast<std::size_t>(typeEnd - type);
    const bool isString = IsStringWord(type, typeLength);
    if (!isString && IsDeclarationWord(type, typeLength)) return false;
    const char* typeTextEnd = typeEnd;
    if (isString && typeEnd < End && *typeEnd == '[') {
        typeTextEnd = ShortStringEnd(typeEnd, End);
        if (!typeTextEnd) return false;
    }
    const char* semicolon = SkipBlanks(typeTextEnd, End);
    if (semicolon == End || *semicolon != ';') return false;
    if (!MatchLineEnd(semicolon + 1, End, Line)) return false;
    Line.Name = P;
    Line.NameLength = static_cast<std::uint32_t>(nameEnd - P);
    Line.Colon = colon;
    Line.Type = type;
    Line.TypeLength = static_cast<std::uint32_t>(typeLength);
    Line.TypeTextEnd = typeTextEnd;
    Line.TypeIsString = isString;
    return true;
}

namespace fieldline {

// Where the bytes a field line is made of stand in a block of 64 bytes, one bit per byte.
struct TBlockMasks {
    std::uint64_t Blank = 0, Identifier = 0, Cr = 0;
    std::uint64_t Forbidden = 0; // bytes no comment of the line may hold: "{", "}", NUL, LF
    std::uint64_t Close = 0, Slash = 0;

    // The masks of the 64 bytes from Offset bits into this block, the rest taken from Next.
    TBlockMasks From(int Offset, const TBlockMasks& Next) const {
        if (Offset == 0) return *this;
        auto join = [Offset](std::uint64_t Low, std::uint64_t High) { return Low >> Offset | High << (64 - Offset); };
        return {join(Blank, Next.Blank),         join(Identifier, Next.Identifier), join(Cr, Next.Cr),
                join(Forbidden, Next.Forbidden), join(Close, Next.Close),           join(Slash, Next.Slash)};
    }
};

inline TBlockMasks FindBlockBytes(const char* Block) {
    TBlockMasks m;
#ifdef __SSE2__
    auto bits = [](__m128i Compared, int Shift) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(Compared))) << Shift;
    };
    for (int at = 0; at < 64; at += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Block + at));
        auto is = [b](char c) { return _mm_cmpeq_epi8(b, _mm_set1_epi8(c)); };
        // Signed compares of shifted bytes test the ranges of letters and digits.
        const __m128i letter = _mm_cmplt_epi8(_mm_sub_epi8(_mm_or_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(static_cast<char>('a' + 128))),
                                              _mm_set1_epi8(static_cast<char>(-128 + 26)));
        const __m128i digit = _mm_cmplt_epi8(_mm_sub_epi8(b, _mm_set1_epi8(static_cast<char>('0' + 128))),
                                             _mm_set1_epi8(static_cast<char>(-128 + 10)));
        const __m128i part = _mm_or_si128(_mm_or_si128(letter, digit), _mm_or_si128(_mm_cmplt_epi8(b, _mm_setzero_si128()), is('_')));
        const __m128i close = is('}');
        m.Blank |= bits(_mm_or_si128(is(' '), is('\t')), at);
        m.Identifier |= bits(part, at);
        m.Cr |= bits(is('\r'), at);
        m.Forbidden |= bits(_mm_or_si128(_mm_or_si128(is('{'), close), _mm_or_si128(is('\0'), is('\n'))), at);
        m.Close |= bits(close, at);
        m.Slash |= bits(is('/'), at);
    }
#else
    for (int at = 0; at < 64; ++at) {
        const std::uint64_t bit = std::uint64_t{1} << at;
        const unsigned char c = static_cast<unsigned char>(Block[at]);
        if (c == ' ' || c == '\t') m.Blank |= bit;
        if (At(Block + at) == bLetter || At(Block + at) == bDigit) m.Identifier |= bit;
        if (c == '\r') m.Cr |= bit;
        if (c == '{' || c == '}' || c == 0 || c == '\n') m.Forbidden |= bit;
        if (c == '}') m.Close |= bit;
        if (c == '/') m.Slash |= bit;
    }
#endif
    return m;
}

} // namespace fieldline

// Reads field lines (see MatchFieldLineBytes) from the bit masks of the text's blocks of 64
// bytes, each block compared once however many lines it holds. The lines asked for must come in
// text order.
class TFieldLineScanner {
public:
    explicit TFieldLineScanner(std::string_view Text) : Text_(Text.data()), End_(Text.data() + Text.size()) {}

    // What MatchFieldLineBytes(P, End, Line) gives, for P at or after the P of the call before.
    bool Match(const char* P, TFieldLine& Line) {
        using namespace fieldline;
        const auto offset = static_cast<std::size_t>(P - Text_);
        const std::size_t block = offset / 64;
        if (block != Block_) {
            if (block == Block_ + 1) {
                Current_ = Next_;
            } else {
                Current_ = Masks(block);
            }
            Next_ = Masks(block + 1);
            Block_ = block;
        }
        const TBlockMasks m = Current_.From(static_cast<int>(offset % 64), Next_);
        // The first set bit of Mask at or after From (From < 64), or 64.
        auto next = [](std::uint64_t Mask, int From) { return Mask >> From ? From + __builtin_ctzll(Mask >> From) : 64; };
        const int cr = m.Cr ? __builtin_ctzll(m.Cr) : 64;
        if (cr >= 63 || End_ - P <= cr + 1) return MatchFieldLineBytes(P, End_, Line);
        if (P[cr + 1] != '\n') return false;
        // Every position below stops at the CR at the latest, which is neither blank nor identifier.
        const int name = next(~m.Blank, 0);
        if (At(P + name) != bLetter) return MatchFieldLineBytes(P, End_, Line);
        const int nameEnd = next(~m.Identifier, name + 1);
        const int colon = next(~m.Blank, nameEnd);
        if (P[colon] != ':' || P[colon + 1] == '=') return false;
        const int type = next(~m.Blank, colon + 1);
        if (At(P + type) != bLetter) return false;
        const int typeEnd = next(~m.Identifier, type + 1);
        int typeTextEnd = typeEnd;
        if (P[typeEnd] == '[') {
            // Only a short string's "[40]", which ends before the CR.
            const char* end = IsStringWord(P + type, static_cast<std::size_t>(typeEnd - type)) ? ShortStringEnd(P + typeEnd, P + cr) : nullptr;
            if (!end) return false;
            typeTextEnd = static_cast<int>(end - P);
        }
        const int semicolon = next(~m.Blank, typeTextEnd);
        if (P[semicolon] != ';') return false;
        const int after = next(~m.Blank, semicolon + 1);
        if (after != cr) {
            auto within = [](int From, int To) { return ((std::uint64_t{1} << To) - 1) & ~((std::uint64_t{1} << From) - 1); };
            if (P[after] == '/' && P[after + 1] == '/') {
                // No "//" after the first (see MatchLineEnd).
                if ((m.Forbidden & within(after, cr)) || (m.Slash & m.Slash >> 1 & within(after + 2, cr))) return false;
            } else if (P[after] == '{') {
                const int close = next(m.Close, after + 1);
                if (close > cr || P[after + 1] == '$' || (m.Forbidden & within(after + 1, close)) ||
                    next(~m.Blank, close + 1) != cr)
                    return false;
            } else {
                return false;
            }
        }
        const auto typeLength = static_cast<std::size_t>(typeEnd - type);
        const bool isString = IsStringWord(P + type, typeLength);
        if (IsDeclarationWord(P + name, static_cast<std::size_t>(nameEnd - name)) ||
            (!isString && IsDeclarationWord(P + type, typeLength)))
            return false;
        Line.Name = P + name;
        Line.NameLength = static_cast<std::uint32_t>(nameEnd - name);
        Line.Colon = P + colon;
        Line.Type = P + type;
        Line.TypeLength = static_cast<std::uint32_t>(typeLength);
        Line.TypeTextEnd = P + typeTextEnd;
        Line.TypeIsString = isString;
        Line.CodeEnd = P + after;
        Line.BraceComment = P[after] == '{';
        Line.Next = P + cr + 2;
        return true;
    }

private:
    const char* Text_;
    const char* End_;
    std::size_t Block_ = SIZE_MAX - 1;
    fieldline::TBlockMasks Current_;
    fieldline::TBlockMasks Next_;

    // The masks of a block; bytes beyond the text count as none of the bytes looked for.
    fieldline::TBlockMasks Masks(std::size_t Block) const {
        const std::size_t at = Block * 64;
        const auto size = static_cast<std::size_t>(End_ - Text_);
        if (at + 64 <= size) return fieldline::FindBlockBytes(Text_ + at);
        char last[64];
        std::memset(last, 1, sizeof last);
        if (at < size) std::memcpy(last, Text_ + at, size - at);
        return fieldline::FindBlockBytes(last);
    }
};

} // namespace quorin
