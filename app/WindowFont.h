// SPDX-License-Identifier: MIT
// The window's font: Tahoma at 12 pixels (9 points at 96 dpi), the size the pixel layout is drawn for.
#pragma once

#include <QFont>

// Registers a Tahoma from the system's data directories for this process on the first call.
QFont WindowFont();
