// SPDX-License-Identifier: MIT
#include "codegen/PascalTokenizer.h"

#include <cstring>
#include <vector>

#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

bool IsIdentifierStart(unsigned char c) { return IsAsciiLetter(c) || c == '_' || c >= 0x80; }
bool IsIdentifierPart(unsigned char c) { return IsIdentifierStart(c) || IsAsciiDigit(c); }
bool IsDigit(unsigned char c) { return IsAsciiDigit(c); }
bool IsHexDigit(unsigned char c) { return IsAsciiDigit(c) || static_cast<unsigned>((c | 0x20) - 'a') < 6u; }

bool StartsWithNoCase(std::string_view Text, std::string_view Upper) {
    if (Text.size() < Upper.size()) return false;
    for (std::size_t k = 0; k < Upper.size(); ++k)
        if (UpperCaseTable[static_cast<unsigned char>(Text[k])] != static_cast<unsigned char>(Upper[k])) return false;
    return true;
}

// The words that declarations are read by. Identifiers spelled like one of them are marked
// while tokenizing, so telling a word costs nothing for all other identifiers.
constexpr std::string_view DeclarationWords[] = {
    "ABSTRACT", "ARRAY", "ASM", "ASSEMBLER", "AUTOMATED", "BEGIN", "BITPACKED", "CASE", "CDECL", "CLASS",
    "CONST", "CONSTRUCTOR", "CPPDECL", "DEFAULT", "DEPRECATED", "DESTRUCTOR", "DISPID", "DISPINTERFACE",
    "DYNAMIC", "END", "EXPERIMENTAL", "EXTERNAL", "FILE", "FINAL", "FINALIZATION", "FOR", "FORWARD", "FUNCTION",
    "GENERIC", "HELPER", "IMPLEMENTATION", "IMPLEMENTS", "INITIALIZATION", "INLINE", "INTERFACE", "IS", "LIBRARY",
    "MESSAGE", "MWPASCAL", "NODEFAULT", "NOINLINE", "OBJCCLASS", "OBJECT", "OF", "OPERATOR", "OVERLOAD",
    "OVERRIDE", "PACKED", "PASCAL", "PLATFORM", "PRIVATE", "PROCEDURE", "PROGRAM", "PROPERTY", "PROTECTED",
    "PUBLIC", "PUBLISHED", "RECORD", "REFERENCE", "REGISTER", "REINTRODUCE", "RESOURCESTRING", "SAFECALL",
    "SEALED", "SET", "SPECIALIZE", "STATIC", "STDCALL", "STORED", "STRICT", "STRING", "THREADVAR", "TO", "TRY",
    "TYPE", "UNIT", "USES", "VAR", "VARARGS", "VIRTUAL", "WINAPI"};

constexpr std::size_t LongestWord = 16;

// The words by length and first letter.
class TWordTable {
public:
    TWordTable() {
        for (std::string_view word : DeclarationWords) Buckets_[word.size()][word.front() - 'A'].push_back(word);
    }
    bool Contains(std::string_view Identifier) const {
        if (Identifier.size() < 2 || Identifier.size() >= LongestWord) return false;
        const unsigned letter = UpperCaseTable[static_cast<unsigned char>(Identifier.front())] - 'A';
        if (letter >= 26) return false;
        for (std::string_view word : Buckets_[Identifier.size()][letter])
            if (StartsWithNoCase(Identifier, word)) return true;
        return false;
    }

private:
    std::vector<std::string_view> Buckets_[LongestWord][26];
};

const TWordTable& WordTable() {
    static const TWordTable table;
    return table;
}

} // namespace

bool TPascalTokenizer::Next(TToken& Token) {
    while (At_ < Text_.size()) {
        const unsigned char c = Text_[At_];
        const std::size_t start = At_;
        TTokenKind kind = tkSymbol;
        if (c <= ' ') {
            ++At_;
            continue;
        } else if (c == '{') {
            SkipComment("{", "}");
            continue;
        } else if (c == '(' && Peek(1) == '*') {
            SkipComment("(*", "*)");
            continue;
        } else if (c == '/' && Peek(1) == '/') {
            while (At_ < Text_.size() && Text_[At_] != '\r' && Text_[At_] != '\n') ++At_;
            continue;
        } else if (IsIdentifierStart(c) || (c == '&' && IsIdentifierStart(Peek(1)))) {
            ++At_;
            while (At_ < Text_.size() && IsIdentifierPart(Text_[At_])) ++At_;
            kind = tkIdentifier;
        } else if (IsDigit(c) || (c == '$' && IsHexDigit(Peek(1))) || (c == '%' && IsDigit(Peek(1))) ||
                   (c == '&' && IsDigit(Peek(1)))) {
            ScanNumber();
            kind = tkNumber;
        } else if (c == '\'' || (c == '#' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
            ScanString();
            kind = tkString;
        } else {
            const char d = Peek(1);
            const bool pair = (c == ':' && d == '=') || (c == '.' && d == '.') || (c == '<' && (d == '=' || d == '>')) ||
                              (c == '>' && d == '=');
            At_ += pair ? 2 : 1;
        }
        Token = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(At_ - start), kind,
                 kind == tkIdentifier && WordTable().Contains(Text_.substr(start, At_ - start))};
        return true;
    }
    return false;
}

