// SPDX-License-Identifier: MIT
// A small Object Pascal tokenizer: identifiers, numbers, string literals (with '' and #13 parts),
// symbols. Comments ({ }, (* *), //) and compiler directives ({$ }, (*$ *)) are skipped. Never
// fails: an unterminated comment runs to the end of the text, an unterminated string to the end
// of its line, and any other byte is a one-byte symbol.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorin {

enum TTokenKind { tkIdentifier, tkNumber, tkString, tkSymbol };

struct TToken {
    TTokenKind Kind = tkSymbol;
    std::uint32_t Offset = 0; // byte offset in the text
    std::uint32_t Length = 0;
};

struct TPascalTokens {
    std::vector<TToken> Tokens;
    bool DelphiMode = false; // a {$mode delphi} (or tp, macpas) directive was seen
};

// Comments of one kind nest in the Free Pascal modes (objfpc, fpc) and do not in Delphi mode;
// the mode is taken from {$mode ...} directives as they come, objfpc until one is seen.
TPascalTokens TokenizePascal(std::string_view Text);

// The token's text.
inline std::string_view TokenText(std::string_view Text, const TToken& Token) {
    return Text.substr(Token.Offset, Token.Length);
}

inline bool IsAsciiLetter(unsigned char c) { return static_cast<unsigned>((c | 0x20) - 'a') < 26u; }
inline bool IsAsciiDigit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }

// Identifier comparison: ASCII letters ignore case. Word must be upper case.
bool IsWord(std::string_view Text, const TToken& Token, std::string_view Word);

} // namespace quorin
