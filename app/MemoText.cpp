// SPDX-License-Identifier: MIT
#include "app/MemoText.h"

#include <QByteArray>
#include <QStringDecoder>

#include "textutil/StringList.h"

// Converts text between a box's UTF-16 and the generator's UTF-8. Going out, the text is encoded
// first and its line breaks are then rewritten as bytes. Coming in, it is decoded whole or in
// pieces, and a caller can pass each piece both to a box and to AppendAsTyped, which builds the
// text the box will give back.
std::string MemoTextToCrLf(const QString& MemoText) {
    const QByteArray Utf8 = MemoText.toUtf8();
    return quorin::ToCrLfLineBreaks(
        std::string_view(Utf8.constData(), static_cast<std::size_t>(Utf8.size())));
}

QString FromUtf8(std::string_view Text) {
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

QString CrLfToMemoText(std::string_view GeneratedText) {
    return FromUtf8(GeneratedText);
}

void DecodeMemoText(const std::function<void(const std::function<void(std::string_view)>&)>& Write,
                    const std::function<void(const QString&)>& Append) {
    // The decoder keeps a character cut between two pieces until the next piece completes it.
    QStringDecoder Decoder(QStringDecoder::Utf8);
    QString Piece;
    bool HeldCr = false;
    Write([&](std::string_view Bytes) {
        const QByteArrayView Utf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
        Piece.resize(1 + Decoder.requiredSpace(Utf8.size()));
        QChar* const Start = Piece.data();
        if (HeldCr) *Start = QLatin1Char('\r');
        QChar* const End = Decoder.appendToBuffer(Start + HeldCr, Utf8);
        // A CR at the end waits for the next piece: "a\r" then "\nb" reach Append as "a" and
        // "\r\nb". If a call decodes nothing, the held CR stays held.
        HeldCr = End != Start && End[-1] == QLatin1Char('\r');
        Piece.truncate(End - Start - HeldCr);
        Append(Piece);
    });
    if (HeldCr) Append(QStringLiteral("\r"));
}

void AppendAsTyped(QString& Text, QStringView Piece) {
    const qsizetype Old = Text.size();
    Text.resize(Old + Piece.size());
    QChar* const Start = Text.data() + Old;
    QChar* Out = Start;
    for (qsizetype i = 0; i < Piece.size(); ++i) {
        QChar Ch = Piece[i];
        if (Ch == u'\r') {
            // Only a pair within one Piece is joined, so callers must not cut between CR and LF.
            if (i + 1 < Piece.size() && Piece[i + 1] == u'\n') ++i;
            Ch = u'\n';
        }
        *Out++ = Ch;
    }
    Text.truncate(Old + (Out - Start));
}
