// SPDX-License-Identifier: MIT
#include "win32/frmMain.h"

#include "form/FormLayout.h"
#include "form/StatusLine.h"
#include "win32/WideText.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <new>

namespace form = quorin::form;

namespace {

// Runs the main window on the Win32 API: it builds the controls from the form's table, lays them
// out, and passes clicks and keys to the functions in form. Messages reach Handle through
// WindowProc, while MemoProc sees those of the two text boxes first. Generating reads the input
// box, and ShowOutput then fills the output box before it sets marks and status. That order
// matters, because an EN_CHANGE from either box clears both. A box's marks, line starts and text
// copy belong together and hold for the text they were made from.
enum TMenuCommand { mcUndo = 1, mcRedo, mcCut, mcCopy, mcPaste, mcDelete, mcSelectAll, mcCorrectedCode };

// The order the controls are made in, which is Windows' tab order for the tab stops; each caption
// comes just before its box, so that a screen reader names the box by it.
constexpr std::string_view CreationOrder[] = {
    "Label1",      "Source_Memo", "Label2",    "Dest_Memo",   "LoadFromIni_Rbtn", "SaveToIni_RBtn",
    "CodeGen_Btn", "Copy_Btn",    "Paste_Btn", "Example_Btn", "Credit_Lab"};

// The row of a control in the form's table, or -1 for an unknown name. The same number is the
// control's id less FirstControlId, which is how Control and LayOut find its window.
int RowIndex(std::string_view Name) {
    const auto Rows = form::FormControls();
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].Name == Name) return static_cast<int>(i);
    return -1;
}

// A message box that tells of an error, under the program's name.
void ShowError(HWND Window, std::string_view Text) {
    // Both temporary strings live until MessageBoxW returns, so the c_str pointers stay valid
    // while the box is open.
    MessageBoxW(Window, Utf8ToWide(Text).c_str(), Utf8ToWide(form::ApplicationTitle).c_str(),
                MB_ICONERROR | MB_OK);
}

// The box's text; WithCrLf gives lines ended by CR LF, else by CR as the box counts positions.
std::wstring MemoText(HWND Memo, bool WithCrLf) {
    // Asks for the exact count of UTF-16 units. The line-break flag must agree with the one given
    // to EM_GETTEXTEX below, or the buffer would be sized for a different form of the text.
    GETTEXTLENGTHEX Length{
        static_cast<DWORD>((WithCrLf ? GTL_USECRLF : GTL_DEFAULT) | GTL_NUMCHARS | GTL_PRECISE), 1200};
    const auto Chars = static_cast<std::size_t>(
        SendMessageW(Memo, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&Length), 0));
    std::wstring Text(Chars + 1, L'\0');
    GETTEXTEX Get{};
    // A size in bytes that includes the terminating zero: 10 units give 22.
    Get.cb = static_cast<DWORD>((Chars + 1) * sizeof(wchar_t));
    Get.flags = WithCrLf ? GT_USECRLF : GT_DEFAULT;
    Get.codepage = 1200;
    const auto Got = static_cast<std::size_t>(SendMessageW(Memo, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&Get),
                                                           reinterpret_cast<LPARAM>(Text.data())));
    // The returned count leaves out the terminating zero, so this cuts off the extra unit reserved
    // for it.
    Text.resize(std::min(Got, Chars));
    return Text;
}

// Replaces the box's whole text; Undoable keeps it one step that Ctrl+Z takes back.
void SetMemoText(HWND Memo, const std::wstring& Text, bool Undoable) {
    // ST_DEFAULT empties the undo history, while ST_KEEPUNDO leaves it in place.
    SETTEXTEX Set{static_cast<DWORD>(Undoable ? ST_KEEPUNDO : ST_DEFAULT), 1200};
    SendMessageW(Memo, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&Set), reinterpret_cast<LPARAM>(Text.c_str()));
}

// Counts a line break as one unit, as the box stores it. The result is weighed against
// form::UndoableLimit and sizes no buffer, so it does without GTL_PRECISE.
std::uint64_t MemoLength(HWND Memo) {
    GETTEXTLENGTHEX Length{GTL_NUMCHARS, 1200};
    return static_cast<std::uint64_t>(
        SendMessageW(Memo, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&Length), 0));
}

