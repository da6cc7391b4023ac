// SPDX-License-Identifier: MIT
#include "corrected/CorrectedCode.h"

#include <vector>

#include "Emitter.h"
#include "KnownTypes.h"
#include "Plan.h"
#include "ProcedureWriter.h"
#include "pascal/PascalDeclarations.h"
#include "textutil/StringList.h"

namespace quorin {

std::string GenerateCorrectedCode(std::string_view SourceText, bool LoadMode,
                                  std::span<const std::string_view> TypeSources) {
    const std::string text = ToCrLfLineBreaks(SourceText);
    const TPascalDeclarations declarations = ReadPascalDeclarations(text);
    std::vector<TPascalDeclarations> sources;
    sources.reserve(TypeSources.size());
    for (const std::string_view source : TypeSources)
        sources.push_back(ReadPascalDeclarations(source));
    const TKnownTypes types(declarations, sources);
    TProcedureWriter writer(LoadMode, text.size());
    // The procedure's own names keep clear of the text's types and enumeration members.
    for (const TTypeDecl& type : declarations.Types)
        writer.Reserve(type.Name);
    for (const auto& [member, type] : declarations.EnumValues)
        writer.Reserve(member);
    const TPlan plan = MakePlan(declarations, types, writer);
    return EmitPlan(plan, writer, LoadMode, text.size());
}

} // namespace quorin
