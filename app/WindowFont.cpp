// SPDX-License-Identifier: MIT
#include "app/WindowFont.h"

#include "form/FormLayout.h"

#include <QFontDatabase>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Debian ships no Tahoma of its own; its fonts-wine package has a metric-compatible one in wine's
// data directory, where fontconfig does not look.
void RegisterTahoma() {
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
    const QString Path =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("wine/fonts/tahoma.ttf"));
    if (!Path.isEmpty()) QFontDatabase::addApplicationFont(Path);
}

} // namespace

QFont WindowFont() {
    [[maybe_unused]] static const bool Registered = (RegisterTahoma(), true);
    QFont Font;
    // Without Tahoma, a condensed face keeps the captions inside their fixed-size controls; the
    // default sans face is too wide for them.
    Font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow")});
    Font.setStyleHint(QFont::SansSerif);
    Font.setPixelSize(quorin::form::FontPixelHeight);
    return Font;
}