// Shows the wait cursor for the length of a scope. The destructor puts the former cursor back,
// also when an exception leaves the scope; copying is deleted because a copy would restore it a
// second time.
class TWaitCursor {
public:
    TWaitCursor() : Old(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~TWaitCursor() { SetCursor(Old); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
    HCURSOR Old;
};

// A note leaves the switch and gets the system's grey text colour, which follows the user's colour
// settings.
COLORREF MarkColour(quorin::TSeverity Severity) {
    switch (Severity) {
    case quorin::svError:
        return RGB(0xe0, 0x1b, 0x24);
    case quorin::svWarning:
        return RGB(0xe5, 0xa5, 0x0a);
    case quorin::svNote:
        break;
    }
    return GetSysColor(COLOR_GRAYTEXT);
}

} // namespace

// Creates the window first at a default place, because its DPI can be asked for only once it
// exists. Controls, font and layout follow, and the window gets its real size last.
TMain_Frm::TMain_Frm(HINSTANCE Instance) {
    // Version 4.1 of the rich edit control: plain text of any size, and positions of characters on
    // screen for the marks.
    LoadLibraryW(L"Msftedit.dll");
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.style = CS_HREDRAW | CS_VREDRAW;
    Class.lpfnWndProc = WindowProc;
    Class.hInstance = Instance;
    Class.hIcon = LoadIconW(Instance, MAKEINTRESOURCEW(1));
    Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    Class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Class.lpszClassName = ClassName;
    RegisterClassExW(&Class);
    // The window clips its children: controls are repainted whole after a resize.
    constexpr DWORD Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // Passing this along lets WindowProc set the member Window while the call is still running;
    // the lines below depend on it.
    CreateWindowExW(0, ClassName, Utf8ToWide(form::FormCaption).c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance, this);
    Dpi = GetDpiForWindow(Window);
    CreateControls();
    // Makes the font and lays the controls out, so they must exist by now.
    UseDpi(Dpi);

    // The form's client size at this screen's pixels per inch, centred on its work area; the title
    // bar stays on screen however small the screen.
    RECT Frame{0, 0, Scale(form::ClientWidth), Scale(form::ClientHeight)};
    // Adds the borders and title bar around the client area. Left and top may turn negative, so
    // only differences are used below.
    AdjustWindowRectExForDpi(&Frame, Style, FALSE, 0, Dpi);
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &Monitor);
    const RECT& Work = Monitor.rcWork;
    const int Width = Frame.right - Frame.left, Height = Frame.bottom - Frame.top;
    const int Left = Work.left + (Work.right - Work.left - Width) / 2;
    // With a work area 700 high and a frame 900 high, centring alone would start 100 above the
    // area; the max puts the title bar at its top edge.
    const int Top = std::max<int>(Work.top, Work.top + (Work.bottom - Work.top - Height) / 2);
    SetWindowPos(Window, nullptr, Left, Top, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Window is null if the window has already gone, since WM_NCDESTROY clears it. The font is deleted
// after the controls that draw with it.
TMain_Frm::~TMain_Frm() {
    if (Window) DestroyWindow(Window);
    if (Font) DeleteObject(Font);
}

// Makes the controls with empty rectangles, which LayOut fills in later, and ids that follow the
// table's rows. The text boxes also get their settings, their subclass and a tooltip.
void TMain_Frm::CreateControls() {
    const HINSTANCE Instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(Window, GWLP_HINSTANCE));
    for (const std::string_view Name : CreationOrder) {
        const int Index = RowIndex(Name);
        // Each name in CreationOrder must also be in the form's table, since the index is used as
        // it comes.
        const form::TControlRow& Row = form::FormControls()[static_cast<std::size_t>(Index)];
        DWORD Style = WS_CHILD | WS_VISIBLE;
        DWORD ExStyle = 0;
        const wchar_t* Class = L"STATIC";
        switch (Row.Kind) {
        case form::ckLabel:
            Style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_ENDELLIPSIS;
            break;
        case form::ckButton:
            Class = L"BUTTON";
            Style |= BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP;
            break;
        case form::ckRadioButton:
            Class = L"BUTTON";
            // The two radio buttons are one group; the first starts it.
            Style |= BS_AUTORADIOBUTTON | WS_TABSTOP | (Name == "LoadFromIni_Rbtn" ? WS_GROUP : 0);
            break;
        case form::ckMemo:
            // This window class exists once Msftedit.dll is loaded, which the constructor does
            // first.
            Class = MSFTEDIT_CLASS;
            Style |= WS_TABSTOP | WS_GROUP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL |
                     ES_NOHIDESEL;
            ExStyle = WS_EX_CLIENTEDGE;
            break;
        case form::ckControlKindCount:
            break;
        }
        const HWND Handle = CreateWindowExW(
            ExStyle, Class, Utf8ToWide(Row.Caption).c_str(), Style, 0, 0, 0, 0, Window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(FirstControlId + Index)), Instance, nullptr);
        if (Row.Kind == form::ckMemo) {
            // Plain text only, whatever is pasted or dropped, with undo of many steps.
            SendMessageW(Handle, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO | TM_MULTICODEPAGE, 0);
            // Without this the box would stop taking typed or pasted text at its much smaller
            // default limit.
            SendMessageW(Handle, EM_EXLIMITTEXT, 0, 0x7ffffffe);
            // Lines wrap at the box's width on screen only.
            SendMessageW(Handle, EM_SETTARGETDEVICE, 0, 0);
            // The box reports changes only if this mask asks for them, and Handle needs EN_CHANGE
            // to drop stale marks.
            SendMessageW(Handle, EM_SETEVENTMASK, 0, ENM_CHANGE);
            // Boxes[0] is the input and Boxes[1] the output, here and in the other methods.
            TBox& Box = Boxes[Name == "Source_Memo" ? 0 : 1];
            Box.Handle = Handle;
            // MemoProc gets this as its last argument. The id 1 must match the one given to
            // RemoveWindowSubclass.
            SetWindowSubclass(Handle, MemoProc, 1, reinterpret_cast<DWORD_PTR>(this));
        }
    }
    SendMessageW(Control("LoadFromIni_Rbtn"), BM_SETCHECK, BST_CHECKED, 0);
    // LayOut measures Credit_Lab by Status and not by its caption, so this must be set before
    // UseDpi lays the controls out.
    Status = std::string(form::CreditText);

    Tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, Window, nullptr, Instance, nullptr);
    for (const TBox& Box : Boxes) {
        TOOLINFOW Tool{};
        Tool.cbSize = sizeof Tool;
        // With TTF_IDISHWND the tool's id is the box's handle, which Handle turns back into a TBox
        // when the tooltip asks for its text.
        Tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        Tool.hwnd = Window;
        Tool.uId = reinterpret_cast<UINT_PTR>(Box.Handle);
        // Makes the tooltip ask by TTN_GETDISPINFOW instead of holding a fixed text, so the tip
        // can follow the mark under the mouse.
        Tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(Tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&Tool));
    }
}

HWND TMain_Frm::Control(std::string_view Name) const {
    return GetDlgItem(Window, FirstControlId + RowIndex(Name));
}

// A fresh window DC holds the system font, so the controls' font must be selected before
// measuring. The old one goes back before the DC is released.
int TMain_Frm::TextWidth(std::wstring_view Text) const {
    const HDC Dc = GetDC(Window);
    const HGDIOBJ Old = SelectObject(Dc, Font);
    SIZE Size{};
    GetTextExtentPoint32W(Dc, Text.data(), static_cast<int>(Text.size()), &Size);
    SelectObject(Dc, Old);
    ReleaseDC(Window, Dc);
    return Size.cx;
}

