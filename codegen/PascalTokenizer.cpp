// SPDX-License-Identifier: MIT
#include "codegen/PascalTokenizer.h"

#include <array>
#include <cstring>
#include <vector>

#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

// Bytes that may continue an identifier, looked up rather than tested: identifiers are most of a text.
constexpr std::array<bool, 256> IdentifierPartTable = [] {
    // Bytes from 0x80 up count as identifier parts, so a name with UTF-8 letters stays one token
    // instead of falling apart at each multi-byte character.
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return table;
}();

bool IsIdentifierStart(unsigned char c) { return IsAsciiLetter(c) || c == '_' || c >= 0x80; }
bool IsIdentifierPart(unsigned char c) { return IdentifierPartTable[c]; }
bool IsDigit(unsigned char c) { return IsAsciiDigit(c); }
// Setting bit 0x20 folds upper to lower case, and the unsigned compare rejects bytes below "a"
// because they wrap to large values: "F" becomes "f" and gives 5, "G" gives 6 and fails.
bool IsHexDigit(unsigned char c) { return IsAsciiDigit(c) || static_cast<unsigned>((c | 0x20) - 'a') < 6u; }

// Only Text is folded, so Upper must already be in upper case; a lower-case letter in it would
// never match.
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

// An exclusive bound: the longest words have 14 letters. It sizes the buckets by length, so a word
// of 16 or more letters added to the list needs a larger value here, or the constructor would
// index past Buckets_.
constexpr std::size_t LongestWord = 16;

// The words by length and first letter.
class TWordTable {
public:
    // Each word goes into the bucket of its length and first letter, which is computed by
    // subtracting "A", so the words must be in upper case and start with a letter.
    TWordTable() {
        for (std::string_view word : DeclarationWords) {
            Buckets_[word.size()][word.front() - 'A'].push_back(word);
            Lengths_[word.front() - 'A'] |= 1u << word.size();
        }
    }
    // Identifier must not be empty, as its first byte is read. A name starting with "&", "_" or a
    // byte outside the letters gives a letter index of 26 or more and is no word, so "&begin"
    // stays an ordinary name.
    bool Contains(std::string_view Identifier) const {
        if (Identifier.size() >= LongestWord) return false;
        const unsigned letter = UpperCaseTable[static_cast<unsigned char>(Identifier.front())] - 'A';
        // Most identifiers share no length and first letter with any word.
        if (letter >= 26 || !(Lengths_[letter] >> Identifier.size() & 1u)) return false;
        // The lengths are equal within a bucket, so the prefix test is a test for equality.
        // "Index" never gets here, since no word of five letters starts with "I"; "Result" does,
        // and is compared with "RECORD" and its neighbours.
        for (std::string_view word : Buckets_[Identifier.size()][letter])
            if (StartsWithNoCase(Identifier, word)) return true;
        return false;
    }

private:
    std::vector<std::string_view> Buckets_[LongestWord][26];
    std::uint32_t Lengths_[26] = {}; // bit n: some word of n letters starts with the letter
};

// Built on first use and then shared by all tokenizers; it is only read after that.
const TWordTable& WordTable() {
    static const TWordTable table;
    return table;
}

} // namespace

// A leading "&" is not accepted here, although the tokenizer takes it as part of a name.
// Declaration words such as "begin" do pass, as only the bytes are checked.
bool IsOneIdentifier(std::string_view Text) {
    if (Text.empty() || !IsIdentifierStart(static_cast<unsigned char>(Text.front()))) return false;
    for (const char c : Text)
        if (!IsIdentifierPart(static_cast<unsigned char>(c))) return false;
    return true;
}

