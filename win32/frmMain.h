// SPDX-License-Identifier: MIT
// The program's one window, built on Win32's own controls: record declarations in, generated load
// or save code out. The form, what each click does, the marks and the status line come from the
// shared layer (form/); this class holds only what Win32 needs to show them.
#pragma once

#include "form/FindingPlaces.h"
#include "form/FormActions.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

class TMain_Frm {
public:
    // The window class's name, by which tests find the window.
    static constexpr const wchar_t* ClassName = L"Quorin_Main_Frm";
    // Each control's ID is FirstControlId plus its row's index in the form's table.
    static constexpr int FirstControlId = 100;

    // Creates the window, centred on the screen, but does not show it.
    explicit TMain_Frm(HINSTANCE Instance);
    ~TMain_Frm();
    TMain_Frm(const TMain_Frm&) = delete;
    TMain_Frm& operator=(const TMain_Frm&) = delete;

    HWND Handle() const { return Window; }
    // The window's own keys (Ctrl+Return, Ctrl+Shift+Return), taken before the dialog manager's.
    bool TranslateKeys(const MSG& Message);

private:
    // One text box, its marks and where each line of its text starts.
    struct TBox {
        HWND Handle = nullptr;
        std::vector<quorin::form::TMark> Marks;
        std::vector<int> LineStarts; // character positions, kept while there are marks, and one past the end
        std::wstring Text;           // the text with CR between lines, kept while there are marks
        std::wstring Tip;            // the tooltip's text at the pointer
    };

    void CodeGen_BtnClick();
    void CorrectedCode_ActClick();
    void Copy_BtnClick();
    void Paste_BtnClick();
    void Example_BtnClick();

    void CreateControls();
    // Places every control for the window's client size at the current pixels per inch.
    void LayOut();
    void UseDpi(UINT NewDpi);
    int Scale(int Pixels) const { return MulDiv(Pixels, static_cast<int>(Dpi), 96); }
    HWND Control(std::string_view Name) const;
    // The width at the current font that shows Text whole.
    int TextWidth(std::wstring_view Text) const;

    void ShowOutput(const quorin::form::TOutput& Output);
    void ShowStatus(std::string_view Status);
    void ShowMarks(TBox& Box, std::vector<quorin::form::TMark> Marks);
    void ClearMarks();
    void DrawMarks(const TBox& Box, HDC Dc) const;
    std::string MessagesAt(const TBox& Box, int Position) const;
    void Step(TBox& Box, bool Forward);
    void PasteInto(HWND Memo);
    void ShowContextMenu(TBox& Box, POINT At);
    TBox* BoxOf(HWND Handle);
    static std::u16string_view LineText(const TBox& Box, int Line);
    // The line of a character position of the box's text.
    static int LineOf(const TBox& Box, int Position);

    static LRESULT CALLBACK WindowProc(HWND Handle, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT Handle(UINT Message, WPARAM WParam, LPARAM LParam);
    static LRESULT CALLBACK MemoProc(HWND Memo, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                     DWORD_PTR Self);

    HWND Window = nullptr;
    TBox Boxes[2]; // the input box and the output box
    HWND Tooltip = nullptr;
    HFONT Font = nullptr;
    UINT Dpi = 96;
    std::string Status;
    HWND LastFocus = nullptr;
};
