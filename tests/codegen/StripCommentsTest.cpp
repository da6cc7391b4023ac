// SPDX-License-Identifier: MIT
#include "codegen/Quorin.h"

#include <gtest/gtest.h>

#include <string>

namespace quorin {
namespace {

struct TStripCase {
    std::string_view Source;
    std::string_view Expected;
};

const TStripCase StripCases[] = {
    {"a{x\r\ny}b", "ab"},
    {"{a{b}c", "{ac"},
    {"{a}{b}", ""},
    {"{}", ""},
    {"X{a}Y{b\r\nc : Integer;\r\n", "XY{b\r\nc : Integer;\r\n"},
    {"A : Integer; // one // two\r\n", "A : Integer; // one \r\n"},
    {"////\r\n", "//\r\n"},
    {"///\r\n", "\r\n"},
    {"A : Integer; // last", "A : Integer; // last"},
    {"x : Integer; // see {note\r\ny : Integer;\r\n}\r\nz : Integer;\r\n",
     "x : Integer; \r\nz : Integer;\r\n"},
    {"(* old *) X : Integer;\r\n", "(* old *) X : Integer;\r\n"},
    {"a // x\nb\nc\r\nd", "a \r\nd"},
    {"a // x\nb\nc", "a // x\nb\nc"},
    {"{ // }x\r\n", "x\r\n"},
    // A removed brace comment can join "/" and "/" into a line comment, or CR and LF into one
    // line break that ends one.
    {"a /{x}/ b\r\nc", "a \r\nc"},
    {"a // b\r{x}\nc", "a \r\nc"},
    // A "{" opens a comment only when a "}" follows somewhere later.
    {"a { b // c\r\n", "a { b \r\n"},
    {"a } b { c\r\n", "a } b { c\r\n"},
    {"{a}\r\n{b", "\r\n{b"},
    // Lone CR and LF do not end a line comment; it runs on to the next CR LF.
    {"a // x\ry\nz\r\nw", "a \r\nw"},
    {"a // x\n\r", "a // x\n\r"},
    {"// x\r\r\n", "\r\n"},
    // Comments longer than a block of 64 bytes.
    {"a {0123456789012345678901234567890123456789012345678901234567890123456789} b", "a  b"},
    {"a // 0123456789012345678901234567890123456789012345678901234567890123456789 // z\r\nb",
     "a // 0123456789012345678901234567890123456789012345678901234567890123456789 \r\nb"},
};

TEST(StripComments, RemovesBraceCommentsThenLineComments) {
    for (const auto& c : StripCases)
        EXPECT_EQ(StripComments(c.Source), c.Expected) << c.Source;
}

// The stripper reads the text in blocks of 64 bytes: each case again after a run of plain letters
// that puts its pairs of bytes across every place of a block's end.
TEST(StripComments, GivesTheSameResultAcrossBlockEnds) {
    for (std::size_t lead = 1; lead <= 72; ++lead) {
        const std::string letters(lead, 'x');
        for (const auto& c : StripCases)
            EXPECT_EQ(StripComments(letters + std::string(c.Source)), letters + std::string(c.Expected))
                << lead << " letters, then " << c.Source;
    }
}

} // namespace
} // namespace quorin
