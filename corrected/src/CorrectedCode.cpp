// SPDX-License-Identifier: MIT
#include "corrected/CorrectedCode.h"

#include <algorithm>
#include <set>
#include <vector>

#include "Conditions.h"

#include "Emitter.h"
#include "KnownTypes.h"
#include "Plan.h"
#include "ProcedureWriter.h"
#include "pascal/PascalDeclarations.h"
#include "textutil/StringList.h"

namespace quorin {

void GenerateCorrectedCodeTo(std::string_view SourceText, bool LoadMode,
                             std::span<const std::string_view> TypeSources,
                             const std::function<void(std::string_view)>& Sink, int* Records) {
    // The text with CR LF line breaks, a copy only when it has others.
    std::string converted;
    std::string_view text = SourceText;
    if (!HasCrLfLineBreaksOnly(text)) text = converted = ToCrLfLineBreaks(SourceText);
    // With its conditional directives blanked out, the text gives the fields of every branch,
    // each then written under its own condition; unless a directive stands around more than
    // fields (a record's head), which only the text as the compiler reads it gives right.
    TConditions conditions(text);
    TPascalDeclarations declarations = ReadPascalDeclarations(text);
    if (!conditions.Empty()) {
        std::string blanked = conditions.Blanked(text);
        TPascalDeclarations all = ReadPascalDeclarations(blanked);
        bool sameRecords =
            all.Records.size() == declarations.Records.size() &&
            std::equal(all.Records.begin(), all.Records.end(), declarations.Records.begin(),
                       [](const TRecordDecl& A, const TRecordDecl& B) { return A.Name == B.Name; });
        // Every field the compiler reads is read with the directives blanked out too.
        if (sameRecords) {
            std::set<std::pair<int, std::string_view>> fields;
            for (const TFieldDecl& field : all.Fields)
                fields.emplace(field.Record,
                               std::string_view(blanked).substr(field.NameOffset, field.NameLength));
            for (const TFieldDecl& field : declarations.Fields)
                sameRecords =
                    sameRecords && fields.count({field.Record, std::string_view(text).substr(
                                                                   field.NameOffset, field.NameLength)}) != 0;
        }
        if (sameRecords) {
            // Read again from the text kept, after the two readings are let go.
            all = TPascalDeclarations();
            declarations = TPascalDeclarations();
            converted = std::move(blanked);
            text = converted;
            declarations = ReadPascalDeclarations(text);
        }
    }
    std::vector<int> fieldConditions;
    if (!conditions.Empty()) {
        std::vector<std::uint32_t> offsets;
        offsets.reserve(declarations.Fields.size());
        for (const TFieldDecl& field : declarations.Fields)
            offsets.push_back(field.NameOffset);
        fieldConditions = conditions.Of(offsets);
    }
    std::vector<TPascalDeclarations> sources;
    sources.reserve(TypeSources.size());
    for (const std::string_view source : TypeSources)
        sources.push_back(ReadPascalDeclarations(source));
    const TKnownTypes types(declarations, sources);
    TProcedureWriter writer(LoadMode, declarations);
    TPlan plan = MakePlan(declarations, types, writer, std::move(fieldConditions), conditions.All());
    if (Records) *Records = static_cast<int>(plan.Parameters.size());
    TProcedureWriter statements = writer.Fork(); // the same names for the second pass
    writer.StreamSketchTo(Sink);
    writer.WriteHead(EmitPlan(plan, writer, LoadMode, text.size()));
    statements.StreamStatementsTo(Sink);
    EmitPlan(plan, statements, LoadMode, text.size());
    statements.Finish();
}

std::string GenerateCorrectedCode(std::string_view SourceText, bool LoadMode,
                                  std::span<const std::string_view> TypeSources, int* Records) {
    std::string code;
    GenerateCorrectedCodeTo(
        SourceText, LoadMode, TypeSources, [&code](std::string_view Piece) { code += Piece; }, Records);
    return code;
}

} // namespace quorin
