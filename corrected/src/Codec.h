// SPDX-License-Identifier: MIT
// A codec keeps the values of one storage family in an INI file: for a value's plan, the
// statements that save it and those that load it back, as lines the emitter writes, and the
// nested helper functions those statements call. Each codec is one file, registered in the
// table of Codecs.cpp.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Plan.h"
#include "ProcedureWriter.h"

namespace quorin {

// A form's lines, their indent counted from the value's own.
using TForm = std::vector<TFormLine>;

// What a codec's forms are made for: the value's plan, where it stands, and the procedure's
// names (its helpers, locals and units are taken through Names; it writes no line itself).
struct TCodecCall {
    const TValuePlan& Plan;
    const std::string& Value; // the value's designator: "Settings.Window.Left"
    const TKey& Key;
    TProcedureWriter& Names;

    std::string Arguments() const { return Names.Arguments(Key); }
};

struct TCodec {
    TValueKind Kind;
    TForm (*Load)(const TCodecCall&);
    TForm (*Save)(const TCodecCall&);
};

// The codec of a kind below vkCodecEnd.
const TCodec& CodecOf(TValueKind Kind);

// A dynamic array's length (ArrayCodec.cpp); its plan is the array's.
TForm LoadArrayCount(const TCodecCall& Call);
TForm SaveArrayCount(const TCodecCall& Call);

// Helpers more than one codec calls.
std::string ReadRangeHelper(TProcedureWriter& Names);     // an Int64 within bounds, else the current value
std::string PointSettingsHelper(TProcedureWriter& Names); // format settings with a decimal point

// A single statement.
inline TForm Statement(std::string Text) {
    return {{0, std::move(Text)}};
}
// "Ini.<Method>(Section, Key, Value);"
inline TForm WriteForm(const TCodecCall& Call, std::string_view Method, std::string_view Value) {
    return Statement("Ini." + std::string(Method) + "(" + Call.Arguments() + ", " + std::string(Value) +
                     ");");
}
// "Value := <Function>(Section, Key, Value);", Function an INI method or a helper.
inline TForm ReadForm(const TCodecCall& Call, std::string_view Function) {
    return Statement(Call.Value + " := " + std::string(Function) + "(" + Call.Arguments() + ", " +
                     Call.Value + ");");
}

} // namespace quorin
