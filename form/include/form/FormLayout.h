// SPDX-License-Identifier: MIT
// The main window's form as data: its caption, title and client size, and one row per control with
// its object name, caption, rectangle at 96 pixels per inch, anchors and place in the tab order.
// Both windows build their controls from this table and their tests check them against it.
#pragma once

#include <span>
#include <string_view>

namespace quorin::form {

enum TControlKind { ckLabel, ckButton, ckRadioButton, ckMemo, ckControlKindCount };

// The edges of the client area a control keeps its distance to.
enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

struct TRect {
    int Left, Top, Width, Height;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TRect&) const = default;
};

struct TControlRow {
    std::string_view Name; // the member and object name, e.g. "Source_Memo"
    TControlKind Kind;
    std::string_view Caption; // empty for the text boxes
    TRect Rect;
    unsigned Anchors; // TAnchor bits
    int TabOrder;     // -1 for controls that take no focus
};

inline constexpr std::string_view FormCaption = "Quorin (Save/Load Records to/From an Ini File)";
inline constexpr std::string_view ApplicationTitle = "Quorin";
inline constexpr int ClientWidth = 580, ClientHeight = 598;
inline constexpr std::string_view FontFamily = "Tahoma";
inline constexpr int FontPixelHeight = 12;

// The controls in the order the form declares them.
std::span<const TControlRow> FormControls();

// The row named Name; the program's own names only (anything else is a programming error and
// gives the first row).
const TControlRow& ControlRow(std::string_view Name);

// The controls that take the focus, in tab order.
std::span<const std::string_view> TabOrder();

// Where a control's rectangle, drawn for the form's client size, goes in a client area of
// Width x Height: an edge anchored right or bottom keeps its distance to that edge.
TRect AnchoredRect(const TRect& Design, unsigned Anchors, int Width, int Height);

// The same for a rectangle drawn for a client area of DesignWidth x DesignHeight (the form's
// scaled to the screen's pixels per inch).
TRect AnchoredRect(const TRect& Design, unsigned Anchors, int DesignWidth, int DesignHeight, int Width,
                   int Height);

// A rectangle drawn at 96 pixels per inch at Dpi, each edge rounded to the nearest pixel.
TRect ScaledRect(const TRect& Rect, int Dpi);

// The built-in example: 17 lines, each ended by CR LF, 380 bytes.
extern const std::string_view ExampleText;

} // namespace quorin::form
