// SPDX-License-Identifier: MIT
#include "pascal/PascalTokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "pascal/PascalNames.h"
#include "pascal/PascalWords.h"
#include "textutil/StringUtils.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

// Bytes that may continue an identifier, looked up rather than tested: identifiers are most of a text.
constexpr std::array<bool, 256> IdentifierPartTable = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                   (c >= '0' && c <= '9');
    return table;
}();

// What a token starting with a byte may be; the bytes of each class are told apart in Next.
enum TByteClass : std::uint8_t {
    // As the enumerator with value zero this is also what a value-initialised table holds. Read
    // has no case of its own for it, so such a byte reaches the default branch and becomes a
    // one-byte symbol.
    bcSymbol,
    bcBlank,
    bcIdentifier,
    bcDigit,
    bcBrace,
    bcParenthesis,
    bcSlash,
    bcAmpersand,
    bcDollar,
    bcPercent,
    bcQuote,
    bcHash,
    bcPairStart,
};

constexpr std::array<TByteClass, 256> ByteClasses = [] {
    std::array<TByteClass, 256> table{};
    for (int c = 0; c < 256; ++c) {
        TByteClass byteClass = bcSymbol;
        // Control characters count as blanks along with the space, a zero byte included, so CR, LF
        // and tab need no class of their own.
        if (c <= ' ')
            byteClass = bcBlank;
        else if (c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            byteClass = bcIdentifier;
        else if (c >= '0' && c <= '9')
            byteClass = bcDigit;
        else if (c == '{')
            byteClass = bcBrace;
        else if (c == '(')
            byteClass = bcParenthesis;
        else if (c == '/')
            byteClass = bcSlash;
        else if (c == '&')
            byteClass = bcAmpersand;
        else if (c == '$')
            byteClass = bcDollar;
        else if (c == '%')
            byteClass = bcPercent;
        else if (c == '\'')
            byteClass = bcQuote;
        else if (c == '#')
            byteClass = bcHash;
        else if (c == ':' || c == '.' || c == '<' || c == '>')
            byteClass = bcPairStart;
        table[c] = byteClass;
    }
    return table;
}();

// Bytes from 0x80 up count as letters, which lets multi-byte UTF-8 names through without decoding
// them. The zero that Peek gives at the end of the text is refused.
bool IsIdentifierStart(unsigned char c) {
    return IsAsciiLetter(c) || c == '_' || c >= 0x80;
}

// Whether Text holds the line separator U+2028 or the paragraph separator U+2029 at At: blanks
// between tokens, never part of a name, though their bytes lie beyond ASCII.
bool IsSeparatorAt(std::string_view Text, std::size_t At) {
    // All three bytes must be present, so a sequence cut off by the end of the text is not a
    // separator and its bytes pass as identifier bytes.
    return At + 2 < Text.size() && Text[At] == '\xE2' && Text[At + 1] == '\x80' &&
           (Text[At + 2] == '\xA8' || Text[At + 2] == '\xA9');
}
bool IsIdentifierPart(unsigned char c) {
    return IdentifierPartTable[c];
}
// The end of the identifier in Text whose second byte is at At.
std::size_t IdentifierEndIn(std::string_view Text, std::size_t At) {
    // The separator test is needed because its first byte, 0xE2, is itself an identifier byte:
    // without it a name followed by U+2028 would swallow the separator and whatever name comes
    // after.
    while (At < Text.size() && IsIdentifierPart(static_cast<unsigned char>(Text[At])) &&
           !IsSeparatorAt(Text, At))
        ++At;
    return At;
}
bool IsDigit(unsigned char c) {
    return IsAsciiDigit(c);
}
bool IsHexDigit(unsigned char c) {
    // Setting bit 5 folds 'A'..'F' onto 'a'..'f', and the unsigned cast turns anything below 'a'
    // into a huge number, so one comparison checks both ends. 'F' gives 5 and passes; 'G' gives 6
    // and fails.
    return IsAsciiDigit(c) || static_cast<unsigned>((c | 0x20) - 'a') < 6u;
}

// Whether Text starts with Upper (upper case), letter case ignored.
bool StartsWithNoCase(std::string_view Text, std::string_view Upper) {
    // Only Text is folded, so Upper must come in upper case already; a lower-case letter in it
    // would match nothing. The size test keeps the loop inside Text.
    if (Text.size() < Upper.size()) return false;
    for (std::size_t k = 0; k < Upper.size(); ++k)
        if (UpperCaseTable[static_cast<unsigned char>(Text[k])] != static_cast<unsigned char>(Upper[k]))
            return false;
    return true;
}

} // namespace