// Each round either skips blanks or a comment, or scans one token from At_. Returns false at the
// end of the text and leaves Token as it was.
bool TPascalTokenizer::Next(TToken& Token) {
    while (At_ < Text_.size()) {
        const unsigned char c = Text_[At_];
        const std::size_t start = At_;
        TTokenKind kind = tkSymbol;
        // The loops over blanks, comments and names keep their position in a local, which the
        // compiler holds in a register: a member might alias the bytes read.
        if (c <= ' ') {
            std::size_t at = At_ + 1;
            while (at < Text_.size() && static_cast<unsigned char>(Text_[at]) <= ' ') ++at;
            At_ = at;
            continue;
        } else if (c == '{') {
            // Directives take effect inside this call, so conditions and the mode may differ when
            // the loop goes on.
            SkipComment("{", "}");
            continue;
        } else if (c == '(' && Peek(1) == '*') {
            SkipComment("(*", "*)");
            continue;
        } else if (c == '/' && Peek(1) == '/') {
            std::size_t at = At_;
            while (at < Text_.size() && Text_[at] != '\r' && Text_[at] != '\n') ++at;
            At_ = at;
            continue;
        } else if (IsIdentifierStart(c) || (c == '&' && IsIdentifierStart(Peek(1)))) {
            // The "&" stays in the token, so its offset and length cover "&begin" as written.
            std::size_t at = At_ + 1;
            while (at < Text_.size() && IsIdentifierPart(static_cast<unsigned char>(Text_[at]))) ++at;
            At_ = at;
            kind = tkIdentifier;
        } else if (IsDigit(c) || (c == '$' && IsHexDigit(Peek(1))) || (c == '%' && IsDigit(Peek(1))) ||
                   (c == '&' && IsDigit(Peek(1)))) {
            ScanNumber();
            kind = tkNumber;
        } else if (c == '\'' || (c == '#' && (IsDigit(Peek(1)) || Peek(1) == '$'))) {
            ScanString();
            kind = tkString;
        } else {
            // The symbols of two bytes are ":=", "..", "<=", "<>" and ">="; other symbols are
            // taken one byte at a time.
            const char d = Peek(1);
            const bool pair = (c == ':' && d == '=') || (c == '.' && d == '.') || (c == '<' && (d == '=' || d == '>')) ||
                              (c == '>' && d == '=');
            At_ += pair ? 2 : 1;
        }
        // Tokens of an inactive branch are scanned in full before they are dropped. This way a
        // "{$ENDIF}" inside a string constant there does not end the branch.
        if (!Active()) continue;
        // Offsets and lengths are stored in 32 bits, so the text must stay below 4 GiB. Only
        // identifiers are looked up among the declaration words.
        Token = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(At_ - start), kind,
                 kind == tkIdentifier && WordTable().Contains(Text_.substr(start, At_ - start))};
        return true;
    }
    // The text ended inside an inactive branch: the skipped stretch is closed at the end of the
    // text. Dropping the open conditions keeps another call from recording it again.
    if (!Active()) {
        Skipped_.emplace_back(static_cast<std::uint32_t>(SkipStart_), static_cast<std::uint32_t>(Text_.size()));
        Conditions_.clear();
    }
    return false;
}

// Gives 0 past the end. No test in the scanners matches 0, so they can look ahead without checking
// bounds.
unsigned char TPascalTokenizer::Peek(std::size_t Ahead) const {
    return At_ + Ahead < Text_.size() ? static_cast<unsigned char>(Text_[At_ + Ahead]) : 0;
}

// Skips a comment that opens with Open at At_; nests in the Free Pascal modes.
void TPascalTokenizer::SkipComment(std::string_view Open, std::string_view Close) {
    const std::size_t start = At_;
    // The search starts behind the whole opening mark, so the star of "(*)" does not also serve as
    // the start of "*)".
    const std::size_t bodyStart = At_ + Open.size();
    const bool directive = bodyStart < Text_.size() && Text_[bodyStart] == '$';
    // With nesting, "{a {b} c}" is one comment. In Delphi mode it ends at the first "}", and " c}"
    // is read as tokens.
    const bool nests = !DelphiMode_;
    std::size_t at = bodyStart;
    int depth = 1;
    while (at < Text_.size()) {
        // The first byte decides for nearly every byte of a comment, without a compare.
        const char c = Text_[at];
        if (c == Close[0] && Text_.compare(at, Close.size(), Close) == 0) {
            at += Close.size();
            if (--depth == 0) {
                // At_ must be moved before Directive runs, which takes it as the end of a skipped
                // stretch.
                At_ = at;
                // The body lies between the "$" and the closing mark: for "{$IFDEF X}" at offset
                // 0, At_ is 10 and bodyStart 1, so 7 bytes are passed, "IFDEF X".
                if (directive) Directive(Text_.substr(bodyStart + 1, At_ - Close.size() - bodyStart - 1), start);
                return;
            }
        } else if (c == Open[0] && nests && Text_.compare(at, Open.size(), Open) == 0) {
            at += Open.size();
            ++depth;
        } else {
            ++at;
        }
    }
    // A comment that is never closed takes the rest of the text, and a directive in it is not
    // carried out.
    At_ = at;
}

