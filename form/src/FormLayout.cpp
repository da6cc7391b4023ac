// SPDX-License-Identifier: MIT
#include "form/FormLayout.h"

#include "form/StatusLine.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quorin::form {

namespace {

constexpr unsigned LeftTop = akLeft | akTop;
constexpr unsigned RightTop = akRight | akTop;

// The tab orders must run from 0 without gaps or repeats, because TabNames uses them as indexes.
// The first row is also what ControlRow returns for an unknown name.
constexpr std::array<TControlRow, 11> Rows{{
    {"Source_Memo", ckMemo, "", {21, 33, 538, 182}, LeftTop | akRight, 0},
    {"Dest_Memo", ckMemo, "", {21, 350, 538, 219}, LeftTop | akRight | akBottom, 1},
    {"Label1", ckLabel, "Code Block of Records Definetion :", {21, 13, 190, 14}, LeftTop, -1},
    {"Label2", ckLabel, "INI Read/Write Code Block:", {23, 330, 150, 14}, LeftTop, -1},
    {"LoadFromIni_Rbtn", ckRadioButton, "Load From INI", {159, 241, 92, 13}, LeftTop, 2},
    {"SaveToIni_RBtn", ckRadioButton, "Save To INI", {361, 241, 85, 13}, LeftTop, 3},
    {"CodeGen_Btn", ckButton, "Generate Code", {159, 267, 280, 39}, LeftTop, 4},
    {"Copy_Btn", ckButton, "Copy All", {497, 324, 61, 22}, RightTop, 5},
    {"Paste_Btn", ckButton, "Paste", {497, 7, 61, 22}, RightTop, 6},
    {"Example_Btn", ckButton, "Example", {416, 7, 61, 22}, RightTop, 7},
    // Its caption is the status line's text at start.
    {"Credit_Lab", ckLabel, CreditText, {20, 575, 251, 19}, akLeft | akBottom, -1},
}};

// The rows that take the focus, in their tab order.
constexpr auto TabNames = [] {
    // The size must equal the number of rows that take the focus. As this runs at compile time, a
    // tab order of 8 or more stops the build, but a repeated or skipped one would leave an empty
    // name unnoticed.
    std::array<std::string_view, 8> Names{};
    for (const TControlRow& Row : Rows)
        if (Row.TabOrder >= 0) Names[static_cast<std::size_t>(Row.TabOrder)] = Row.Name;
    return Names;
}();

} // namespace

std::span<const TControlRow> FormControls() {
    return Rows;
}

const TControlRow& ControlRow(std::string_view Name) {
    const auto Found =
        std::find_if(Rows.begin(), Rows.end(), [Name](const TControlRow& Row) { return Row.Name == Name; });
    return Found != Rows.end() ? *Found : Rows.front();
}

std::span<const std::string_view> TabOrder() {
    return TabNames;
}

TRect AnchoredRect(const TRect& Design, unsigned Anchors, int Width, int Height) {
    return AnchoredRect(Design, Anchors, ClientWidth, ClientHeight, Width, Height);
}

TRect AnchoredRect(const TRect& Design, unsigned Anchors, int DesignWidth, int DesignHeight, int Width,
                   int Height) {
    // Both differences are negative when the window is smaller than the design.
    const int Dx = Width - DesignWidth, Dy = Height - DesignHeight;
    TRect Rect = Design;
    // Anchored to both sides, a control stretches; anchored right only, it moves. In a client area
    // 100 pixels wider than the design, Source_Memo grows from 538 to 638 and Copy_Btn moves from
    // 497 to 597. The width stops at 0 in a very narrow window. Without the right anchor nothing
    // changes horizontally.
    if (Anchors & akRight) {
        if (Anchors & akLeft)
            Rect.Width = std::max(0, Design.Width + Dx);
        else
            Rect.Left = Design.Left + Dx;
    }
    // The same rule vertically: Dest_Memo takes up the added height, while Credit_Lab keeps its
    // height and moves down below it.
    if (Anchors & akBottom) {
        if (Anchors & akTop)
            Rect.Height = std::max(0, Design.Height + Dy);
        else
            Rect.Top = Design.Top + Dy;
    }
    return Rect;
}

TRect ScaledRect(const TRect& Rect, int Dpi) {
    const auto Scale = [Dpi](int Pixels) { return static_cast<int>(std::lround(Pixels * Dpi / 96.0)); };
    // Edges are scaled, not sizes, so controls that share an edge still share it after rounding.
    // At 120 pixels per inch LoadFromIni_Rbtn's top 241 becomes 301 and its bottom 254 becomes
    // 318, a height of 17, where scaling the height 13 alone would give 16.
    const int Left = Scale(Rect.Left), Top = Scale(Rect.Top);
    return {Left, Top, Scale(Rect.Right()) - Left, Scale(Rect.Bottom()) - Top};
}

// The pieces are joined into one literal, so each needs its own CR LF. An edit here also changes
// the line and byte counts given in the header.
const std::string_view ExampleText = "//This is an Example\r\n"
                                     " TUIParam= record\r\n"
                                     "   {Window Postion}\r\n"
                                     "   Left : Integer;\r\n"
                                     "   Top : Integer;\r\n"
                                     "   Width : Integer;\r\n"
                                     "   Height : Integer;\r\n"
                                     "   //Application Caption\r\n"
                                     "   Caption : string;\r\n"
                                     "   Weight : Single;// Weigh is single\r\n"
                                     "   Date : TDate;\r\n"
                                     " end;\r\n"
                                     "//........\r\n"
                                     " TAppParam=record\r\n"
                                     "   NeedCheckSignature : Boolean; //Check Signature\r\n"
                                     "   TaskFileName : string; //....\r\n"
                                     " end;\r\n";

} // namespace quorin::form
