// SPDX-License-Identifier: MIT
// Text crossing between the text boxes and the generator. A text box joins lines with LF and
// holds UTF-16; the generator reads and writes bytes with lines joined by CR LF.
#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <string>
#include <string_view>

// The box's plain text as UTF-8 with every line break written as CR LF.
std::string MemoTextToCrLf(const QString& MemoText);

// UTF-8 text, such as the shared form layer's captions and messages, as a QString.
QString FromUtf8(std::string_view Text);

// The generator's UTF-8 text for a text box; the box takes CR LF as one line break.
QString CrLfToMemoText(std::string_view GeneratedText);

// Hands the UTF-8 text that Write writes in pieces to Append piece by piece, as it is made, in the
// form a text box takes: decoded from UTF-8, and never cut between the CR and the LF of a line
// break, which a text box would take for two.
void DecodeMemoText(const std::function<void(const std::function<void(std::string_view)>&)>& Write,
                    const std::function<void(const QString&)>& Append);

// Appends Piece to Text as a text box gives it back once it holds it: CR LF, a lone CR and a lone
// LF each become one LF.
void AppendAsTyped(QString& Text, QStringView Piece);
