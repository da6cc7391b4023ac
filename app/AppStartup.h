// SPDX-License-Identifier: MIT
// The start of the program, shared by main() and the window tests so both see the same start.
#pragma once

#include <memory>

class QApplication;
class TMain_Frm;

// Application-wide settings made before the window exists: name, version, desktop entry and icon.
void SetUpApplication(QApplication& App);

// Creates the main window, centres it on the screen and shows it.
std::unique_ptr<TMain_Frm> ShowMainWindow();