bool IsOneIdentifier(std::string_view Text) {
    // An empty text is refused before front() is called on it.
    if (Text.empty() || !IsIdentifierStart(static_cast<unsigned char>(Text.front()))) return false;
    // The loop starts at 0 although the first byte has been tested, because a leading separator
    // passes IsIdentifierStart and is caught only here.
    for (std::size_t at = 0; at < Text.size(); ++at)
        if (!IsIdentifierPart(static_cast<unsigned char>(Text[at])) || IsSeparatorAt(Text, at)) return false;
    return true;
}

std::size_t IdentifierTokenLength(std::string_view Text, std::size_t At) {
    // At may equal the size of the text: the scan then starts one past the end, and the minimum
    // brings the length back to 0. A larger At would make the subtraction wrap.
    return std::min(IdentifierEndIn(Text, At + 1), Text.size()) - At;
}

bool IsIdentifierText(std::string_view Text) {
    // Letters beyond ASCII are taken as Delphi takes them; Free Pascal rejects them in the
    // user's own declaration already.
    return IsOneIdentifier(Text) && !HasUse(FindPascalWord(Text), wuReserved);
}

// Fills Tokens with up to Count tokens and returns how many were written. Position and open
// conditions live in members, so a text can be read in batches; a result below Count means that
// the end was reached. Each case moves At_ past what it recognised, while at keeps the start.
// Blanks and comments use continue and so yield no token.
std::size_t TPascalTokenizer::Read(TToken* Tokens, std::size_t Count) {
    // The loops keep their position in a local, which the compiler holds in a register: a
    // member might alias the bytes read.
    const char* const text = Text_.data();
    const std::size_t size = Text_.size();
    std::size_t produced = 0;
    while (produced < Count && At_ < size) {
        std::size_t at = At_;
        const unsigned char c = text[at];
        TTokenKind kind = tkSymbol;
        switch (ByteClasses[c]) {
        case bcBlank:
            At_ = BlanksEnd(at + 1);
            continue;
        case bcBrace:
            // Besides moving At_, this may run a directive, which can switch the tokens that
            // follow on or off or change the mode.
            SkipComment("{", "}");
            continue;
        case bcParenthesis:
            if (Peek(1) == '*') {
                SkipComment("(*", "*)");
                continue;
            }
            At_ = at + 1;
            break;
        case bcSlash:
            if (Peek(1) == '/') {
                At_ = LineEnd(at + 2);
                continue;
            }
            At_ = at + 1;
            break;
        case bcAmpersand:
            // The ampersand stays part of the token, so the word looked up below for "&begin" has
            // the ampersand in front. Followed by a digit it introduces a number instead.
            if (IsIdentifierStart(Peek(1))) {
                At_ = IdentifierEnd(at + 1);
                kind = tkIdentifier;
            } else if (IsDigit(Peek(1))) {
                ScanNumber();
                kind = tkNumber;
            } else {
                At_ = at + 1;
            }
            break;
        case bcIdentifier:
            // Must come before the identifier scan, since the class table sees only the first byte
            // and files 0xE2 under identifiers. The separator is three bytes long.
            if (IsSeparatorAt(Text_, at)) {
                At_ = at + 3;
                continue;
            }
            At_ = IdentifierEnd(at + 1);
            kind = tkIdentifier;
            break;
        case bcDigit:
            ScanNumber();
            kind = tkNumber;
            break;
        case bcDollar:
        case bcPercent:
            // A prefix counts only with a fitting digit behind it; otherwise it stands as a symbol
            // of its own.
            if (c == '$' ? IsHexDigit(Peek(1)) : IsDigit(Peek(1))) {
                ScanNumber();
                kind = tkNumber;
            } else {
                At_ = at + 1;
            }
            break;
        case bcQuote:
            ScanString();
            kind = tkString;
            break;
        case bcHash:
            if (IsDigit(Peek(1)) || Peek(1) == '$') {
                ScanString();
                kind = tkString;
            } else {
                At_ = at + 1;
            }
            break;
        case bcPairStart: {
            // At the end of the text Peek gives 0, which completes no pair, so a final ':' stays a
            // single symbol. The two-byte symbols are ":=", "..", "<=", "<>" and ">=".
            const char d = Peek(1);
            const bool pair = (c == ':' && d == '=') || (c == '.' && d == '.') ||
                              (c == '<' && (d == '=' || d == '>')) || (c == '>' && d == '=');
            At_ = at + (pair ? 2 : 1);
            break;
        }
        default:
            At_ = at + 1;
            break;
        }
        // Text under a false condition is still scanned in full and only its tokens are dropped.
        // That is how the directive ending it is found, and how a '{' inside a string there is
        // kept from opening a comment.
        if (!Active()) continue;
        const std::size_t length = At_ - at;
        // Offsets and lengths are stored in 32 bits, which limits a text to less than 4 GiB. The
        // word is looked up for identifiers only and the symbol code for symbols only.
        Tokens[produced++] = {
            static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length), kind,
            kind == tkIdentifier ? FindPascalWord(std::string_view(text + at, length)) : pwNone,
            kind == tkSymbol ? SymbolCode(std::string_view(text + at, length)) : std::uint16_t{0}};
    }
    // The text ended inside a false condition, so its range is closed at the end of the text.
    // Clearing the conditions keeps another call from recording the same range again. When the
    // last token exactly fills the batch, this is left to the next call.
    if (produced < Count && !Active()) {
        Skipped_.emplace_back(static_cast<std::uint32_t>(SkipStart_),
                              static_cast<std::uint32_t>(Text_.size()));
        Conditions_.clear();
    }
    return produced;
}

