// SPDX-License-Identifier: MIT
// What assistive technology learns of the window: its role, and text changes of any size.
#pragma once

#include <QtGlobal>

class QAccessibleEvent;

// A text change of more characters than this reaches assistive technology as several changes, each
// at most this long. Qt tells of a paste or a new output in one event holding the whole text, which
// a screen reader's bridge would send on as one message of megabytes.
constexpr qsizetype AccessibleTextPiece = 64 * 1024;

// Gives the main window the role of a window (Qt gives a plain widget that of a client area) and
// cuts large text changes into pieces. Text changes then go on, in order, to the update handler
// that was installed before this call, or to Qt's own handling. May be called again, for example
// after another update handler was installed; it is then installed once more above that one.
void InstallAccessibility();

// The update handler InstallAccessibility installs: hands Event on, a large text change in pieces.
void SendTextChangesInPieces(QAccessibleEvent* Event);
