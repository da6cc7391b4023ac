// SPDX-License-Identifier: MIT
// A finding of the checks: where in the source text, how bad, what happens and how to fix it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorin {

enum TSeverity {
    svError,   // the statement does not compile, or the code fails at run time
    svWarning, // it compiles but loses or changes the value, writes a key for no field, or a field gets no
               // statement
    svNote,    // the checks cannot tell (for example a type declared outside the text)
};

// The kinds of finding; FindingKinds.h holds a row for each, with its code and message template.
enum TFindingKind : std::uint8_t {
    fdNoRecordHeader,
    fdConstantHeader,
    fdNotATypeHeader,
    fdHelperHeader,
    fdGenericHeader,
    fdBadVariableHeader,
    fdRecordTypeOfField,
    fdStatementUnderBrokenHeader,
    fdStatementUnderNonRecord,
    fdSeveralNamesOneStatement,
    fdSecondKey,
    fdLeftOutForLinux,
    fdSeparatorInName,
    fdNestedRecordField,
    fdSplitDeclaration,
    fdVariantTagName,
    fdFieldOfOtherRecord,
    fdNameHoldsMore,
    fdVariantLabel,
    fdMethodOrProperty,
    fdConstant,
    fdVariable,
    fdNotAField,
    fdStrictPrivate,
    fdClassField,
    fdUnknownType,
    fdDoesNotCompile,
    fdOtherModeFails,
    fdVariant,
    fdKeeps32Bits,
    fdFloatAsDate,
    fdKeepsOnlyTime,
    fdKeepsOnlyDate,
    fdNoHeaderSeen,
    fdNestedRecordFields,
    fdVariantTagField,
    fdSeveralNamesNoStatement,
    fdAfterSeparator,
    fdSecondOnLine,
    fdNotSeenAsField,
    fdTooDeep,
    fdCount // the number of kinds, for arrays indexed by kind
};

struct TFinding {
    int Line = 0;   // 1-based line in the source text; CR LF, lone CR and lone LF each end a line
    int Column = 0; // 1-based, counting UTF-8 characters (a stray byte counts as one)
    // Byte offsets in the text checked (whose lone LFs the in-place check turns into CRs): the first
    // byte of the finding's line and the finding's own byte, from which a reader counts columns its
    // own way (bytes, UTF-16 units, screen columns).
    std::size_t LineStart = 0;
    std::size_t Offset = 0;
    TFindingKind Kind = fdNoRecordHeader;
    TSeverity Severity = svNote; // the kind's
    std::string Message;         // one line: what will happen and how to fix it
    int StatementIndex =
        -1;             // 0-based index of the generated statement it is about, in output order; -1 for none
    int OutputLine = 0; // 1-based line of the generated output it is about (that statement's); 0 for none
};

// "error", "warning" or "note".
std::string_view SeverityName(TSeverity Severity);

} // namespace quorin