std::size_t TPascalTokenizer::IdentifierEnd(std::size_t At) const {
    return IdentifierEndIn(Text_, At);
}

// The end of the blanks from At on.
std::size_t TPascalTokenizer::BlanksEnd(std::size_t At) const {
    const char* const text = Text_.data();
    // The cast matters: where char is signed, bytes from 0x80 up would be negative and pass for
    // blanks.
    while (At < Text_.size() && static_cast<unsigned char>(text[At]) <= ' ')
        ++At;
    return At;
}

// The first CR or LF from At on, or the end of the text.
std::size_t TPascalTokenizer::LineEnd(std::size_t At) const {
    const char* const text = Text_.data();
    const std::size_t size = Text_.size();
    while (At < size && text[At] != '\r' && text[At] != '\n')
        ++At;
    return At;
}

unsigned char TPascalTokenizer::Peek(std::size_t Ahead) const {
    // Gives 0 past the end, so callers can look ahead without a bounds check as long as they
    // compare with something other than zero.
    return At_ + Ahead < Text_.size() ? static_cast<unsigned char>(Text_[At_ + Ahead]) : 0;
}

// Skips a comment that opens with Open at At_; nests in the Free Pascal modes.
void TPascalTokenizer::SkipComment(std::string_view Open, std::string_view Close) {
    const std::size_t start = At_;
    const std::size_t bodyStart = At_ + Open.size();
    const bool directive = bodyStart < Text_.size() && Text_[bodyStart] == '$';
    // Taken once at the opening, so a {$MODE} directive affects the comments after it and not its
    // own.
    const bool nests = !DelphiMode_;
    std::size_t at = bodyStart;
    int depth = 1;
    while (at < Text_.size()) {
        // The first byte decides for nearly every byte of a comment, without a compare.
        const char c = Text_[at];
        // In "{a{b}c}" depth goes 1, 2, 1, 0 when comments nest, and the whole text is one
        // comment; in Delphi mode it ends at the first '}'. Scanning begins behind the opener, so
        // the star of "(*)" cannot serve to close it as well.
        if (c == Close[0] && Text_.compare(at, Close.size(), Close) == 0) {
            at += Close.size();
            if (--depth == 0) {
                // At_ has to be set before Directive runs, because Directive takes it as the end
                // of a skipped range. For "{$IFDEF X}" the body handed over is "IFDEF X", without
                // dollar sign and brackets.
                At_ = at;
                if (directive)
                    Directive(Text_.substr(bodyStart + 1, At_ - Close.size() - bodyStart - 1), start);
                return;
            }
        } else if (c == Open[0] && nests && Text_.compare(at, Open.size(), Open) == 0) {
            at += Open.size();
            ++depth;
        } else {
            ++at;
        }
    }
    // An unclosed comment runs to the end of the text, and a directive in it is not carried out.
    At_ = at;
}

namespace {

// The leading word of a directive's body: "IFDEF" of "IFDEF MSWINDOWS".
std::string_view DirectiveWord(std::string_view& Body) {
    // Body is consumed: on return it holds the trimmed rest behind the word. If it starts with
    // some other character the word is empty and that character stays, so a looping caller has to
    // remove it itself.
    Body = Trim(Body);
    std::size_t end = 0;
    while (end < Body.size() && (IsAsciiLetter(Body[end]) || IsAsciiDigit(Body[end]) || Body[end] == '_'))
        ++end;
    const std::string_view word = Body.substr(0, end);
    Body = Trim(Body.substr(end));
    return word;
}

// What Free Pascal 3.2 defines when it compiles for 64-bit Linux.
constexpr std::string_view TargetSymbols[] = {
    "FPC",  "UNIX",  "LINUX", "CPU64", "CPUX86_64", "CPUAMD64", "ENDIAN_LITTLE", "FPC_HAS_TYPE_EXTENDED",
    "VER3", "VER3_2"};

bool EqualNoCase(std::string_view A, std::string_view B) {
    // B must be in upper case, as StartsWithNoCase folds its first argument only.
    return A.size() == B.size() && StartsWithNoCase(A, B);
}

} // namespace

