// SPDX-License-Identifier: MIT
#include "cli/CheckOutput.h"

namespace quorin {

// Builds the text of a finding line in two steps: a file name is escaped once, then FormatFinding
// puts it before each finding's position, severity and message. FormatFinding copies the name
// unchanged, so escaping has to come first.
std::string EscapedFileName(std::string_view Name, char Quote) {
    std::string escaped;
    for (const char c : Name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\\' || (Quote != 0 && c == Quote)) {
            (escaped += '\\') += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            // Byte 0x1B splits into 1 and 11, giving "\x1b".
            static constexpr char hex[] = "0123456789abcdef";
            ((escaped += "\\x") += hex[byte >> 4]) += hex[byte & 15];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string FormatFinding(std::string_view Name, const TFinding& Finding, TFindingFormat Format) {
    std::string line(Name);
    if (Format == ffFpc) {
        // Free Pascal's own words, as the IDE's message parser expects them.
        static constexpr std::string_view words[] = {"Error", "Warning", "Note"};
        line += '(' + std::to_string(Finding.Line) + ',' + std::to_string(Finding.Column) + ") ";
        // The severity's numeric value is the index, so the words must keep the order of
        // TSeverity.
        line += words[Finding.Severity];
    } else {
        line += ':' + std::to_string(Finding.Line) + ':' + std::to_string(Finding.Column) + ": ";
        line += SeverityName(Finding.Severity);
    }
    line += ": ";
    line += Finding.Message;
    line += '\n';
    return line;
}

} // namespace quorin
