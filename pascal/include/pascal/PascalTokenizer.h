// SPDX-License-Identifier: MIT
// A small Object Pascal tokenizer: identifiers, numbers, string literals (with '' and #13 parts),
// symbols. Comments ({ }, (* *), //) and compiler directives ({$ }, (*$ *)) are skipped. Never
// fails: an unterminated comment runs to the end of the text, an unterminated string to the end
// of its line, and any other byte is a one-byte symbol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "pascal/PascalWords.h"

namespace quorin {

enum TTokenKind : std::uint8_t { tkIdentifier, tkNumber, tkString, tkSymbol };

struct TToken {
    std::uint32_t Offset = 0; // byte offset in the text
    std::uint32_t Length = 0;
    TTokenKind Kind = tkSymbol;
    TPascalWord Word = pwNone; // the reserved or directive word an identifier is spelled like
    std::uint16_t Symbol = 0;  // a symbol's bytes as SymbolCode gives them; 0 for other tokens
};

// The code of a one- or two-byte symbol: its first byte, and its second in the high byte.
constexpr std::uint16_t SymbolCode(std::string_view Symbol) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(Symbol[0]) |
                                      (Symbol.size() > 1 ? static_cast<unsigned char>(Symbol[1]) << 8 : 0));
}

struct TPascalTokens {
    std::vector<TToken> Tokens;
    bool DelphiMode = false; // a {$mode delphi} (or tp, macpas) directive was seen
};

// Reads the tokens of a text one after another. Comments of one kind nest in the Free Pascal
// modes (objfpc, fpc) and do not in Delphi mode; the mode is taken from {$mode ...} directives
// as they come, objfpc until one is seen. Conditional directives ({$IFDEF}, {$IFNDEF}, {$IF
// DEFINED(...)}, {$ELSE}, {$ENDIF}, {$DEFINE}) are followed as Free Pascal on 64-bit Linux does;
// the tokens they leave out are not returned.
class TPascalTokenizer {
public:
    explicit TPascalTokenizer(std::string_view Text) : Text_(Text) {}

    // The next token; false at the end of the text.
    bool Next(TToken& Token) { return Read(&Token, 1) == 1; }
    // The next tokens, at most Count of them; fewer only at the end of the text.
    std::size_t Read(TToken* Tokens, std::size_t Count);
    bool DelphiMode() const { return DelphiMode_; }
    // Stretches that conditional directives leave out, as start and end offsets, in text order.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& SkippedRanges() const { return Skipped_; }

private:
    // One {$IF...} ... {$ENDIF} level.
    struct TCondition {
        bool Active;      // the current branch is compiled
        bool Taken;       // some branch of this level has been compiled
        bool OuterActive; // the level around it is compiled
    };

    std::string_view Text_;
    std::size_t At_ = 0;
    bool DelphiMode_ = false;
    std::vector<TCondition> Conditions_;
    std::unordered_set<std::string> Defines_; // upper case
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Skipped_;
    std::size_t SkipStart_ = 0;

    bool Active() const { return Conditions_.empty() || Conditions_.back().Active; }
    bool IsDefined(std::string_view Name) const;
    bool Evaluate(std::string_view Expression) const;
    void Directive(std::string_view Body, std::size_t Start);

    unsigned char Peek(std::size_t Ahead) const;
    std::size_t IdentifierEnd(std::size_t At) const;
    std::size_t BlanksEnd(std::size_t At) const;
    std::size_t LineEnd(std::size_t At) const;
    void SkipComment(std::string_view Open, std::string_view Close);
    void ScanNumber();
    void ScanString();
};

// All tokens of the text at once.
TPascalTokens TokenizePascal(std::string_view Text);

// The token's text.
inline std::string_view TokenText(std::string_view Text, const TToken& Token) {
    return Text.substr(Token.Offset, Token.Length);
}

inline bool IsAsciiLetter(unsigned char c) {
    return static_cast<unsigned>((c | 0x20) - 'a') < 26u;
}
inline bool IsAsciiDigit(unsigned char c) {
    return static_cast<unsigned>(c - '0') < 10u;
}

// Whether Text is one identifier, reserved words included: a letter, "_" or any byte of a character
// beyond ASCII (taken as Delphi takes them), then those or digits.
bool IsOneIdentifier(std::string_view Text);

// The length of the identifier token that starts at At, the "&" of an escaped one included.
std::size_t IdentifierTokenLength(std::string_view Text, std::size_t At);

// Whether Text is one identifier that can name a variable: not a reserved word, so a record type
// "TEnd" or "TString" gives a var line that does not compile.
bool IsIdentifierText(std::string_view Text);

} // namespace quorin
