// SPDX-License-Identifier: MIT
#include "app/PascalHighlighter.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <string_view>

#include "pascal/PascalWords.h"

namespace {

// Block states: where a line ends.
enum TLineEnd { leCode = 0, leBraceComment = 1, leParenComment = 2 };

// The reserved words, and the few other words the window colours (the visibility sections,
// absolute, out), from the front end's table of Pascal words.
bool IsKeyword(QStringView Word) {
    // The length travels with the string_view, so the buffer needs no terminator and a word of
    // exactly 32 characters still fits. Longer or non-ASCII words are turned down before the table
    // is asked.
    char ascii[32];
    if (Word.size() > qsizetype(sizeof ascii)) return false;
    for (qsizetype k = 0; k < Word.size(); ++k) {
        if (Word[k].unicode() >= 0x80) return false;
        ascii[k] = static_cast<char>(Word[k].unicode());
    }
    const quorin::TPascalWord word = quorin::FindPascalWord(std::string_view(ascii, Word.size()));
    return quorin::HasUse(word, quorin::wuReserved) || quorin::HasUse(word, quorin::wuColoured);
}

bool IsIdentifierStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool IsIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool IsHexDigit(QChar c) {
    return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
}

QColor Mix(const QColor& A, const QColor& B, double ShareOfB) {
    // Channels are never negative, so adding 0.5 before the cast rounds to the nearest value: from
    // 0 to 255 with a share of 0.45 gives 115.25, hence 115.
    const auto Channel = [ShareOfB](int a, int b) { return static_cast<int>(a + (b - a) * ShareOfB + 0.5); };
    return QColor(Channel(A.red(), B.red()), Channel(A.green(), B.green()), Channel(A.blue(), B.blue()));
}

} // namespace

TPascalHighlighter::TPascalHighlighter(QPlainTextEdit* Memo, THighlightMode Mode)
    : QSyntaxHighlighter(Memo), Mode(Mode) {
    TakeColours(Memo->palette());
    // Palette changes are sent to the box, not to this object, so the filter is what lets the
    // colours follow the theme.
    Memo->installEventFilter(this);
}

QTextCharFormat TPascalHighlighter::RoleFormat(TRole Role, const QPalette& Palette) {
    const QColor Text = Palette.color(QPalette::Text);
    // Hues at a lightness between the text's and mid grey: dark on a light base, light on a dark one.
    const int Lightness = (2 * Text.lightness() + 128) / 3;
    // Black text (lightness 0) gives tints of lightness 42, white text (255) gives 212.
    const auto Tint = [Lightness](int Hue) { return QColor::fromHsl(Hue, 200, Lightness); };
    QTextCharFormat Format;
    switch (Role) {
    case hrComment:
        Format.setForeground(Mix(Text, Palette.color(QPalette::Base), 0.45));
        Format.setFontItalic(true);
        break;
    case hrKeyword:
        Format.setForeground(Tint(225));
        Format.setFontWeight(QFont::Bold);
        break;
    case hrString:
        Format.setForeground(Tint(15));
        break;
    case hrNumber:
        Format.setForeground(Tint(285));
        break;
    case hrIniSection:
        Format.setForeground(Tint(160));
        Format.setFontWeight(QFont::Bold);
        break;
    case hrIniKey:
        Format.setForeground(Tint(225));
        break;
    // The count is no role of its own; asked for it, the function returns a format with nothing
    // set.
    case hrRoleCount:
        break;
    }
    return Format;
}

void TPascalHighlighter::TakeColours(const QPalette& Palette) {
    for (int Role = 0; Role < hrRoleCount; ++Role)
        Formats[Role] = RoleFormat(static_cast<TRole>(Role), Palette);
}

bool TPascalHighlighter::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::PaletteChange) {
        // The cast relies on the filter being installed on a widget only, as the constructor does
        // with Memo.
        TakeColours(static_cast<QWidget*>(Watched)->palette());
        // There is no document while TMemo::FitColouring keeps the colouring off. The formats are
        // renewed all the same, so they are right when it comes back on.
        if (document()) rehighlight();
    }
    return QSyntaxHighlighter::eventFilter(Watched, Event);
}

