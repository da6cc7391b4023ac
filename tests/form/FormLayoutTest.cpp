// SPDX-License-Identifier: MIT
#include "form/FormLayout.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace quorin::form {
namespace {

// Holds the table of the form's controls to its rules: tab positions, unique names, and rectangles
// that fit the client area, follow their anchors and scale with the screen's dpi. The last test
// pins the example text, whose generated code the form action tests compare with golden files, so
// a change to it affects them too.
TEST(FormLayout, TabOrderIsTheRowsOwnInOrder) {
    std::vector<std::pair<int, std::string_view>> Focusable;
    for (const TControlRow& Row : FormControls())
        if (Row.TabOrder >= 0) Focusable.emplace_back(Row.TabOrder, Row.Name);
    std::sort(Focusable.begin(), Focusable.end());
    ASSERT_EQ(Focusable.size(), TabOrder().size());
    // After sorting, position i must hold tab order i, so a gap or a number used twice fails here.
    // The sizes are compared first because the loop indexes TabOrder().
    for (std::size_t i = 0; i < Focusable.size(); ++i) {
        EXPECT_EQ(Focusable[i].first, static_cast<int>(i));
        EXPECT_EQ(Focusable[i].second, TabOrder()[i]);
    }
    // ControlRow looks a row up by its name, so a name used twice would leave one row out of
    // reach.
    std::set<std::string_view> Names;
    for (const TControlRow& Row : FormControls())
        EXPECT_TRUE(Names.insert(Row.Name).second) << Row.Name;
    EXPECT_EQ(ControlRow("CodeGen_Btn").Caption, "Generate Code");
}

TEST(FormLayout, EveryControlLiesInsideTheClientArea) {
    for (const TControlRow& Row : FormControls()) {
        EXPECT_GE(Row.Rect.Left, 0) << Row.Name;
        EXPECT_LE(Row.Rect.Right(), ClientWidth) << Row.Name;
        EXPECT_LE(Row.Rect.Bottom(), ClientHeight) << Row.Name;
    }
}

TEST(FormLayout, AnchoredEdgesKeepTheirDistance) {
    struct Case {
        std::string_view Name;
        TRect Expected; // in a client area 100 wider and 50 taller
    };
    const Case Cases[] = {
        {"Label1", {21, 13, 190, 14}},       {"Example_Btn", {516, 7, 61, 22}},
        {"Source_Memo", {21, 33, 638, 182}}, {"CodeGen_Btn", {159, 267, 280, 39}},
        {"Copy_Btn", {597, 324, 61, 22}},    {"Dest_Memo", {21, 350, 638, 269}},
        {"Credit_Lab", {20, 625, 251, 19}},
    };
    for (const Case& C : Cases) {
        const TControlRow& Row = ControlRow(C.Name);
        EXPECT_EQ(AnchoredRect(Row.Rect, Row.Anchors, ClientWidth + 100, ClientHeight + 50), C.Expected)
            << C.Name;
        // At the design size nothing may move, so the rectangles in the table are those for
        // ClientWidth by ClientHeight.
        EXPECT_EQ(AnchoredRect(Row.Rect, Row.Anchors, ClientWidth, ClientHeight), Row.Rect) << C.Name;
    }
    // A box never gets a negative size, however small the window.
    EXPECT_EQ(AnchoredRect(ControlRow("Dest_Memo").Rect, ControlRow("Dest_Memo").Anchors, 10, 10).Width, 0);
}

TEST(FormLayout, ScaledRectsAbutAsDrawn) {
    // At 144 dpi each edge is multiplied by 1.5 and a half is rounded up: left 21 gives 31.5, so
    // 32, and right 559 gives 838.5, so 839, which leaves a width of 807.
    EXPECT_EQ(ScaledRect({21, 33, 538, 182}, 96), (TRect{21, 33, 538, 182}));
    EXPECT_EQ(ScaledRect({21, 33, 538, 182}, 144), (TRect{32, 50, 807, 273}));
    // Edges are rounded, not sizes, so two controls that touch at 96 dpi touch at every scale.
    const TRect A = ScaledRect({0, 0, 33, 10}, 120), B = ScaledRect({33, 0, 33, 10}, 120);
    // The shared edge 33 becomes 41.25, so 41 for both. The widths then differ, 41 for A and 42
    // for B, as B's right edge 66 becomes 82.5 and is rounded to 83.
    EXPECT_EQ(A.Right(), B.Left);
}

TEST(FormLayout, ExampleIsSeventeenCrLfLines) {
    EXPECT_EQ(ExampleText.size(), 380u);
    EXPECT_EQ(std::count(ExampleText.begin(), ExampleText.end(), '\n'), 17);
    EXPECT_EQ(std::count(ExampleText.begin(), ExampleText.end(), '\r'), 17);
    EXPECT_TRUE(ExampleText.ends_with(" end;\r\n"));
}

} // namespace
} // namespace quorin::form
