// SPDX-License-Identifier: MIT
// Every kind of finding the checks make, one row each: its stable code, its severity, the template
// its message is made from, and what it means with a wrong and a right example. The filter shows
// the code after each message, docs/FINDINGS.md is printed from the rows, and tests name kinds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "checks/Finding.h"

namespace quorin {

// A placeholder of a message template, "{field}", and the text that stands for it.
struct TPlaceholder {
    std::string_view Name;
    std::string_view Value;
};

struct TFindingKindRow {
    TFindingKind Kind;
    std::string_view Code; // "Q302"; never reused for another kind
    TSeverity Severity;
    // The message with its {placeholders}; each placeholder is explained in Placeholders.
    std::string_view Template;
    std::string_view Placeholders;
    std::string_view Explanation; // what goes wrong, in a sentence or two
    std::string_view Wrong;       // Pascal declarations that give the finding (lines joined by "\n")
    std::string_view Right;       // the same made right
};

// The last clause of the findings of headers whose variable does not compile (Q102 to Q106), which
// the findings of their statements (Q201) leave out.
constexpr std::string_view HeaderFixClause = "; remove the section from the generated code";

// The rows, in the order of TFindingKind.
std::span<const TFindingKindRow> FindingKindRows();

const TFindingKindRow& FindingKindRow(TFindingKind Kind);

// The kind's template with every {name} replaced by its value.
// A placeholder given twice takes its first value.
std::string FindingMessage(TFindingKind Kind, std::span<const TPlaceholder> Values);
std::string FindingMessage(TFindingKind Kind, std::initializer_list<TPlaceholder> Values = {});

// docs/FINDINGS.md: every row, as Markdown.
std::string FindingKindsMarkdown();

} // namespace quorin