// Makes a font for the new resolution, hands it to each child window and then deletes the old one;
// deleting it sooner would leave controls holding a dead font. LayOut comes last because it
// measures captions with the new font.
void TMain_Frm::UseDpi(UINT NewDpi) {
    Dpi = NewDpi;
    const HFONT Old = Font;
    // Tahoma, 12 pixels high at 96 pixels per inch (9 points), in every control.
    Font = CreateFontW(-Scale(form::FontPixelHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS,
                       Utf8ToWide(form::FontFamily).c_str());
    for (HWND Child = GetWindow(Window, GW_CHILD); Child; Child = GetWindow(Child, GW_HWNDNEXT))
        SendMessageW(Child, WM_SETFONT, reinterpret_cast<WPARAM>(Font), TRUE);
    if (Old) DeleteObject(Old);
    SendMessageW(Tooltip, TTM_SETMAXTIPWIDTH, 0, Scale(600));
    LayOut();
}

// For each control, scales the design rectangle, widens it if the caption needs more, fits it to
// the current client size and moves the window. Each run starts from the table and not from the
// present places, so rounding does not add up over many resizes.
void TMain_Frm::LayOut() {
    RECT Client{};
    GetClientRect(Window, &Client);
    const auto Rows = form::FormControls();
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const form::TControlRow& Row = Rows[i];
        form::TRect Rect = form::ScaledRect(Row.Rect, static_cast<int>(Dpi));
        // A caption wider in this font than the layout assumes grows its control, as in the Qt
        // window: labels and radio buttons to the right, a button to the left, keeping its right edge.
        const std::wstring Caption = Row.Name == "Credit_Lab" ? Utf8ToWide(Status) : Utf8ToWide(Row.Caption);
        switch (Row.Kind) {
        case form::ckLabel:
            // A few pixels to spare: the label draws with DrawText, which may cut a text it measures the
            // same.
            Rect.Width = std::max(Rect.Width, TextWidth(Caption) + Scale(4));
            // A long status text may use the client width less the left margin on both sides, but
            // keeps at least the design width. With Left 10 and a client 500 wide, the limit is
            // 480 unless the design width is larger.
            if (Row.Name == "Credit_Lab")
                Rect.Width =
                    std::min(Rect.Width, std::max<int>(Scale(Row.Rect.Width), Client.right - 2 * Rect.Left));
            break;
        case form::ckRadioButton:
            // The width of a menu check mark stands in for the radio circle, followed by a gap and
            // the caption.
            Rect.Width = std::max(Rect.Width, GetSystemMetricsForDpi(SM_CXMENUCHECK, Dpi) + Scale(5) +
                                                  TextWidth(Caption));
            break;
        case form::ckButton:
            if (const int Needed = TextWidth(Caption) + Scale(12); Needed > Rect.Width) {
                // Left must change before Width, as Right() depends on both: with Left 100, Width
                // 80 and Needed 95, Left becomes 85 and the right edge stays at 180.
                Rect.Left = Rect.Right() - Needed;
                Rect.Width = Needed;
            }
            break;
        default:
            break;
        }
        const form::TRect Placed = form::AnchoredRect(Rect, Row.Anchors, Scale(form::ClientWidth),
                                                      Scale(form::ClientHeight), Client.right, Client.bottom);
        SetWindowPos(GetDlgItem(Window, FirstControlId + static_cast<int>(i)), nullptr, Placed.Left,
                     Placed.Top, Placed.Width, Placed.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Returns true when it has used the key up. A negative GetKeyState means that the key is down;
// requiring Alt to be up leaves out AltGr, which Windows reports as Ctrl with Alt.
bool TMain_Frm::TranslateKeys(const MSG& Message) {
    if (Message.message != WM_KEYDOWN || Message.wParam != VK_RETURN || GetKeyState(VK_CONTROL) >= 0 ||
        GetKeyState(VK_MENU) < 0 || (Message.hwnd != Window && !IsChild(Window, Message.hwnd)))
        return false;
    // Ctrl+Return generates from anywhere in the window; with Shift, the corrected code.
    if (GetKeyState(VK_SHIFT) < 0)
        CorrectedCode_ActClick();
    else
        CodeGen_BtnClick();
    return true;
}

namespace {

// Runs Work, reporting what it throws: an exception must not cross Windows' message loop. The
// input stays as it is, and the output box keeps its text.
void Generating(HWND Window, const std::function<void()>& Work) {
    const TWaitCursor Busy;
    try {
        Work();
    } catch (const std::bad_alloc&) {
        // This handler must stand before the next one: bad_alloc derives from std::exception,
        // which would catch it and show its bare what() text.
        ShowError(Window, form::NotEnoughMemoryText);
    } catch (const std::exception& Error) {
        ShowError(Window, Error.what());
    }
}

} // namespace

// Reads the input as UTF-8 with CR LF breaks. One radio button is enough to tell the mode, since
// the two exclude each other. What the generator returns goes to ShowOutput.
void TMain_Frm::CodeGen_BtnClick() {
    Generating(Window, [this] {
        const std::string Source = WideToUtf8(MemoText(Boxes[0].Handle, true));
        const bool LoadMode = SendMessageW(Control("LoadFromIni_Rbtn"), BM_GETCHECK, 0, 0) == BST_CHECKED;
        ShowOutput(form::CodeGenClick(Source, LoadMode));
    });
}

// Takes the same path as CodeGen_BtnClick with another generator function; Ctrl+Shift+Return and
// the context menu lead here.
void TMain_Frm::CorrectedCode_ActClick() {
    Generating(Window, [this] {
        const std::string Source = WideToUtf8(MemoText(Boxes[0].Handle, true));
        const bool LoadMode = SendMessageW(Control("LoadFromIni_Rbtn"), BM_GETCHECK, 0, 0) == BST_CHECKED;
        ShowOutput(form::CorrectedCodeClick(Source, LoadMode));
    });
}

// A refusal is shown before anything is touched, so the old output and its marks stay. Otherwise
// marks and status are set after the new text, because the EN_CHANGE it raises clears them.
void TMain_Frm::ShowOutput(const form::TOutput& Output) {
    if (!Output.Refusal.empty()) {
        ShowError(Window, Output.Refusal);
        return;
    }
    std::string Code;
    Code.reserve(static_cast<std::size_t>(Output.Size));
    Output.Write([&Code](std::string_view Piece) { Code += Piece; });
    const std::wstring Text = Utf8ToWide(Code);
    // Gives the buffer back, which clear() would not, before the box makes its own copy of the
    // text; this lowers the memory needed at the peak.
    Code = std::string();
    ClearMarks();
    // Old and new text are weighed together, since an undoable change has to keep the old one
    // while the box holds the new one.
    const bool Undoable = MemoLength(Boxes[1].Handle) + Text.size() <= form::UndoableLimit;
    SetMemoText(Boxes[1].Handle, Text, Undoable);
    SendMessageW(Boxes[1].Handle, EM_SETSEL, 0, 0);
    // ShowMarks reads the text back from the box to find the line starts, so both boxes must hold
    // their final text here.
    ShowMarks(Boxes[0], Output.Marks.Source);
    ShowMarks(Boxes[1], Output.Marks.Output);
    ShowStatus(Output.Status);
}

// Selects the whole output and puts its text on the clipboard itself instead of sending WM_COPY.
void TMain_Frm::Copy_BtnClick() {
    const TWaitCursor Busy;
    SendMessageW(Boxes[1].Handle, EM_SETSEL, 0, -1);
    // The clipboard gets plain text only, the text as it stands in the box, lines ended by CR LF.
    const std::wstring Text = MemoText(Boxes[1].Handle, true);
    // The text is read before the clipboard is opened, so running out of memory there cannot leave
    // it open. If another program holds it, its contents stay as they are.
    if (!OpenClipboard(Window)) return;
    EmptyClipboard();
    if (const HGLOBAL Memory = GlobalAlloc(GMEM_MOVEABLE, (Text.size() + 1) * sizeof(wchar_t))) {
        if (auto* Copy = static_cast<wchar_t*>(GlobalLock(Memory))) {
            std::copy(Text.c_str(), Text.c_str() + Text.size() + 1, Copy);
            GlobalUnlock(Memory);
            // After a successful call the system owns the memory and it must not be freed here; a
            // failed call leaves it with this method.
            if (!SetClipboardData(CF_UNICODETEXT, Memory)) GlobalFree(Memory);
        } else {
            GlobalFree(Memory);
        }
    }
    CloseClipboard();
}

void TMain_Frm::PasteInto(HWND Memo) {
    // With nothing on the clipboard, or no text, Paste does nothing; the box takes plain text only.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return;
    const TWaitCursor Busy;
    SendMessageW(Memo, WM_PASTE, 0, 0);
}

void TMain_Frm::Paste_BtnClick() {
    PasteInto(Boxes[0].Handle);
}

void TMain_Frm::Example_BtnClick() {
    // Undoable, so Ctrl+Z brings back the input that the example replaces.
    SetMemoText(Boxes[0].Handle, Utf8ToWide(form::ExampleText), true);
}

void TMain_Frm::ShowStatus(std::string_view NewStatus) {
    // EN_CHANGE leads here at each keystroke, so an unchanged text must not cost a layout and a
    // repaint.
    if (Status == NewStatus) return;
    Status = std::string(NewStatus);
    // Sized for the new text first: a label drawn at its old width keeps that drawing where it grows.
    LayOut();
    const HWND Label = Control("Credit_Lab");
    SetWindowTextW(Label, Utf8ToWide(Status).c_str());
    InvalidateRect(Label, nullptr, TRUE);
}

// Takes over the marks and builds the line table that drawing, tips and stepping use. The text is
// read with single CR breaks, so that its indices equal the box's character positions.
void TMain_Frm::ShowMarks(TBox& Box, std::vector<form::TMark> Marks) {
    Box.Marks = std::move(Marks);
    Box.LineStarts.clear();
    Box.Tip.clear();
    if (Box.Marks.empty()) return;
    Box.Text = MemoText(Box.Handle, false);
    Box.LineStarts.push_back(0);
    for (std::size_t i = 0; i < Box.Text.size(); ++i)
        if (Box.Text[i] == L'\r') Box.LineStarts.push_back(static_cast<int>(i + 1));
    Box.LineStarts.push_back(static_cast<int>(Box.Text.size() + 1));
    InvalidateRect(Box.Handle, nullptr, FALSE);
}

// Boxes without marks are skipped, which spares them a repaint while the user types. The others
// are redrawn with their background erased, as the box knows nothing of the underlines drawn over
// it.
void TMain_Frm::ClearMarks() {
    for (TBox& Box : Boxes) {
        if (Box.Marks.empty()) continue;
        Box.Marks.clear();
        Box.LineStarts.clear();
        Box.Text.clear();
        Box.Tip.clear();
        InvalidateRect(Box.Handle, nullptr, TRUE);
    }
}

// The line without its break, or an empty view for a number out of range; the closing entry of
// LineStarts is not a line. The view points into Box.Text, so it must not be kept past the next
// ShowMarks or ClearMarks. The cast works because wchar_t has 16 bits on Windows.
std::u16string_view TMain_Frm::LineText(const TBox& Box, int Line) {
    if (Line < 0 || Line + 1 >= static_cast<int>(Box.LineStarts.size())) return {};
    const int Start = Box.LineStarts[static_cast<std::size_t>(Line)];
    const int End = Box.LineStarts[static_cast<std::size_t>(Line) + 1] - 1;
    return {reinterpret_cast<const char16_t*>(Box.Text.data()) + Start,
            static_cast<std::size_t>(End - Start)};
}

int TMain_Frm::LineOf(const TBox& Box, int Position) {
    const auto After = std::upper_bound(Box.LineStarts.begin(), Box.LineStarts.end(), Position);
    return static_cast<int>(After - Box.LineStarts.begin()) - 1;
}

// Underlines the marks of the lines on screen, over what the box has drawn: a wavy line for errors
// and warnings, a dotted one for notes, the most severe drawn last.
void TMain_Frm::DrawMarks(const TBox& Box, HDC Dc) const {
    if (Box.Marks.empty()) return;
    RECT Client{};
    GetClientRect(Box.Handle, &Client);
    POINTL TopLeft{0, 0}, BottomRight{Client.right - 1, Client.bottom - 1};
    // The characters nearest two opposite corners bound the lines in view, so marks elsewhere in a
    // long text cost no drawing.
    const int First = LineOf(Box, static_cast<int>(SendMessageW(Box.Handle, EM_CHARFROMPOS, 0,
                                                                reinterpret_cast<LPARAM>(&TopLeft))));
    const int Last = LineOf(Box, static_cast<int>(SendMessageW(Box.Handle, EM_CHARFROMPOS, 0,
                                                               reinterpret_cast<LPARAM>(&BottomRight))));
    // The font's height is needed below because EM_POSFROMCHAR gives the top of a character, while
    // the line belongs under it.
    const HGDIOBJ OldFont = SelectObject(Dc, Font);
    TEXTMETRICW Metrics{};
    GetTextMetricsW(Dc, &Metrics);
    SelectObject(Dc, OldFont);
    const std::span<const form::TMark> Shown = form::MarksOfLines(Box.Marks, First, Last);
    const int Step = std::max(2, Scale(2));
    // Goes from back to front, so that marks earlier in the span are drawn over later ones.
    for (auto Mark = Shown.end(); Mark != Shown.begin();) {
        --Mark;
        // The stretch counts from the line's start and leaves out its end. For a line at 40 and a
        // stretch from 4 to 9, A is 44, B is 49 and the last marked character is 48.
        const auto [From, To] = form::MarkedStretch(LineText(Box, Mark->Line), Mark->Column);
        const int LineStart = Box.LineStarts[static_cast<std::size_t>(Mark->Line)];
        const int A = LineStart + From, B = LineStart + To;
        const HPEN Pen =
            CreatePen(Mark->Severity == quorin::svNote ? PS_DOT : PS_SOLID, 1, MarkColour(Mark->Severity));
        const HGDIOBJ OldPen = SelectObject(Dc, Pen);
        // One stretch per line on screen that the mark's text wraps onto.
        const auto FirstRow = static_cast<int>(SendMessageW(Box.Handle, EM_EXLINEFROMCHAR, 0, A));
        const auto LastRow = static_cast<int>(SendMessageW(Box.Handle, EM_EXLINEFROMCHAR, 0, B - 1));
        for (int Row = FirstRow; Row <= LastRow; ++Row) {
            const auto RowStart = static_cast<int>(SendMessageW(Box.Handle, EM_LINEINDEX, Row, 0));
            // EM_LINELENGTH takes a character position and not a row number, hence RowStart.
            const auto RowLength = static_cast<int>(SendMessageW(Box.Handle, EM_LINELENGTH, RowStart, 0));
            // Cuts the mark to this row: a mark from 44 to 60 on a row at 50 of length 20 gives 50
            // to 60. Start + 1 leaves one character to underline where the mark begins at the
            // row's end.
            const int Start = std::max(A, RowStart),
                      Stop = std::min(B, std::max(RowStart + RowLength, Start + 1));
            POINTL Left{}, Right{};
            SendMessageW(Box.Handle, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&Left), Start);
            SendMessageW(Box.Handle, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&Right), Stop - 1);
            // Right.x is the left edge of the last character, so an average width is added to
            // cover it. The max leaves room for at least two points of the wave.
            const int X0 = Left.x, X1 = std::max<int>(Right.x + Metrics.tmAveCharWidth, X0 + Step);
            const int Y = Left.y + Metrics.tmHeight;
            // A line in view may wrap onto rows above or below the visible area, which need no
            // drawing.
            if (Y < 0 || Left.y > Client.bottom) continue;
            if (Mark->Severity == quorin::svNote) {
                MoveToEx(Dc, X0, Y, nullptr);
                LineTo(Dc, X1, Y);
            } else {
                std::vector<POINT> Wave;
                // Every other point lies Step higher: from X0 10 with Step 2 come (10, Y), (12, Y
                // - 2), (14, Y).
                for (int X = X0, k = 0; X <= X1; X += Step, ++k)
                    Wave.push_back({X, Y - (k % 2 ? Step : 0)});
                Polyline(Dc, Wave.data(), static_cast<int>(Wave.size()));
            }
        }
        // A pen cannot be deleted properly while it is selected, so the old one goes back first.
        SelectObject(Dc, OldPen);
        DeleteObject(Pen);
    }
}

std::string TMain_Frm::MessagesAt(const TBox& Box, int Position) const {
    if (Box.Marks.empty()) return {};
    const int Line = LineOf(Box, Position);
    if (Line < 0) return {};
    return form::MessagesAt(Box.Marks, Line, LineText(Box, Line),
                            Position - Box.LineStarts[static_cast<std::size_t>(Line)]);
}

// Moves the caret from the selection's start to a neighbouring mark and shows its message. Starts
// runs parallel to Box.Marks, so the index StepTarget returns serves both.
void TMain_Frm::Step(TBox& Box, bool Forward) {
    std::vector<int> Starts;
    Starts.reserve(Box.Marks.size());
    for (const form::TMark& Mark : Box.Marks)
        Starts.push_back(Box.LineStarts[static_cast<std::size_t>(Mark.Line)] +
                         form::MarkedStretch(LineText(Box, Mark.Line), Mark.Column).first);
    CHARRANGE Selection{};
    SendMessageW(Box.Handle, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Selection));
    const int Target = form::StepTarget(Starts, Selection.cpMin, Forward);
    // A negative target means there is no mark to go to; caret and status stay as they are.
    if (Target < 0) return;
    const int Start = Starts[static_cast<std::size_t>(Target)];
    CHARRANGE Caret{Start, Start};
    SendMessageW(Box.Handle, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Caret));
    SendMessageW(Box.Handle, EM_SCROLLCARET, 0, 0);
    InvalidateRect(Box.Handle, nullptr, FALSE);
    // The status line shows the message: a tooltip would open where the pointer may rest and hide it.
    ShowStatus(form::StatusAtMark(Box.Marks[static_cast<std::size_t>(Target)], MessagesAt(Box, Start)));
}

