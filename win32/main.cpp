// SPDX-License-Identifier: MIT
// The Windows program's start: the one window, then Windows' message loop until it closes.
#include "win32/frmMain.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show) {
    // The manifest asks for per-monitor awareness; this holds where a manifest's request is not read.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    INITCOMMONCONTROLSEX Controls{sizeof Controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&Controls);
    TMain_Frm Main(Instance);
    ShowWindow(Main.Handle(), Show);
    UpdateWindow(Main.Handle());
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        // The dialog manager moves the focus with Tab and the arrow keys and presses buttons.
        if (Main.TranslateKeys(Message) || IsDialogMessageW(Main.Handle(), &Message)) continue;
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return 0;
}
