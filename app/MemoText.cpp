// SPDX-License-Identifier: MIT
#include "app/MemoText.h"

#include <QByteArray>

#include "textutil/StringList.h"

std::string MemoTextToCrLf(const QString& MemoText) {
    const QByteArray Utf8 = MemoText.toUtf8();
    return quorin::ToCrLfLineBreaks(std::string_view(Utf8.constData(), static_cast<std::size_t>(Utf8.size())));
}

QString CrLfToMemoText(std::string_view GeneratedText) {
    return QString::fromUtf8(GeneratedText.data(), static_cast<qsizetype>(GeneratedText.size()));
}
