// SPDX-License-Identifier: MIT
#include "codegen/PascalTokenizer.h"

#include <cstring>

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

class TTokenizer {
public:
    explicit TTokenizer(std::string_view Text) : Text_(Text) {}

    TPascalTokens Run() {
        TPascalTokens out;
        out.Tokens.reserve(Text_.size() / 6);
        while (At_ < Text_.size()) {
            const unsigned char c = Text_[At_];
            const std::size_t start = At_;
            if (c <= ' ') {
                ++At_;
            } else if (c == '{') {
                SkipComment("{", "}", 1);
            } else if (c == '(' && Peek(1) == '*') {
                SkipComment("(*", "*)", 2);
            } else if (c == '/' && Peek(1) == '/') {
                while (At_ < Text_.size() && Text_[At_] != '\r' && Text_[At_] != '\n') ++At_;
            } else if (IsIdentifierStart(c) || (c == '&' && IsIdentifierStart(Peek(1)))) {
                ++At_;
                while (At_ < Text_.size() && IsIdentifierPart(Text_[At_])) ++At_;
                Add(out, tkIdentifier, start);
            } else if (IsDigit(c) || (c == '$' && IsHexDigit(Peek(1))) || (c == '%' && IsDigit(Peek(1))) ||
                       (c == '&' && IsDigit(Peek(1)))) {
                ScanNumber();
                Add(out, tkNumber, start);
            } else if (c == '\'' || (c == '#' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
                ScanString();
                Add(out, tkString, start);
            } else {
                const char d = Peek(1);
                const bool pair = (c == ':' && d == '=') || (c == '.' && d == '.') || (c == '<' && (d == '=' || d == '>')) ||
                                  (c == '>' && d == '=');
                At_ += pair ? 2 : 1;
                Add(out, tkSymbol, start);
            }
        }
        out.DelphiMode = DelphiMode_;
        return out;
    }

private:
    std::string_view Text_;
    std::size_t At_ = 0;
    bool DelphiMode_ = false;

    unsigned char Peek(std::size_t Ahead) const {
        return At_ + Ahead < Text_.size() ? static_cast<unsigned char>(Text_[At_ + Ahead]) : 0;
    }

    void Add(TPascalTokens& Out, TTokenKind Kind, std::size_t Start) const {
        Out.Tokens.push_back({Kind, static_cast<std::uint32_t>(Start), static_cast<std::uint32_t>(At_ - Start)});
    }

    // Skips a comment that opens with Open at At_; nests in the Free Pascal modes.
    void SkipComment(std::string_view Open, std::string_view Close, std::size_t OpenLength) {
        const std::size_t bodyStart = At_ + OpenLength;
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

    void NoteDirective(std::string_view Body) {
        if (!StartsWithNoCase(Body, "MODE")) return;
        Body.remove_prefix(4);
        while (!Body.empty() && static_cast<unsigned char>(Body.front()) <= ' ') Body.remove_prefix(1);
        DelphiMode_ = StartsWithNoCase(Body, "DELPHI") || StartsWithNoCase(Body, "TP") ||
                      StartsWithNoCase(Body, "MACPAS");
    }

    void ScanNumber() {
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
    void ScanString() {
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
};

} // namespace

TPascalTokens TokenizePascal(std::string_view Text) { return TTokenizer(Text).Run(); }

bool IsWord(std::string_view Text, const TToken& Token, std::string_view Word) {
    if (Token.Kind != tkIdentifier || Token.Length != Word.size()) return false;
    return StartsWithNoCase(Text.substr(Token.Offset), Word);
}

} // namespace quorin