bool TPascalTokenizer::IsDefined(std::string_view Name) const {
    // Names are stored in upper case, so the lookup has to fold its argument the same way.
    return Defines_.count(UpperCase(Name)) != 0;
}

// {$IF} expressions: DEFINED(X) and NOT DEFINED(X) joined by AND and OR, left to right; anything
// else (version comparisons, DECLARED) counts as true.
bool TPascalTokenizer::Evaluate(std::string_view Expression) const {
    bool result = true;
    bool joinWithOr = false;
    bool first = true;
    while (!Expression.empty()) {
        std::string_view word = DirectiveWord(Expression);
        if (word.empty()) {
            // Drops one character that starts no word, such as a parenthesis or a comparison sign;
            // without this the loop would not advance.
            Expression.remove_prefix(1);
            continue;
        }
        bool negate = false;
        if (EqualNoCase(word, "NOT")) {
            negate = true;
            word = DirectiveWord(Expression);
        }
        if (EqualNoCase(word, "AND") || EqualNoCase(word, "OR")) {
            joinWithOr = EqualNoCase(word, "OR");
            continue;
        }
        // Any other word is an operand that counts as true: in "RTLVERSION >= 30" the name and the
        // number both do, and the two signs are dropped one at a time.
        bool value = true;
        if (EqualNoCase(word, "DEFINED") && !Expression.empty() && Expression.front() == '(') {
            // For "(X)" close is 2 and the name is one byte long. Without a closing parenthesis
            // the rest of the expression is the name and evaluation ends.
            const std::size_t close = Expression.find(')');
            value =
                IsDefined(Trim(Expression.substr(1, close == std::string_view::npos ? close : close - 1)));
            Expression = close == std::string_view::npos ? std::string_view() : Expression.substr(close + 1);
        } else if (EqualNoCase(word, "DECLARED") && !Expression.empty() && Expression.front() == '(') {
            // The argument is stepped over so that its name is not read as a further operand.
            const std::size_t close = Expression.find(')');
            Expression = close == std::string_view::npos ? std::string_view() : Expression.substr(close + 1);
        }
        if (negate) value = !value;
        // The first operand replaces the initial true, which is the result of an empty expression.
        // With FPC and UNIX defined, "NOT DEFINED(FPC) OR DEFINED(UNIX)" goes from false to true.
        result = first ? value : joinWithOr ? (result || value) : (result && value);
        first = false;
    }
    return result;
}