// Builds the menu anew for the box's present state and carries out the chosen command. A point of
// (-1, -1) means that the keyboard opened it, and it then appears at the end of the selection.
void TMain_Frm::ShowContextMenu(TBox& Box, POINT At) {
    if (At.x == -1 && At.y == -1) {
        CHARRANGE Selection{};
        SendMessageW(Box.Handle, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Selection));
        POINTL Caret{};
        SendMessageW(Box.Handle, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&Caret), Selection.cpMax);
        At = {Caret.x, Caret.y};
        // EM_POSFROMCHAR answers in client coordinates, while TrackPopupMenu expects screen ones.
        ClientToScreen(Box.Handle, &At);
    }
    CHARRANGE Selection{};
    SendMessageW(Box.Handle, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Selection));
    const bool Selected = Selection.cpMax > Selection.cpMin;
    const auto Enabled = [](bool On) { return static_cast<UINT>(MF_STRING | (On ? MF_ENABLED : MF_GRAYED)); };
    const HMENU Menu = CreatePopupMenu();
    AppendMenuW(Menu, Enabled(SendMessageW(Box.Handle, EM_CANUNDO, 0, 0)), mcUndo, L"&Undo\tCtrl+Z");
    AppendMenuW(Menu, Enabled(SendMessageW(Box.Handle, EM_CANREDO, 0, 0)), mcRedo, L"&Redo\tCtrl+Y");
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, Enabled(Selected), mcCut, L"Cu&t\tCtrl+X");
    AppendMenuW(Menu, Enabled(Selected), mcCopy, L"&Copy\tCtrl+C");
    AppendMenuW(Menu, Enabled(IsClipboardFormatAvailable(CF_UNICODETEXT)), mcPaste, L"&Paste\tCtrl+V");
    AppendMenuW(Menu, Enabled(Selected), mcDelete, L"&Delete");
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, MF_STRING, mcSelectAll, L"Select &All\tCtrl+A");
    AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(Menu, MF_STRING, mcCorrectedCode, L"Generate Corrected Code\tCtrl+Shift+Return");
    // TPM_RETURNCMD hands the choice back here instead of sending WM_COMMAND. Closing the menu
    // without a choice gives 0, which no menu command uses.
    const auto Command = static_cast<int>(
        TrackPopupMenu(Menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, At.x, At.y, 0, Window, nullptr));
    DestroyMenu(Menu);
    switch (Command) {
    case mcUndo:
        SendMessageW(Box.Handle, EM_UNDO, 0, 0);
        break;
    case mcRedo:
        SendMessageW(Box.Handle, EM_REDO, 0, 0);
        break;
    case mcCut:
        SendMessageW(Box.Handle, WM_CUT, 0, 0);
        break;
    case mcCopy:
        SendMessageW(Box.Handle, WM_COPY, 0, 0);
        break;
    case mcPaste:
        PasteInto(Box.Handle);
        break;
    case mcDelete:
        SendMessageW(Box.Handle, WM_CLEAR, 0, 0);
        break;
    case mcSelectAll:
        SendMessageW(Box.Handle, EM_SETSEL, 0, -1);
        break;
    case mcCorrectedCode:
        CorrectedCode_ActClick();
        break;
    default:
        break;
    }
}

