// SPDX-License-Identifier: MIT
#include "app/MemoText.h"

#include <QByteArray>
#include <QStringDecoder>

#include "codegen/Quorin.h"
#include "textutil/StringList.h"

std::string MemoTextToCrLf(const QString& MemoText) {
    const QByteArray Utf8 = MemoText.toUtf8();
    return quorin::ToCrLfLineBreaks(std::string_view(Utf8.constData(), static_cast<std::size_t>(Utf8.size())));
}

QString CrLfToMemoText(std::string_view GeneratedText) {
    return QString::fromUtf8(GeneratedText.data(), static_cast<qsizetype>(GeneratedText.size()));
}

QString GenerateMemoText(std::string_view Source, bool LoadMode, std::uint64_t CodeSize) {
    // UTF-8 takes at least as many bytes as UTF-16 takes characters, so CodeSize characters suffice.
    QString Text(static_cast<qsizetype>(CodeSize), Qt::Uninitialized);
    QChar* End = Text.data();
    // The decoder keeps a character cut between two pieces until the next piece completes it.
    QStringDecoder Decoder(QStringDecoder::Utf8);
    quorin::GenerateParamCodeTo(Source, LoadMode, [&](std::string_view Piece) {
        End = Decoder.appendToBuffer(End, QByteArrayView(Piece.data(), static_cast<qsizetype>(Piece.size())));
    });
    Text.truncate(End - Text.constData());
    return Text;
}