namespace {

std::string_view TrimBlanks(std::string_view Text) {
    while (!Text.empty() && static_cast<unsigned char>(Text.front()) <= ' ') Text.remove_prefix(1);
    while (!Text.empty() && static_cast<unsigned char>(Text.back()) <= ' ') Text.remove_suffix(1);
    return Text;
}

// The leading word of a directive's body: "IFDEF" of "IFDEF MSWINDOWS".
std::string_view DirectiveWord(std::string_view& Body) {
    // Body is moved past the word and the blanks around it, so repeated calls walk through an
    // expression. If something other than a word comes first, the result is empty and Body is only
    // trimmed, so the caller has to step over that byte itself.
    Body = TrimBlanks(Body);
    std::size_t end = 0;
    while (end < Body.size() && (IsAsciiLetter(Body[end]) || IsAsciiDigit(Body[end]) || Body[end] == '_')) ++end;
    const std::string_view word = Body.substr(0, end);
    Body = TrimBlanks(Body.substr(end));
    return word;
}

// What Free Pascal 3.2 defines when it compiles for 64-bit Linux.
constexpr std::string_view TargetSymbols[] = {"FPC", "UNIX", "LINUX", "CPU64", "CPUX86_64", "CPUAMD64",
                                              "ENDIAN_LITTLE", "FPC_HAS_TYPE_EXTENDED", "VER3", "VER3_2"};

bool EqualNoCase(std::string_view A, std::string_view B) {
    return A.size() == B.size() && StartsWithNoCase(A, B);
}

// Names are put into Defines_ and looked up in this form, which makes the symbols independent of
// case.
std::string UpperCased(std::string_view Text) {
    std::string upper(Text);
    for (char& c : upper) c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
    return upper;
}

} // namespace

bool TPascalTokenizer::IsDefined(std::string_view Name) const { return Defines_.count(UpperCased(Name)) != 0; }

// {$IF} expressions: DEFINED(X) and NOT DEFINED(X) joined by AND and OR, left to right; anything
// else (version comparisons, DECLARED) counts as true.
bool TPascalTokenizer::Evaluate(std::string_view Expression) const {
    // An expression without any value counts as true. Expression must not end in blanks, which
    // Directive ensures by trimming it: blanks alone would be trimmed to nothing before the step
    // below removes a byte.
    bool result = true;
    bool joinWithOr = false;
    bool first = true;
    while (!Expression.empty()) {
        std::string_view word = DirectiveWord(Expression);
        if (word.empty()) {
            // Parentheses and comparison signs are passed over byte by byte, so they do not group
            // anything.
            Expression.remove_prefix(1);
            continue;
        }
        bool negate = false;
        if (EqualNoCase(word, "NOT")) {
            negate = true;
            word = DirectiveWord(Expression);
        }
        if (EqualNoCase(word, "AND") || EqualNoCase(word, "OR")) {
            // The operator is kept for the next value. With the target symbols alone,
            // "DEFINED(LINUX) AND NOT DEFINED(FPC)" starts as true, then joins the negated true by
            // AND and ends as false.
            joinWithOr = EqualNoCase(word, "OR");
            continue;
        }
        bool value = true;
        if (EqualNoCase(word, "DEFINED") && !Expression.empty() && Expression.front() == '(') {
            const std::size_t close = Expression.find(')');
            // For "(X)" the closing parenthesis is at 2, so one byte from 1 is the name. Without a
            // closing parenthesis the rest of the expression is the name and the loop ends.
            value = IsDefined(TrimBlanks(Expression.substr(1, close == std::string_view::npos ? close : close - 1)));
            Expression = close == std::string_view::npos ? std::string_view() : Expression.substr(close + 1);
        } else if (EqualNoCase(word, "DECLARED") && !Expression.empty() && Expression.front() == '(') {
            const std::size_t close = Expression.find(')');
            // The name in the parentheses is skipped so that it is not read as a value of its own.
            Expression = close == std::string_view::npos ? std::string_view() : Expression.substr(close + 1);
        }
        if (negate) value = !value;
        // The first value replaces the initial true, as joining it by OR would always give true.
        result = first ? value : joinWithOr ? (result || value) : (result && value);
        first = false;
    }
    return result;
}