// Null for a handle that belongs to neither box; callers test for it.
TMain_Frm::TBox* TMain_Frm::BoxOf(HWND Memo) {
    for (TBox& Box : Boxes)
        if (Box.Handle == Memo) return &Box;
    return nullptr;
}

// Sees a text box's messages before the control does. A case that returns ends the handling; one
// that breaks, or throws a std::exception, goes on to DefSubclassProc at the end.
LRESULT CALLBACK TMain_Frm::MemoProc(HWND Memo, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                     DWORD_PTR Self) {
    auto* Main = reinterpret_cast<TMain_Frm*>(Self);
    TBox* Box = Main->BoxOf(Memo);
    // No exception may cross Windows' message dispatch; the box then handles the message itself.
    try {
        switch (Message) {
        case WM_PAINT: {
            // The box paints first, as the underlines go on top. That leaves nothing marked for
            // repainting, so the drawing uses GetDC; a DC from BeginPaint would be clipped to
            // nothing.
            const LRESULT Result = DefSubclassProc(Memo, Message, WParam, LParam);
            if (Box && !Box->Marks.empty()) {
                const HDC Dc = GetDC(Memo);
                Main->DrawMarks(*Box, Dc);
                ReleaseDC(Memo, Dc);
            }
            return Result;
        }
        case WM_GETDLGCODE: {
            // Tab moves the focus on instead of typing a tab character; Enter starts a new line.
            LRESULT Code = DefSubclassProc(Memo, Message, WParam, LParam) & ~DLGC_HASSETSEL;
            // LParam carries the key message in question and is null for a general query. Clearing
            // DLGC_HASSETSEL above keeps Tab from selecting the whole text on arrival.
            const auto* Key = reinterpret_cast<const MSG*>(LParam);
            if (Key && Key->message == WM_KEYDOWN && Key->wParam == VK_TAB)
                Code &= ~(DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
            else if (Key && Key->message == WM_KEYDOWN && Key->wParam == VK_RETURN)
                Code |= DLGC_WANTALLKEYS;
            return Code;
        }
        case WM_KEYDOWN:
            if (WParam == VK_F8 && Box) {
                // F8 steps forward; with Shift held, GetKeyState is negative and the step goes
                // back.
                Main->Step(*Box, GetKeyState(VK_SHIFT) >= 0);
                return 0;
            }
            break;
        case WM_PASTE:
            // The box's own paste, once the window has seen that there is text to paste.
            if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return 0;
            break;
        case WM_CONTEXTMENU:
            if (Box) {
                // The casts to short keep the sign: screens left of or above the main one have
                // negative coordinates, and the keyboard's -1 must stay -1.
                Main->ShowContextMenu(
                    *Box, {static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))});
                return 0;
            }
            break;
        case WM_MOUSEMOVE:
            if (Box && !Box->Marks.empty()) {
                POINTL At{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
                const auto Position =
                    static_cast<int>(SendMessageW(Memo, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&At)));
                const std::string Messages = Main->MessagesAt(*Box, Position);
                std::wstring Tip = Messages.empty() ? std::wstring() : Utf8ToWide(form::TipText(Messages));
                // Closes the tip only when its text changes; doing so at each mouse move would
                // take away a tip being read.
                if (Tip != Box->Tip) {
                    Box->Tip = std::move(Tip);
                    SendMessageW(Main->Tooltip, TTM_POP, 0, 0);
                }
            }
            break;
        case WM_NCDESTROY:
            // Uses the id the subclass was set with. The message still goes on to the control,
            // which has its own clearing up to do.
            RemoveWindowSubclass(Memo, MemoProc, 1);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
    }
    return DefSubclassProc(Memo, Message, WParam, LParam);
}

