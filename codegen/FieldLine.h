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
    const char* Type = nullptr; // null for a line of blanks and comments only
    std::uint32_t TypeLength = 0;
    const char* TypeTextEnd = nullptr; // the end of the type's text, after the "[40]" of a short string
    bool TypeIsString = false;         // the type is the word "string"
    const char* CodeEnd = nullptr;     // where the comment starts, or the CR
    bool BraceComment = false;         // the comment is a "{ }" one
    const char* Next = nullptr;        // the start of the next line
};

// A line read as a field line, by offsets into its text: what the replay of the generator's scan
// found, for the Pascal reader to take over. Kept small, as a text has hundreds of thousands.
struct TPlainLine {
    std::uint32_t Start = 0; // the line's first byte
    std::uint32_t Next = 0;  // the next line's first byte
    std::uint32_t Name = 0;  // the field's name
    std::uint32_t Type = 0;  // its type; 0 for a line of blanks and a comment only
    std::uint16_t NameLength = 0;
    std::uint16_t TypeLength = 0;
    std::uint16_t ColonAfterName = 0; // how far the colon stands after the name's first byte
    std::uint16_t TypeId =
        0; // a number that stands for the type's text alone (a text may get several); 0 for none
    bool TypeIsString = false; // the type is the word "string"
};

namespace fieldline {

// Blanks, bytes that start an identifier (as the tokenizer takes them) and digits, which may continue one.
enum TByte : std::uint8_t { bOther, bBlank, bLetter, bDigit };

inline constexpr std::array<TByte, 256> Bytes = [] {
    std::array<TByte, 256> table{};
    for (int c = 0; c < 256; ++c) {
        TByte kind = bOther;
        if (c == ' ' || c == '\t')
            kind = bBlank;
        else if (c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            kind = bLetter;
        else if (c >= '0' && c <= '9')
            kind = bDigit;
        table[c] = kind;
    }
    return table;
}();

// Bytes a comment of the line may hold: no line break, no brace (which the generator pairs over
// lines) and no NUL (where the generator's text ends).
inline constexpr std::array<bool, 256> CommentBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = c != '\r' && c != '\n' && c != '{' && c != '}' && c != 0;
    return table;
}();

inline TByte At(const char* P) {
    return Bytes[static_cast<unsigned char>(*P)];
}

inline const char* SkipBlanks(const char* P, const char* End) {
    while (P < End && At(P) == bBlank)
        ++P;
    return P;
}

inline const char* IdentifierEnd(const char* P, const char* End) {
    while (P < End && (At(P) == bLetter || At(P) == bDigit))
        ++P;
    return P;
}

// The end of the "[40]" of a short string's type at P, or null when P holds none: digits only.
inline const char* ShortStringEnd(const char* P, const char* End) {
    if (P == End || *P != '[') return nullptr;
    const char* digits = ++P;
    while (P < End && At(P) == bDigit)
        ++P;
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
        while (P < End && CommentBytes[static_cast<unsigned char>(*P)])
            ++P;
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
    std::uint64_t Slash = 0;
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
        const __m128i letter = _mm_cmplt_epi8(
            _mm_sub_epi8(_mm_or_si128(b, _mm_set1_epi8(0x20)), _mm_set1_epi8(static_cast<char>('a' + 128))),
            _mm_set1_epi8(static_cast<char>(-128 + 26)));
        const __m128i digit = _mm_cmplt_epi8(_mm_sub_epi8(b, _mm_set1_epi8(static_cast<char>('0' + 128))),
                                             _mm_set1_epi8(static_cast<char>(-128 + 10)));
        const __m128i part = _mm_or_si128(_mm_or_si128(letter, digit),
                                          _mm_or_si128(_mm_cmplt_epi8(b, _mm_setzero_si128()), is('_')));
        m.Blank |= bits(_mm_or_si128(is(' '), is('\t')), at);
        m.Identifier |= bits(part, at);
        m.Cr |= bits(is('\r'), at);
        m.Forbidden |=
            bits(_mm_or_si128(_mm_or_si128(is('{'), is('}')), _mm_or_si128(is('\0'), is('\n'))), at);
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
        if (c == '/') m.Slash |= bit;
    }
#endif
    return m;
}

// The first set bit of Mask at or after From (From < 64), or 64.
inline int NextBit(std::uint64_t Mask, int From) {
    return Mask >> From ? From + __builtin_ctzll(Mask >> From) : 64;
}

// A condition as a number, for combining conditions without a branch.
constexpr unsigned Bit(bool Condition) {
    return Condition;
}

// Bits From to To - 1 (From <= To < 64).
inline std::uint64_t BitsWithin(int From, int To) {
    return ((std::uint64_t{1} << To) - 1) & ~((std::uint64_t{1} << From) - 1);
}

} // namespace fieldline

// Reads field lines (see MatchFieldLineBytes) from the bit masks of the text's blocks of 64
// bytes. The masks are found for a run of blocks at a time, so that a line costs no more than
// reading its bits out of two neighbouring blocks. The lines asked for must come in text order.
class TFieldLineScanner {
public:
    explicit TFieldLineScanner(std::string_view Text) : Text_(Text.data()), End_(Text.data() + Text.size()) {}