unsigned char TPascalTokenizer::Peek(std::size_t Ahead) const {
    return At_ + Ahead < Text_.size() ? static_cast<unsigned char>(Text_[At_ + Ahead]) : 0;
}

// Skips a comment that opens with Open at At_; nests in the Free Pascal modes.
void TPascalTokenizer::SkipComment(std::string_view Open, std::string_view Close) {
    const std::size_t bodyStart = At_ + Open.size();
    if (bodyStart < Text_.size() && Text_[bodyStart] == '$') NoteDirective(Text_.substr(bodyStart + 1));
    At_ = bodyStart;
    int depth = 1;
    while (At_ < Text_.size()) {
        if (Text_.compare(At_, Close.size(), Close) == 0) {
            At_ += Close.size();
            if (--depth == 0) return;
        } else if (!DelphiMode_ && Text_.compare(At_, Open.size(), Open) == 0) {
            At_ += Open.size();
            ++depth;
        } else {
            ++At_;
        }
    }
}

void TPascalTokenizer::NoteDirective(std::string_view Body) {
    if (!StartsWithNoCase(Body, "MODE")) return;
    Body.remove_prefix(4);
    while (!Body.empty() && static_cast<unsigned char>(Body.front()) <= ' ') Body.remove_prefix(1);
    DelphiMode_ = StartsWithNoCase(Body, "DELPHI") || StartsWithNoCase(Body, "TP") || StartsWithNoCase(Body, "MACPAS");
}

void TPascalTokenizer::ScanNumber() {
    const unsigned char first = Text_[At_];
    ++At_;
    if (first == '$') {
        while (At_ < Text_.size() && IsHexDigit(Text_[At_])) ++At_;
        return;
    }
    if (first == '%' || first == '&') {
        while (At_ < Text_.size() && IsDigit(Text_[At_])) ++At_;
        return;
    }
    while (At_ < Text_.size() && IsDigit(Text_[At_])) ++At_;
    // A fraction needs a digit after the point, so "1..9" stays a range.
    if (Peek(0) == '.' && IsDigit(Peek(1))) {
        ++At_;
        while (At_ < Text_.size() && IsDigit(Text_[At_])) ++At_;
    }
    if ((Peek(0) | 0x20) == 'e' && (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        At_ += 2;
        while (At_ < Text_.size() && IsDigit(Text_[At_])) ++At_;
    }
}

// A string constant: quoted parts ('' inside stands for a quote) and #nn characters, side by side.
void TPascalTokenizer::ScanString() {
    for (;;) {
        if (Peek(0) == '\'') {
            ++At_;
            for (;;) {
                if (At_ >= Text_.size() || Text_[At_] == '\r' || Text_[At_] == '\n') return;
                if (Text_[At_] == '\'') {
                    ++At_;
                    if (Peek(0) != '\'') break;
                }
                ++At_;
            }
        } else if (Peek(0) == '#' && IsDigit(Peek(1))) {
            ++At_;
            while (At_ < Text_.size() && IsDigit(Text_[At_])) ++At_;
        } else if (Peek(0) == '#' && Peek(1) == '$') {
            At_ += 2;
            while (At_ < Text_.size() && IsHexDigit(Text_[At_])) ++At_;
        } else {
            return;
        }
    }
}

TPascalTokens TokenizePascal(std::string_view Text) {
    TPascalTokens out;
    TPascalTokenizer tokenizer(Text);
    for (TToken token; tokenizer.Next(token);) out.Tokens.push_back(token);
    out.DelphiMode = tokenizer.DelphiMode();
    return out;
}

bool IsWord(std::string_view Text, const TToken& Token, std::string_view Word) {
    if (!Token.IsKeyword || Token.Length != Word.size()) return false;
    return StartsWithNoCase(Text.substr(Token.Offset), Word);
}

} // namespace quorin