void TPascalHighlighter::highlightBlock(const QString& Text) {
    const qsizetype Length = Text.size();
    // Qt reports -1 when there is no previous line or it has no state yet; that counts as code.
    const int StartState = std::max(previousBlockState(), 0);
    // The INI sketch is the brace comment that the generated code opens with: its sections and keys.
    if (Mode == hmGeneratedCode && StartState == leBraceComment) {
        const QStringView Line = QStringView(Text).trimmed();
        // A blank line has no first character to find, but it has no '=' either, so Indent is not
        // used for it.
        const qsizetype Indent = Text.indexOf(Line.isEmpty() ? QChar() : Line.front());
        if (Line.startsWith(QLatin1Char('[')) && Line.endsWith(QLatin1Char(']'))) {
            setFormat(0, static_cast<int>(Length), Formats[hrIniSection]);
            // Returning early skips the state set at the end of the scan, so it is set here; the
            // next line needs it to know that the comment is still open.
            setCurrentBlockState(leBraceComment);
            return;
        }
        if (const qsizetype Equals = Text.indexOf(QLatin1Char('='));
            Equals > 0 && !Line.contains(QLatin1Char('}'))) {
            // In "  Name=5" Indent is 2 and Equals is 6, so the four letters take the key format
            // and "=5" the comment format. A line with a closing brace is left to the scan below,
            // which ends the comment there.
            setFormat(static_cast<int>(Indent), static_cast<int>(Equals - Indent), Formats[hrIniKey]);
            setFormat(static_cast<int>(Equals), static_cast<int>(Length - Equals), Formats[hrComment]);
            setCurrentBlockState(leBraceComment);
            return;
        }
    }

    int State = StartState;
    qsizetype i = 0;
    // Where the open comment's closing mark is looked for: after its opening mark on this line.
    qsizetype CommentStart = 0, SearchFrom = 0;
    // The second condition lets a comment be handled even with no characters left, as on an empty
    // line. The loop still ends, because a comment without a closing mark breaks out.
    while (i < Length || State != leCode) {
        if (State != leCode) {
            const bool Brace = State == leBraceComment;
            // SearchFrom lies past the opening mark, so the star of "(*)" does not serve for both
            // marks. For a comment carried over from the line before, it is 0.
            const qsizetype Close = Brace ? Text.indexOf(QLatin1Char('}'), SearchFrom)
                                          : Text.indexOf(QLatin1String("*)"), SearchFrom);
            const qsizetype End = Close < 0 ? Length : Close + (Brace ? 1 : 2);
            setFormat(static_cast<int>(CommentStart), static_cast<int>(End - CommentStart),
                      Formats[hrComment]);
            // State is left as it is, which carries the open comment into the next line.
            if (Close < 0) break;
            State = leCode;
            i = End;
            continue;
        }
        const QChar c = Text[i];
        // At the end of the line Next is a null character, which matches none of the two-character
        // marks below.
        const QChar Next = i + 1 < Length ? Text[i + 1] : QChar();
        if (c == QLatin1Char('{') || (c == QLatin1Char('(') && Next == QLatin1Char('*'))) {
            State = c == QLatin1Char('{') ? leBraceComment : leParenComment;
            CommentStart = i;
            SearchFrom = i + (State == leBraceComment ? 1 : 2);
        } else if (c == QLatin1Char('/') && Next == QLatin1Char('/')) {
            // State is still leCode here, so this comment ends with its line.
            setFormat(static_cast<int>(i), static_cast<int>(Length - i), Formats[hrComment]);
            break;
        } else if (c == QLatin1Char('\'')) {
            // A string ends at the next quote that is not doubled, or at the end of the line.
            qsizetype End = i + 1;
            while (End < Length) {
                if (Text[End] == QLatin1Char('\'')) {
                    if (End + 1 < Length && Text[End + 1] == QLatin1Char('\'')) {
                        // A doubled quote is stepped over as a pair: in 'it''s' the scan goes from
                        // index 3 to 5 and stops after the quote at 6. Since strings are taken
                        // whole, a brace or slashes inside one open no comment.
                        End += 2;
                        continue;
                    }
                    ++End;
                    break;
                }
                ++End;
            }
            setFormat(static_cast<int>(i), static_cast<int>(End - i), Formats[hrString]);
            i = End;
        } else if (c.isDigit() || (c == QLatin1Char('$') && IsHexDigit(Next)) ||
                   (c == QLatin1Char('#') && (Next.isDigit() || Next == QLatin1Char('$')))) {
            // Decimal and hexadecimal numbers; #13 and #$0D are characters, coloured as strings.
            qsizetype End = i + 1;
            // The dollar sign is accepted here so that "#$0D" stays one run. "#13#10" makes two,
            // as the second '#' ends the first.
            while (End < Length &&
                   (IsHexDigit(Text[End]) || Text[End] == QLatin1Char('.') || Text[End] == QLatin1Char('$')))
                ++End;
            setFormat(static_cast<int>(i), static_cast<int>(End - i),
                      Formats[c == QLatin1Char('#') ? hrString : hrNumber]);
            i = End;
        } else if (IsIdentifierStart(c)) {
            // The whole identifier is taken before the lookup, so neither the "end" in "Append"
            // nor the digit in "Label1" is coloured on its own.
            qsizetype End = i + 1;
            while (End < Length && IsIdentifierPart(Text[End]))
                ++End;
            if (IsKeyword(QStringView(Text).mid(i, End - i)))
                setFormat(static_cast<int>(i), static_cast<int>(End - i), Formats[hrKeyword]);
            i = End;
        } else {
            // Everything else, such as operators, blanks and a '$' with no hexadecimal digit after
            // it, keeps the box's plain format.
            ++i;
        }
    }
    // A comment still open goes on in the next line.
    setCurrentBlockState(State);
}
