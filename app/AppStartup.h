// SPDX-License-Identifier: MIT
// The start of the program, shared by main() and the window tests so both see the same start.
#pragma once

#include <QMargins>
#include <QRect>
#include <memory>

class QApplication;
class TMain_Frm;

// Constructs the application. When Qt finds no usable display (none named, or one that is not
// there or refuses the connection) it would abort; instead the program ends here with one line on
// standard error saying how to start it, and exit status 2. Qt's messages from the start are held
// back until it is known to have succeeded, so that this line stays the only one.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

// Application-wide settings made before the window exists: name, version, desktop entry, icon and
// what assistive technology is told.
void SetUpApplication(QApplication& App);

// The client area of a window that asks for Wanted, in a frame of Frame, on a screen whose free
// area is Available: the frame centred in it and, where it would not fit, as large as fits, its top
// left corner (and so its title bar) inside it.
QRect PlacedClientArea(QSize Wanted, QMargins Frame, QRect Available);

// Creates the main window, centres its frame on the screen and shows it. The window manager's frame
// is known only once the window is shown; the window is placed again then.
std::unique_ptr<TMain_Frm> ShowMainWindow();
