// SPDX-License-Identifier: MIT
#include "app/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>

namespace {

// Where events go on: the handler below this one, or Qt's own handling when there is none.
QAccessible::UpdateHandler Below = nullptr;

void SendOn(QAccessibleEvent* Event) {
    if (Below) {
        Below(Event);
        return;
    }
    // Qt's own handling is reached only with no handler installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(Event);
    QAccessible::installUpdateHandler(&SendTextChangesInPieces);
}

// Calls Use(offset, piece) for each piece of Text, never cutting a surrogate pair in two.
template <class TUse> void ForEachPiece(const QString& Text, TUse&& Use) {
    for (qsizetype At = 0; At < Text.size();) {
        qsizetype Length = std::min(AccessibleTextPiece, Text.size() - At);
        if (At + Length < Text.size() && Text[At + Length - 1].isHighSurrogate()) --Length;
        Use(At, Text.mid(At, Length));
        At += Length;
    }
}

} // namespace

// A large change goes on as its removal in pieces at its position, then its insertion in pieces
// one after the other, which leaves assistive technology with the same text.
void SendTextChangesInPieces(QAccessibleEvent* Event) {
    QObject* const Object = Event->object();
    int Position = 0;
    QString Removed, Inserted;
    switch (Event->type()) {
    case QAccessible::TextInserted: {
        const auto* Insert = static_cast<QAccessibleTextInsertEvent*>(Event);
        Position = Insert->changePosition();
        Inserted = Insert->textInserted();
        break;
    }
    case QAccessible::TextRemoved: {
        const auto* Remove = static_cast<QAccessibleTextRemoveEvent*>(Event);
        Position = Remove->changePosition();
        Removed = Remove->textRemoved();
        break;
    }
    case QAccessible::TextUpdated: {
        const auto* Update = static_cast<QAccessibleTextUpdateEvent*>(Event);
        Position = Update->changePosition();
        Removed = Update->textRemoved();
        Inserted = Update->textInserted();
        break;
    }
    default:
        break;
    }
    if (!Object || (Removed.size() <= AccessibleTextPiece && Inserted.size() <= AccessibleTextPiece)) {
        SendOn(Event);
        return;
    }
    ForEachPiece(Removed, [&](qsizetype, const QString& Piece) {
        QAccessibleTextRemoveEvent Remove(Object, Position, Piece);
        SendOn(&Remove);
    });
    ForEachPiece(Inserted, [&](qsizetype At, const QString& Piece) {
        QAccessibleTextInsertEvent Insert(Object, Position + static_cast<int>(At), Piece);
        SendOn(&Insert);
    });
}

namespace {

QAccessibleInterface* MainWindowInterface(const QString& ClassName, QObject* Object) {
    if (ClassName != QLatin1String("TMain_Frm") || !Object || !Object->isWidgetType()) return nullptr;
    // Its name is the window's caption, as for any window.
    return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::Window);
}

} // namespace

void InstallAccessibility() {
    [[maybe_unused]] static const bool FactoryInstalled =
        (QAccessible::installFactory(&MainWindowInterface), true);
    const QAccessible::UpdateHandler Before = QAccessible::installUpdateHandler(&SendTextChangesInPieces);
    if (Before != &SendTextChangesInPieces) Below = Before;
}
