#include "app/MemoText.h"

#include <QByteArray>
#include <algorithm>

std::string MemoTextToCrLf(const QString& MemoText) {
    const QByteArray Utf8 = MemoText.toUtf8();
    std::string Text;
    Text.reserve(Utf8.size() + std::count(Utf8.begin(), Utf8.end(), '\n'));
    for (const char Ch : Utf8) {
        if (Ch == '\n') Text += '\r';
        Text += Ch;
    }
    return Text;
}

QString CrLfToMemoText(std::string_view GeneratedText) {
    return QString::fromUtf8(GeneratedText.data(), static_cast<qsizetype>(GeneratedText.size()));
}
