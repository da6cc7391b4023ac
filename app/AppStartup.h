// SPDX-License-Identifier: MIT
// The start of the program, shared by main() and the window tests so both see the same start.
#pragma once

#include <memory>

class QApplication;
class TMain_Frm;

// Starts the program anew, once, with the C library's allocator asking the kernel for huge pages,
// unless the environment already says how it should. The text boxes keep a large text in large
// blocks, and on a virtual machine faulting those in 4 KiB at a time costs a quarter of a large
// Generate Code. Returns only when the program was not started anew.
void RestartWithHugePages(char** argv);

// Application-wide settings made before the window exists: name, version, desktop entry and icon.
void SetUpApplication(QApplication& App);

// Creates the main window, centres it on the screen and shows it.
std::unique_ptr<TMain_Frm> ShowMainWindow();