void TPascalTokenizer::Directive(std::string_view Body, std::size_t Start) {
    // The target's symbols must be in place before any condition is judged, so they are added
    // ahead of the directive itself.
    if (Defines_.empty())
        for (std::string_view symbol : TargetSymbols)
            Defines_.emplace(symbol);
    const bool wasActive = Active();
    const std::string_view word = DirectiveWord(Body);
    // DirectiveWord has already cut the keyword off Body, so this is the first word after it:
    // "IFDEF UNIX only here" tests UNIX.
    const std::string_view argument = Trim(Body.substr(0, Body.find_first_of(" \t\r\n")));
    if (EqualNoCase(word, "MODE")) {
        // Like DEFINE and UNDEF, a mode switch in skipped text has no effect. Names are matched by
        // prefix, so DELPHIUNICODE counts as Delphi; any mode not listed turns nesting comments
        // on.
        if (Active())
            DelphiMode_ = StartsWithNoCase(argument, "DELPHI") || StartsWithNoCase(argument, "TP") ||
                          StartsWithNoCase(argument, "MACPAS");
    } else if (EqualNoCase(word, "DEFINE")) {
        if (Active() && !argument.empty()) Defines_.insert(UpperCase(argument));
    } else if (EqualNoCase(word, "UNDEF")) {
        if (Active()) Defines_.erase(UpperCase(argument));
    } else if (EqualNoCase(word, "IFDEF") || EqualNoCase(word, "IFNDEF") || EqualNoCase(word, "IF") ||
               EqualNoCase(word, "IFOPT")) {
        // IFOPT keeps this value, as compiler options are not tracked: its first branch is the one
        // read.
        bool value = true;
        if (EqualNoCase(word, "IFDEF"))
            value = IsDefined(argument);
        else if (EqualNoCase(word, "IFNDEF"))
            value = !IsDefined(argument);
        else if (EqualNoCase(word, "IF"))
            value = Evaluate(Body);
        const bool outer = Active();
        // A level is pushed even inside skipped text, so that its ENDIF removes this level and not
        // an outer one. The outer state is kept because a later ELSE must not wake a branch whose
        // surroundings are off.
        Conditions_.push_back({outer && value, value, outer});
    } else if (EqualNoCase(word, "ELSEIF") && !Conditions_.empty()) {
        TCondition& level = Conditions_.back();
        // Once a branch has been taken the expression is not even evaluated, so at most one branch
        // of a chain is read.
        const bool value = !level.Taken && Evaluate(Body);
        level.Active = level.OuterActive && value;
        level.Taken = level.Taken || value;
    } else if (EqualNoCase(word, "ELSE") && !Conditions_.empty()) {
        TCondition& level = Conditions_.back();
        level.Active = level.OuterActive && !level.Taken;
        level.Taken = true;
    } else if ((EqualNoCase(word, "ENDIF") || EqualNoCase(word, "IFEND")) && !Conditions_.empty()) {
        Conditions_.pop_back();
    }
    // Only a change of state matters here, so this follows the update of the conditions. With A
    // undefined, "{$IFDEF A}x{$ELSE}y{$ENDIF}" records 0 to 18: from the start of the first
    // directive to behind {$ELSE}.
    if (wasActive && !Active()) SkipStart_ = Start;
    if (!wasActive && Active())
        Skipped_.emplace_back(static_cast<std::uint32_t>(SkipStart_), static_cast<std::uint32_t>(At_));
}

void TPascalTokenizer::ScanNumber() {
    // The caller has made sure that a number starts here, including the digit behind a prefix, so
    // the first byte is taken untested.
    const unsigned char first = Text_[At_];
    ++At_;
    if (first == '$') {
        while (At_ < Text_.size() && IsHexDigit(Text_[At_]))
            ++At_;
        return;
    }
    if (first == '%' || first == '&') {
        while (At_ < Text_.size() && IsDigit(Text_[At_]))
            ++At_;
        return;
    }
    while (At_ < Text_.size() && IsDigit(Text_[At_]))
        ++At_;
    // A fraction needs a digit after the point, so "1..9" stays a range.
    if (Peek(0) == '.' && IsDigit(Peek(1))) {
        ++At_;
        while (At_ < Text_.size() && IsDigit(Text_[At_]))
            ++At_;
    }
    // "1e" without digits stays the number 1 followed by a name. The step of 2 passes the 'e' and
    // either the sign or the first digit, so "2e5" and "1.5e-3" both end correctly.
    if ((Peek(0) | 0x20) == 'e' &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        At_ += 2;
        while (At_ < Text_.size() && IsDigit(Text_[At_]))
            ++At_;
    }
}

// A string constant: quoted parts ('' inside stands for a quote) and #nn characters, side by side.
void TPascalTokenizer::ScanString() {
    // Parts count as one constant only when they touch: 'a'#13'b' is a single token, while a blank
    // between parts ends it.
    for (;;) {
        if (Peek(0) == '\'') {
            ++At_;
            for (;;) {
                // An unclosed quote ends before the line break, so the lines after it are still
                // read as code.
                if (At_ >= Text_.size() || Text_[At_] == '\r' || Text_[At_] == '\n') return;
                if (Text_[At_] == '\'') {
                    ++At_;
                    // In 'it''s' the quote after "it" is followed by another, so the scan goes on
                    // and the step below passes the second one. A lone quote ends this part.
                    if (Peek(0) != '\'') break;
                }
                ++At_;
            }
        } else if (Peek(0) == '#' && IsDigit(Peek(1))) {
            ++At_;
            while (At_ < Text_.size() && IsDigit(Text_[At_]))
                ++At_;
        } else if (Peek(0) == '#' && Peek(1) == '$') {
            At_ += 2;
            while (At_ < Text_.size() && IsHexDigit(Text_[At_]))
                ++At_;
        } else {
            return;
        }
    }
}

TPascalTokens TokenizePascal(std::string_view Text) {
    TPascalTokens out;
    TPascalTokenizer tokenizer(Text);
    for (TToken token; tokenizer.Next(token);)
        out.Tokens.push_back(token);
    // Read after the loop because {$MODE} directives change it along the way; the result is the
    // mode in force at the end of the text.
    out.DelphiMode = tokenizer.DelphiMode();
    return out;
}

} // namespace quorin
