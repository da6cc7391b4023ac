// SPDX-License-Identifier: MIT
#include "form/FormActions.h"

#include "TestText.h"
#include "corrected/CorrectedCode.h"
#include "form/FormLayout.h"
#include "form/StatusLine.h"

#include <gtest/gtest.h>

namespace quorin::form {
namespace {

// Checks what a click on the form's buttons hands back: a refusal, or a writer with its size,
// status line and marks for both boxes. This helper runs the writer and joins the pieces it passes
// on, so that tests can compare the whole text. Call it just for an output that was not refused,
// since a refused one has no writer.
std::string Written(const TOutput& Output) {
    std::string Text;
    Output.Write([&Text](std::string_view Piece) { Text += Piece; });
    return Text;
}

TEST(FormActions, GenerateCodeGivesTheGeneratorsTextAndTheChecksMarks) {
    for (const bool LoadMode : {true, false}) {
        const TOutput Output = CodeGenClick(ExampleText, LoadMode);
        EXPECT_TRUE(Output.Refusal.empty());
        const std::string Text = Written(Output);
        EXPECT_TRUE(test::SameBytes(
            Text, test::ReadFileBytes(test::GoldenPath(LoadMode ? "example.load.txt" : "example.save.txt"))));
        // Size is given beside the writer, not by it, so it has to match the bytes that are then
        // written.
        EXPECT_EQ(Output.Size, Text.size());
        EXPECT_EQ(Output.Status, CreditText); // the example has no findings
    }
    const std::string Declarations = "TA = record\r\n  Port: Word;\r\n  Top: Integer;\r\nend;\r\n";
    const TOutput Output = CodeGenClick(Declarations, true);
    EXPECT_FALSE(Output.Marks.Source.empty());
    EXPECT_FALSE(Output.Marks.Output.empty());
    // The status counts the marks of the source box; those of the output box may differ in number,
    // as a finding can lack an output line.
    EXPECT_EQ(Output.Status, StatusAfterCode(Output.Marks.Source.size()));
}

TEST(FormActions, TooLargeOutputIsRefusedWithItsSize) {
    // A 2000-letter record name over 20000 fields makes a small input with a huge output. To pass
    // 64 MiB, each field needs a little over 3355 bytes of code, so the name has to appear more
    // than once per field. The assertion on Size below holds this premise.
    std::string Declarations = std::string(2000, 'X') + " = record\r\n";
    for (int Field = 0; Field < 20000; ++Field)
        Declarations.append("F").append(std::to_string(Field)).append(": Integer;\r\n");
    const TOutput Output = CodeGenClick(Declarations, true);
    ASSERT_GT(Output.Size, OutputLimit);
    EXPECT_EQ(Output.Refusal,
              "The generated code would be " + DataSizeText(Output.Size) +
                  ", more than the 64.00 MiB the output box can hold, so nothing was generated.");
    EXPECT_FALSE(Output.Write);
}

TEST(FormActions, CorrectedCodeMarksItsNotHandledLines) {
    // P and Q are pointers and become one not-handled line each, while N is handled, hence two
    // marks and a status that counts 2.
    const std::string Declarations =
        "TA = record\r\n  P: Pointer;\r\n  Q: ^Integer;\r\n  N: Integer;\r\nend;\r\n";
    const TOutput Output = CorrectedCodeClick(Declarations, true);
    const std::string Text = Written(Output);
    EXPECT_EQ(Text, GenerateCorrectedCode(Declarations, true));
    ASSERT_EQ(Output.Marks.Output.size(), 2u);
    EXPECT_TRUE(Output.Marks.Source.empty());
    EXPECT_EQ(Output.Status, StatusAfterCorrectedCode(2));
    EXPECT_EQ(CorrectedCodeClick(ExampleText, false).Status, StatusAfterCorrectedCode(0));
}

TEST(FormActions, DataSizeText) {
    EXPECT_EQ(DataSizeText(0), "0 bytes");
    EXPECT_EQ(DataSizeText(1), "1 byte");
    EXPECT_EQ(DataSizeText(1023), "1023 bytes");
    EXPECT_EQ(DataSizeText(1536), "1.50 KiB");
    EXPECT_EQ(DataSizeText(64u << 20), "64.00 MiB");
    // The ull matters: 3 shifted by 30 is 3221225472, too large for a 32-bit int.
    EXPECT_EQ(DataSizeText(3ull << 30), "3.00 GiB");
}

} // namespace
} // namespace quorin::form
