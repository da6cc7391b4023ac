// SPDX-License-Identifier: MIT
// Syntax colouring for a text box: Object Pascal (comments, reserved words, strings, numbers) and,
// in the generated code, the sections and keys of the INI sketch. The colours come from the box's
// palette and follow it when the theme changes.
#pragma once

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class QPlainTextEdit;

class TPascalHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    enum THighlightMode {
        hmDeclarations,  // the pasted record declarations
        hmGeneratedCode, // the generated procedure, whose first brace comment is the INI sketch
    };

    // Colours Memo's document; Memo's palette gives the colours.
    TPascalHighlighter(QPlainTextEdit* Memo, THighlightMode Mode);

    enum TRole { hrComment, hrKeyword, hrString, hrNumber, hrIniSection, hrIniKey, hrRoleCount };

    // The format used for Role under Palette, for tests and for a box's own use.
    static QTextCharFormat RoleFormat(TRole Role, const QPalette& Palette);

protected:
    void highlightBlock(const QString& Text) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void TakeColours(const QPalette& Palette);

    THighlightMode Mode;
    QTextCharFormat Formats[hrRoleCount];
};