    // What MatchFieldLineBytes(P, End, Line) gives, for P at or after the P of the call before.
    [[gnu::always_inline]] bool Match(const char* P, TFieldLine& Line) {
        using namespace fieldline;
        const TBlockMasks m = Bits(P);
        const int cr = m.Cr ? __builtin_ctzll(m.Cr) : 64;
        if (cr >= WindowBits - 1 || End_ - P <= cr + 1) return MatchFieldLineBytes(P, End_, Line);
        if (P[cr + 1] != '\n') return false;
        const std::uint64_t blank = m.Blank, identifier = m.Identifier, forbidden = m.Forbidden,
                            slash = m.Slash;
        // Every position below stops at the CR at the latest, which is neither blank nor identifier.
        const int name = NextBit(~blank, 0);
        if (At(P + name) != bLetter) {
            Line.Type = nullptr;
            return MatchRest(P, name, cr, blank, forbidden, slash, Line);
        }
        if (MatchCommonLine(P, m, cr, Line)) return true;
        const int nameEnd = NextBit(~identifier, name + 1);
        const int colon = NextBit(~blank, nameEnd);
        if (P[colon] != ':' || P[colon + 1] == '=') return false;
        const int type = NextBit(~blank, colon + 1);
        if (At(P + type) != bLetter) return false;
        const int typeEnd = NextBit(~identifier, type + 1);
        int typeTextEnd = typeEnd;
        if (P[typeEnd] == '[') {
            // Only a short string's "[40]", which ends before the CR.
            const char* end = IsStringWord(P + type, static_cast<std::size_t>(typeEnd - type))
                                  ? ShortStringEnd(P + typeEnd, P + cr)
                                  : nullptr;
            if (!end) return false;
            typeTextEnd = static_cast<int>(end - P);
        }
        const int semicolon = NextBit(~blank, typeTextEnd);
        if (P[semicolon] != ';' ||
            !MatchRest(P, NextBit(~blank, semicolon + 1), cr, blank, forbidden, slash, Line))
            return false;
        return TakeDeclaration(P, name, nameEnd, colon, type, typeEnd, typeTextEnd, Line);
    }

private:
    static constexpr std::size_t RunBlocks = 64;
    // Bits read for a line from its first byte on; a longer line is read byte by byte.
    static constexpr int WindowBits = 57;
    const char* Text_;
    const char* End_;
    std::size_t RunStart_ = SIZE_MAX / 2; // the first block of the run whose masks are found
    // The masks of the run's blocks and of the block after it, one array for each kind of byte,
    // and a spare word for the last reads.
    std::uint64_t Blank_[RunBlocks + 2] = {}, Identifier_[RunBlocks + 2] = {}, Cr_[RunBlocks + 2] = {};
    std::uint64_t Forbidden_[RunBlocks + 2] = {}, Slash_[RunBlocks + 2] = {};

    // The masks of the bytes from P on, exact for the first WindowBits bytes. Each array is read
    // as one stream of bits, eight bytes from the byte that holds P's bit.
    fieldline::TBlockMasks Bits(const char* P) {
        const auto offset = static_cast<std::size_t>(P - Text_);
        if (offset / 64 - RunStart_ >= RunBlocks) FindRun(offset / 64);
        const std::size_t bit = offset - RunStart_ * 64;
        const int shift = static_cast<int>(bit % 8);
        auto read = [at = bit / 8, shift](const std::uint64_t* Masks) {
            std::uint64_t word;
            std::memcpy(&word, reinterpret_cast<const char*>(Masks) + at, sizeof word);
            return word >> shift;
        };
        return {read(Blank_), read(Identifier_), read(Cr_), read(Forbidden_), read(Slash_)};
    }