// Finds the object that belongs to the window and forwards to Handle. Messages sent before
// WM_NCCREATE, such as the first WM_GETMINMAXINFO, find none and get the default handling.
LRESULT CALLBACK TMain_Frm::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_NCCREATE) {
        auto* Main = static_cast<TMain_Frm*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        // Set here and not from the result of CreateWindowExW, because Handle already runs for
        // messages sent during that call.
        Main->Window = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Main));
    }
    auto* Main = reinterpret_cast<TMain_Frm*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    // No exception may cross Windows' message dispatch: a copy or paste of a text too large for the
    // memory left says so, and the window stays as it was.
    try {
        return Main ? Main->Handle(Message, WParam, LParam) : DefWindowProcW(Window, Message, WParam, LParam);
    } catch (const std::exception&) {
        ShowError(Window, form::NotEnoughMemoryText);
        return 0;
    }
}

// A case that returns 0 has dealt with the message; one that breaks leaves it to DefWindowProcW.
LRESULT TMain_Frm::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
    switch (Message) {
    case WM_COMMAND: {
        // Reverses the id given in CreateControls to get the table row; ids outside the table get
        // the default handling.
        const int Index = LOWORD(WParam) - FirstControlId;
        const auto Rows = form::FormControls();
        if (Index < 0 || Index >= static_cast<int>(Rows.size())) break;
        const std::string_view Name = Rows[static_cast<std::size_t>(Index)].Name;
        if (HIWORD(WParam) == EN_CHANGE) {
            // Any edit of either text makes the marks and the status line's news stale.
            ClearMarks();
            ShowStatus(form::CreditText);
        } else if (HIWORD(WParam) == BN_CLICKED) {
            // The radio buttons need no branch: they switch by themselves, and their state is read
            // when code is generated.
            if (Name == "CodeGen_Btn") CodeGen_BtnClick();
            if (Name == "Copy_Btn") Copy_BtnClick();
            if (Name == "Paste_Btn") Paste_BtnClick();
            if (Name == "Example_Btn") Example_BtnClick();
        }
        return 0;
    }
    case WM_NOTIFY: {
        auto* Header = reinterpret_cast<NMHDR*>(LParam);
        if (Header->code == TTN_GETDISPINFOW) {
            auto* Info = reinterpret_cast<NMTTDISPINFOW*>(LParam);
            const TBox* Box = BoxOf(reinterpret_cast<HWND>(Header->idFrom));
            // The tooltip gets a pointer into the box's own Tip, which outlives this call as a
            // local string would not. A null text shows no tip.
            Info->lpszText = Box && !Box->Tip.empty() ? const_cast<wchar_t*>(Box->Tip.c_str()) : nullptr;
            Info->szText[0] = L'\0';
            return 0;
        }
        break;
    }
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_GETMINMAXINFO: {
        // Small enough to be of use on a small screen, large enough that no two controls meet.
        RECT Least{0, 0, Scale(form::ClientWidth - 190), Scale(form::ClientHeight - 170)};
        // The least size applies to the whole window, so borders and title bar are added to the
        // client size first.
        AdjustWindowRectExForDpi(&Least, static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE)), FALSE, 0,
                                 Dpi);
        auto* Limits = reinterpret_cast<MINMAXINFO*>(LParam);
        Limits->ptMinTrackSize = {Least.right - Least.left, Least.bottom - Least.top};
        return 0;
    }
    case WM_DPICHANGED: {
        // Font and layout change first; the resize below then brings WM_SIZE and a second layout
        // for the final client area.
        UseDpi(HIWORD(WParam));
        const auto* Suggested = reinterpret_cast<const RECT*>(LParam);
        SetWindowPos(Window, nullptr, Suggested->left, Suggested->top, Suggested->right - Suggested->left,
                     Suggested->bottom - Suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_ACTIVATE:
        // The focus comes back to where it was, at first the input box.
        if (LOWORD(WParam) == WA_INACTIVE) {
            // May be null if nothing here had the focus; the other branch then chooses the input
            // box.
            LastFocus = GetFocus();
        } else {
            SetFocus(LastFocus && IsChild(Window, LastFocus) ? LastFocus : Boxes[0].Handle);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        // Keeps the destructor from destroying a window that has already gone.
        Window = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}