void TPascalTokenizer::Directive(std::string_view Body, std::size_t Start) {
    // The target symbols are filled in when a directive needs them, so a text without directives
    // never builds the set.
    if (Defines_.empty())
        for (std::string_view symbol : TargetSymbols) Defines_.emplace(symbol);
    const bool wasActive = Active();
    const std::string_view word = DirectiveWord(Body);
    // Only the first word after the directive's name counts: "IFDEF X some note" tests X.
    const std::string_view argument = TrimBlanks(Body.substr(0, Body.find_first_of(" \t\r\n")));
    if (EqualNoCase(word, "MODE")) {
        // A mode in an inactive branch is ignored. Modes other than those listed turn nesting of
        // comments back on, from the next comment.
        if (Active())
            DelphiMode_ = StartsWithNoCase(argument, "DELPHI") || StartsWithNoCase(argument, "TP") ||
                          StartsWithNoCase(argument, "MACPAS");
    } else if (EqualNoCase(word, "DEFINE")) {
        if (Active() && !argument.empty()) Defines_.insert(UpperCased(argument));
    } else if (EqualNoCase(word, "UNDEF")) {
        if (Active()) Defines_.erase(UpperCased(argument));
    } else if (EqualNoCase(word, "IFDEF") || EqualNoCase(word, "IFNDEF") || EqualNoCase(word, "IF") ||
               EqualNoCase(word, "IFOPT")) {
        // IFOPT keeps this value, so its first branch is always the one chosen.
        bool value = true;
        if (EqualNoCase(word, "IFDEF")) value = IsDefined(argument);
        else if (EqualNoCase(word, "IFNDEF")) value = !IsDefined(argument);
        else if (EqualNoCase(word, "IF")) value = Evaluate(Body);
        const bool outer = Active();
        // A level is pushed even inside an inactive branch, so that its ENDIF closes this level
        // and not the outer one. Active then stays false whatever the condition gives.
        Conditions_.push_back({outer && value, value, outer});
    } else if (EqualNoCase(word, "ELSEIF") && !Conditions_.empty()) {
        TCondition& level = Conditions_.back();
        // Once a branch has been taken the expression is not evaluated, and later branches of the
        // same level stay inactive.
        const bool value = !level.Taken && Evaluate(Body);
        level.Active = level.OuterActive && value;
        level.Taken = level.Taken || value;
    } else if (EqualNoCase(word, "ELSE") && !Conditions_.empty()) {
        TCondition& level = Conditions_.back();
        level.Active = level.OuterActive && !level.Taken;
        // Marks the level as used up, so a further ELSE or ELSEIF in it stays inactive.
        level.Taken = true;
    } else if ((EqualNoCase(word, "ENDIF") || EqualNoCase(word, "IFEND")) && !Conditions_.empty()) {
        Conditions_.pop_back();
    }
    // A skipped stretch runs from the start of the directive that turns the text off to the end of
    // the one that turns it on again, both included. Directives that leave it off in between do
    // not split it.
    if (wasActive && !Active()) SkipStart_ = Start;
    if (!wasActive && Active()) Skipped_.emplace_back(static_cast<std::uint32_t>(SkipStart_), static_cast<std::uint32_t>(At_));
}

// The caller has checked that At_ is at a digit, or at a prefix followed by a fitting digit, so at
// least one byte is taken.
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
    // An "e" belongs to the number only if digits follow, with or without a sign: "2e-5" is one
    // token, while "1end" gives 1 and the word "end".
    if ((Peek(0) | 0x20) == 'e' && (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        // Takes the "e" and the sign or first digit after it; the loop takes the remaining digits.
        At_ += 2;
        while (At_ < Text_.size() && IsDigit(Text_[At_])) ++At_;
    }
}

// A string constant: quoted parts ('' inside stands for a quote) and #nn characters, side by side.
void TPascalTokenizer::ScanString() {
    // Parts are joined as long as they touch, so 'It''s'#13#10 is one token; a blank between parts
    // ends it.
    for (;;) {
        if (Peek(0) == '\'') {
            ++At_;
            for (;;) {
                // An unclosed constant ends before the line break, so it cannot swallow the lines
                // below.
                if (At_ >= Text_.size() || Text_[At_] == '\r' || Text_[At_] == '\n') return;
                if (Text_[At_] == '\'') {
                    ++At_;
                    // A second quote directly after the first is a doubled one: the step below
                    // passes it and the part goes on. In 'a''b' the scan therefore ends at offset
                    // 6, after the last quote.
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
    // Read after the last token, so it is the mode in force at the end of the text.
    out.DelphiMode = tokenizer.DelphiMode();
    return out;
}

// Text must be the text that was tokenized, as a token holds only its place in it, and Word must
// be in upper case. The lengths are compared first, which turns the prefix test into one for
// equality.
bool IsSpelled(std::string_view Text, const TToken& Token, std::string_view Word) {
    return Token.Length == Word.size() && StartsWithNoCase(Text.substr(Token.Offset), Word);
}

} // namespace quorin