    // The common field line, "Name: Type;" with an identifier for the type and at most one
    // comment, told from the line's masks at once rather than part by part: in the code before the
    // comment, the colon and the semicolon are the only bytes that are neither blank nor part of
    // an identifier, and two identifiers start, one before the colon and one between the two.
    // False for any other line, which Match then reads part by part.
    [[gnu::always_inline]] static bool MatchCommonLine(const char* P, const fieldline::TBlockMasks& M, int Cr,
                                                       TFieldLine& Line) {
        using namespace fieldline;
        const std::uint64_t slashes = M.Slash & M.Slash >> 1;
        const int codeEnd = __builtin_ctzll(slashes | M.Forbidden | std::uint64_t{1} << Cr);
        const std::uint64_t code = (std::uint64_t{1} << codeEnd) - 1;
        const std::uint64_t other = code & ~(M.Blank | M.Identifier);
        const std::uint64_t starts = code & M.Identifier & ~(M.Identifier << 1);
        const std::uint64_t other2 = other & (other - 1);
        const std::uint64_t starts2 = starts & (starts - 1);
        // Most lines pass these tests, so their branches are foreseen.
        if (other2 == 0 || (other2 & (other2 - 1)) != 0 || starts2 == 0 || (starts2 & (starts2 - 1)) != 0)
            return false;
        const int colon = __builtin_ctzll(other), semicolon = __builtin_ctzll(other2);
        const int name = __builtin_ctzll(starts), type = __builtin_ctzll(starts2);
        if (name > colon || colon > type || type > semicolon || P[colon] != ':' || P[semicolon] != ';' ||
            At(P + name) != bLetter || At(P + type) != bLetter)
            return false;
        // Which comment follows is not foreseen, so all three are tested without a branch: none; a
        // "//" one without a brace or a second "//"; a "{ }" one closed on the line, with only
        // blanks after it. No brace and no "//" stands before the comment's start.
        const std::uint64_t line = (std::uint64_t{1} << Cr) - 1;
        const int close = codeEnd + 1 + __builtin_ctzll(M.Forbidden >> (codeEnd + 1));
        const unsigned lineComment =
            Bit(P[codeEnd] == '/') & Bit(!(M.Forbidden & line)) & Bit(!((slashes & line) >> (codeEnd + 2)));
        const unsigned braceComment = Bit(P[codeEnd] == '{') & Bit(close < Cr) & Bit(P[close] == '}') &
                                      Bit(P[codeEnd + 1] != '$') & Bit(!((~M.Blank & line) >> (close + 1)));
        if (!(Bit(codeEnd == Cr) | lineComment | braceComment)) return false;
        const int nameEnd = name + __builtin_ctzll(~M.Identifier >> name);
        const int typeEnd = type + __builtin_ctzll(~M.Identifier >> type);
        return TakeDeclaration(P, name, nameEnd, colon, type, typeEnd, typeEnd, Line) &&
               TakeLineEnd(P, codeEnd, Cr, Line);
    }

    // The declaration at these positions of the line at P, unless its name, or its type other than
    // "string", is one of the words declarations are read by.
    [[gnu::always_inline]] static bool TakeDeclaration(const char* P, int Name, int NameEnd, int Colon,
                                                       int Type, int TypeEnd, int TypeTextEnd,
                                                       TFieldLine& Line) {
        const auto typeLength = static_cast<std::size_t>(TypeEnd - Type);
        const bool isString = fieldline::IsStringWord(P + Type, typeLength);
        if (IsDeclarationWord(P + Name, static_cast<std::size_t>(NameEnd - Name)) ||
            (!isString && IsDeclarationWord(P + Type, typeLength)))
            return false;
        Line.Name = P + Name;
        Line.NameLength = static_cast<std::uint32_t>(NameEnd - Name);
        Line.Colon = P + Colon;
        Line.Type = P + Type;
        Line.TypeLength = static_cast<std::uint32_t>(typeLength);
        Line.TypeTextEnd = P + TypeTextEnd;
        Line.TypeIsString = isString;
        return true;
    }

    void FindRun(std::size_t First) {
        RunStart_ = First;
        const auto size = static_cast<std::size_t>(End_ - Text_);
        for (std::size_t k = 0; k <= RunBlocks; ++k) {
            const std::size_t at = (First + k) * 64;
            fieldline::TBlockMasks m;
            if (at + 64 <= size) {
                m = fieldline::FindBlockBytes(Text_ + at);
            } else if (at < size) {
                // Bytes beyond the text count as none of the bytes looked for.
                char last[64];
                std::memset(last, 1, sizeof last);
                std::memcpy(last, Text_ + at, size - at);
                m = fieldline::FindBlockBytes(last);
            }
            Blank_[k] = m.Blank;
            Identifier_[k] = m.Identifier;
            Cr_[k] = m.Cr;
            Forbidden_[k] = m.Forbidden;
            Slash_[k] = m.Slash;
        }
    }

    // The rest of the line from After up to its CR at Cr: blanks, at most one comment, blanks (see
    // fieldline::MatchLineEnd).
    static bool MatchRest(const char* P, int After, int Cr, std::uint64_t Blank, std::uint64_t Forbidden,
                          std::uint64_t Slash, TFieldLine& Line) {
        using namespace fieldline;
        if (After != Cr) {
            if (P[After] == '/' && P[After + 1] == '/') {
                // No "//" after the first.
                if ((Forbidden & BitsWithin(After, Cr)) || (Slash & Slash >> 1 & BitsWithin(After + 2, Cr)))
                    return false;
            } else if (P[After] == '{') {
                const int close = NextBit(Forbidden, After + 1);
                if (close > Cr || P[close] != '}' || P[After + 1] == '$' || NextBit(~Blank, close + 1) != Cr)
                    return false;
            } else {
                return false;
            }
        }
        return TakeLineEnd(P, After, Cr, Line);
    }

    // The end of the line at P: its code ends at CodeEnd, where its comment starts, and its CR
    // stands at Cr. Always true.
    [[gnu::always_inline]] static bool TakeLineEnd(const char* P, int CodeEnd, int Cr, TFieldLine& Line) {
        Line.CodeEnd = P + CodeEnd;
        Line.BraceComment = P[CodeEnd] == '{';
        Line.Next = P + Cr + 2;
        return true;
    }
};

} // namespace quorin
