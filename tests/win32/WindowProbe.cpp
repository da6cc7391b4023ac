// SPDX-License-Identifier: MIT
// A Windows program the window's tests run beside quorin.exe under wine, to read what X cannot show:
//   quorin-probe layout      each control: name, class, left, top, width, height, caption width,
//                            caption (one line each), then the tab order, the client area's
//                            origin on screen, its size, the frame, the work area,
//                            the window's pixels per inch and each caption's width in the window's font
//   quorin-probe clipboard   the clipboard's text as UTF-8, its line breaks as they are (status 3
//                            when it holds no text)
//   quorin-probe selection NAME   the start and end of the selection in a text box
//   quorin-probe text NAME   a text box's text as UTF-8
//   quorin-probe tooltip     the text of the window's tooltip as it shows now, as UTF-8 (status 3
//                            when none shows)
// Controls are found by their IDs, which are the rows of the form's table.
#include "form/FormLayout.h"
#include "win32/WideText.h"
#include "win32/frmMain.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <string_view>

namespace {

constexpr int FirstControlId = TMain_Frm::FirstControlId;

std::wstring TextOf(HWND Window) {
    const auto Length = static_cast<std::size_t>(SendMessageW(Window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring Text(Length + 1, L'\0');
    Text.resize(static_cast<std::size_t>(
        SendMessageW(Window, WM_GETTEXT, Length + 1, reinterpret_cast<LPARAM>(Text.data()))));
    return Text;
}

std::string NameOf(HWND Control) {
    const int Index = GetDlgCtrlID(Control) - FirstControlId;
    const auto Rows = quorin::form::FormControls();
    return Index >= 0 && Index < static_cast<int>(Rows.size())
               ? std::string(Rows[static_cast<std::size_t>(Index)].Name)
               : "?";
}

HWND Named(HWND Main, std::string_view Name) {
    const auto Rows = quorin::form::FormControls();
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Name == Name) return GetDlgItem(Main, FirstControlId + static_cast<int>(i));
    return nullptr;
}

HWND MainWindow() {
    for (int Try = 0; Try < 100; ++Try) {
        if (const HWND Found = FindWindowW(TMain_Frm::ClassName, nullptr)) return Found;
        Sleep(100);
    }
    return nullptr;
}

int Layout(HWND Main) {
    const UINT Dpi = GetDpiForWindow(Main);
    // Captions measured in the window's font, as the window asks for it.
    const HFONT Font =
        CreateFontW(-MulDiv(quorin::form::FontPixelHeight, static_cast<int>(Dpi), 96), 0, 0, 0, FW_NORMAL,
                    FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    const HDC Dc = GetDC(nullptr);
    SelectObject(Dc, Font);
    for (const quorin::form::TControlRow& Row : quorin::form::FormControls()) {
        const int Index = static_cast<int>(&Row - quorin::form::FormControls().data());
        const HWND Control = GetDlgItem(Main, FirstControlId + Index);
        if (!Control) {
            std::printf("control %s missing\n", std::string(Row.Name).c_str());
            continue;
        }
        RECT Rect{};
        GetWindowRect(Control, &Rect);
        MapWindowPoints(nullptr, Main, reinterpret_cast<POINT*>(&Rect), 2);
        wchar_t Class[64] = {};
        GetClassNameW(Control, Class, 64);
        const std::wstring Text = Row.Kind == quorin::form::ckMemo ? std::wstring() : TextOf(Control);
        SIZE Extent{};
        GetTextExtentPoint32W(Dc, Text.data(), static_cast<int>(Text.size()), &Extent);
        std::printf("control %s %s %ld %ld %ld %ld %ld %s\n", std::string(Row.Name).c_str(),
                    WideToUtf8(Class).c_str(), Rect.left, Rect.top, Rect.right - Rect.left,
                    Rect.bottom - Rect.top, Extent.cx, WideToUtf8(Text).c_str());
        std::printf("design %s %d %d %d %d %u %d %s\n", std::string(Row.Name).c_str(), Row.Rect.Left,
                    Row.Rect.Top, Row.Rect.Width, Row.Rect.Height, Row.Anchors, static_cast<int>(Row.Kind),
                    std::string(Row.Caption).c_str());
    }
    std::printf("tab");
    const HWND First = GetDlgItem(Main, FirstControlId);
    HWND Next = First;
    for (int Count = 0; Count < 20; ++Count) {
        std::printf(" %s", NameOf(Next).c_str());
        Next = GetNextDlgTabItem(Main, Next, FALSE);
        if (!Next || Next == First) break;
    }
    RECT Client{}, Frame{};
    GetClientRect(Main, &Client);
    GetWindowRect(Main, &Frame);
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Main, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    POINT Origin{0, 0};
    ClientToScreen(Main, &Origin);
    std::printf("\norigin %ld %ld", Origin.x, Origin.y);
    std::printf("\nclient %ld %ld\nframe %ld %ld %ld %ld\nwork %ld %ld %ld %ld\ndpi %u\n", Client.right,
                Client.bottom, Frame.left, Frame.top, Frame.right, Frame.bottom, Monitor.rcWork.left,
                Monitor.rcWork.top, Monitor.rcWork.right, Monitor.rcWork.bottom, Dpi);
    std::printf("status %s\n", WideToUtf8(TextOf(Named(Main, "Credit_Lab"))).c_str());
    ReleaseDC(nullptr, Dc);
    DeleteObject(Font);
    return 0;
}

int Clipboard() {
    for (int Try = 0; Try < 20 && !OpenClipboard(nullptr); ++Try)
        Sleep(50);
    const HANDLE Data = GetClipboardData(CF_UNICODETEXT);
    if (!Data) {
        CloseClipboard();
        return 3;
    }
    const auto* Text = static_cast<const wchar_t*>(GlobalLock(Data));
    const std::string Bytes = Text ? WideToUtf8(Text) : std::string();
    GlobalUnlock(Data);
    CloseClipboard();
    std::fwrite(Bytes.data(), 1, Bytes.size(), stdout);
    return 0;
}

// The tooltip window of Main's thread that is on the screen, if any.
HWND ShownTooltip(HWND Main) {
    struct TSearch {
        DWORD Thread;
        HWND Found;
    } Search{GetWindowThreadProcessId(Main, nullptr), nullptr};
    EnumWindows(
        [](HWND Window, LPARAM Data) -> BOOL {
            auto* Search = reinterpret_cast<TSearch*>(Data);
            wchar_t Class[64] = {};
            GetClassNameW(Window, Class, 64);
            if (GetWindowThreadProcessId(Window, nullptr) != Search->Thread || !IsWindowVisible(Window) ||
                std::wstring_view(Class) != TOOLTIPS_CLASSW)
                return TRUE;
            Search->Found = Window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
}

// The packed result of EM_GETSEL: positions up to 65535, enough for the tests' texts.
int Selection(HWND Control) {
    const auto Range = static_cast<DWORD>(SendMessageW(Control, EM_GETSEL, 0, 0));
    std::printf("%u %u\n", LOWORD(Range), HIWORD(Range));
    return 0;
}

} // namespace

int main(int Count, char** Arguments) {
    // Bytes as they are: no LF made CR LF on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::string_view Command = Count > 1 ? Arguments[1] : "";
    if (Command == "clipboard") return Clipboard();
    const HWND Main = MainWindow();
    if (!Main) {
        std::fprintf(stderr, "quorin-probe: no window\n");
        return 1;
    }
    if (Command == "layout") return Layout(Main);
    if (Command == "tooltip") {
        const HWND Tooltip = ShownTooltip(Main);
        if (!Tooltip) return 3;
        const std::string Text = WideToUtf8(TextOf(Tooltip));
        std::fwrite(Text.data(), 1, Text.size(), stdout);
        return 0;
    }
    const HWND Control = Count > 2 ? Named(Main, Arguments[2]) : nullptr;
    if (Command == "selection" && Control) return Selection(Control);
    if (Command == "text" && Control) {
        const std::string Text = WideToUtf8(TextOf(Control));
        std::fwrite(Text.data(), 1, Text.size(), stdout);
        return 0;
    }
    std::fprintf(stderr, "usage: quorin-probe layout | clipboard | selection NAME | text NAME | tooltip\n");
    return 2;
}
