// SPDX-License-Identifier: MIT
#include "checks/GeneratorReplay.h"

#include <gtest/gtest.h>

#include "TestText.h"
#include "codegen/Quorin.h"

namespace quorin {
namespace {

// Only CR LF ends a line here, so a lone CR or LF stays inside its line. The rest after the last
// break is pushed even when it is empty: n breaks give n + 1 lines, and "" gives one empty line.
std::vector<std::string> OutputLines(const std::string& Code) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = Code.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(Code.substr(start, at - start));
    lines.push_back(Code.substr(start));
    return lines;
}

TEST(ReplayGeneratorScan, PredictsEveryStatementLineOfTheOutput) {
    const std::string_view sources[] = {
        "",
        "TFoo = record\r\n  A: Integer;\r\nend;",
        "A: Integer;\r\nTFoo = record\r\n  B: Word;\r\nend;\r\nT = record\r\n  C: string;\r\nend;",
        "TFoo = record X: Integer; end;\r\nMaxRecords = 10;\r\n  Y: Double; // int\r\n  Z: string; // last",
        "TFoo = record\r\n  A: Integer; {x\r\ny} B: Word;\r\n  {a{b}c: Integer;\r\n  D: string; // a // "
        "b\r\n",
        "TFoo = record\r\n  A: Integer; // see {note\r\n  B: Word;\r\n}\r\n  C: Boolean;\r\nend;",
        "TFoo = record\r\n  A: Integer;\0  B: Word;\r\nend;",
        "tFoo = record\r\n  A: Integer;\r\nTBar=record\r\n:\r\n  ///\r\n  ////: x\r\n",
        // Field lines read whole, and lines the comments of others reach into.
        "TFoo = record\r\n  A: Int64; // a // b: Word\r\n  B: string[40]; { b }\r\n  C : Double ;\r\n",
        "TFoo = record\r\n  A: Integer; {x\r\n  B: Word;\r\n  C: Word; }\r\n  D: Boolean; {y}\r\n  E: "
        "Word;\r\nend;",
        "TFoo = record\r\n  {\r\n  A: Integer; { a }\r\n  B: Word;\r\n  C: Word; // }\r\n  D: TTime;\r\n}",
        "TFoo = record\r\n  A: Integer;\r  B: Word;\n  C: Word;\r\n  D: Word; // x\n  E: Word;\r\n",
    };
    for (std::string_view source : sources) {
        for (bool load : {true, false}) {
            const std::vector<std::string> output = OutputLines(GenerateParamCode(source, load));
            // The scan is not told the mode, so the same line numbers have to fit both the loading
            // and the saving output.
            const TGeneratorScan scan = ReplayGeneratorScan(source);
            // The layout the generator publishes holds every line, and no statement line is left over.
            const TParamCodeLayout layout{scan.Records.size(), scan.Statements.size()};
            // A record takes four lines and a field two, beside 13 fixed ones: the second source,
            // with one record and one field, gives 4 + 2 + 13 = 19. A wrong count ends the test
            // here, before lines are looked up by number.
            ASSERT_EQ(output.size(), layout.LineCount()) << test::Visible(source);
            // Line numbers count from 1 and the vector from 0, hence the - 1. A number out of
            // range makes at() throw.
            EXPECT_EQ(output.at(layout.VarLine() - 1), "var") << test::Visible(source);
            // The expected line is put together from the scan's own record, field name and kind,
            // so a wrong kind or record index fails just as a wrong line number does.
            for (const TReplayedStatement& statement : scan.Statements)
                EXPECT_EQ(output.at(statement.OutputLine - 1),
                          MakeIniStatement(scan.Records[statement.Record].Name, statement.FieldName,
                                           statement.Kind, load))
                    << test::Visible(source);
        }
    }
}

TEST(ReplayGeneratorScan, MapsStatementsBackToTheTextTheyCameFrom) {
    // The brace comment joins the lines of A and B; the line comment is cut off D's line.
    const std::string source = test::CrLfLines({"TFoo = record", "  A: Integer; {x", "y} B: Word;",
                                                "  {a{b}c: Integer;", "  D: string; // a: b", "end;"});
    const TGeneratorScan scan = ReplayGeneratorScan(source);
    ASSERT_EQ(scan.Records.size(), 1u);
    EXPECT_EQ(scan.Records[0].Offset, 0u);
    EXPECT_EQ(scan.Records[0].EqualsOffset, source.find('='));
    // Three, not four: once the comment is gone, A and B share a line, and only the first colon of
    // a line makes a field.
    ASSERT_EQ(scan.Statements.size(), 3u);
    EXPECT_EQ(scan.Statements[0].FieldName, "A");
    EXPECT_EQ(scan.Statements[0].Offset, source.find("A:"));
    EXPECT_EQ(scan.Statements[0].Kind, fkInteger);
    EXPECT_EQ(scan.Statements[1].FieldName, "{ac");
    EXPECT_EQ(scan.Statements[1].Offset, source.find("{a"));
    // Offsets count in the source, not in the text without comments: the name "{ac" has 3 bytes,
    // but its colon lies 6 bytes after its start because "{b}" is still counted.
    EXPECT_EQ(scan.Statements[1].ColonOffset, source.find("c:") + 1);
    EXPECT_EQ(scan.Statements[2].FieldName, "D");
    EXPECT_EQ(scan.Statements[2].ColonOffset, source.find("D:") + 1);
    EXPECT_EQ(scan.Statements[2].Kind, fkString);
}

} // namespace
} // namespace quorin
