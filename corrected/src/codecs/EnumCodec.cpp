// SPDX-License-Identifier: MIT
// Enumerations by their members' names: "Name=alRight". An enumeration that keeps its names at
// run time goes through TypInfo; one that does not (members with values of their own) has its
// members written out, and a value without a name is kept as its ordinal.
#include "../Codec.h"

namespace quorin {

namespace {

// The current value's name is the default, so a missing key gives Current back. GetEnumValue
// returns -1 for an unknown name, which falls below Min; the bounds also turn away names of the
// base enumeration that lie outside a subrange.
std::string ReadEnum(TProcedureWriter& Names) {
    Names.Units.insert("TypInfo");
    return Names.Helper("ReadEnum", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name +
                "(const Section, Key: string; Info: PTypeInfo; Current, Min, Max: Integer): Integer;",
            "begin",
            "  Result := GetEnumValue(Info, Ini.ReadString(Section, Key, GetEnumName(Info, Current)));",
            "  if (Result < Min) or (Result > Max) then",
            "    Result := Current;",
            "end;"};
    });
}

TForm Load(const TCodecCall& Call) {
    const TValuePlan& plan = Call.Plan;
    const std::string& v = Call.Value;
    if (plan.ByName) {
        Call.Names.Units.insert("TypInfo");
        return Statement(v + " := " + plan.Cast + "(" + ReadEnum(Call.Names) + "(" + Call.Arguments() +
                         ", TypeInfo(" + plan.Base + "), Ord(" + v + "), Ord(Low(" + v + ")), Ord(High(" + v +
                         "))));");
    }
    // The key is read once into the shared text variable and then compared with each name in turn.
    // Text that matches none, the empty default included, leaves the value as it was.
    const std::string text = Call.Names.TextVariable();
    TForm form = Statement(text + " := Ini.ReadString(" + Call.Arguments() + ", '');");
    for (std::size_t k = 0; k < plan.Members.size(); ++k) {
        const std::string_view member = plan.Members[k];
        form.push_back({0, std::string(k == 0 ? "if " : "else if ") + "SameText(" + text + ", " +
                               Literal(member) + ") then"});
        // Pascal allows no semicolon before "else", so just the last assignment gets one: of two
        // members, the first line ends bare and the second closes the whole chain.
        form.push_back({1, v + " := " + plan.MemberPrefix + std::string(member) +
                               (k + 1 == plan.Members.size() ? ";" : "")});
    }
    return form;
}

TForm Save(const TCodecCall& Call) {
    const TValuePlan& plan = Call.Plan;
    const std::string& v = Call.Value;
    // The test must be the same as in Load, since each branch there reads what its counterpart
    // here writes.
    if (plan.ByName) {
        Call.Names.Units.insert("TypInfo");
        return WriteForm(Call, "WriteString", "GetEnumName(TypeInfo(" + plan.Base + "), Ord(" + v + "))");
    }
    const std::string text = Call.Names.TextVariable();
    TForm form = Statement("case " + v + " of");
    for (std::string_view member : plan.Members)
        form.push_back(
            {1, plan.MemberPrefix + std::string(member) + ": " + text + " := " + Literal(member) + ";"});
    // An ordinal that no case label covers ends here, so a value of 7 without a name is written as
    // "7".
    form.push_back({0, "else"});
    form.push_back({1, text + " := IntToStr(Ord(" + v + "));"});
    form.push_back({0, "end;"});
    // The write follows the case statement once for all branches, each of which has set the text
    // by then.
    const TForm write = WriteForm(Call, "WriteString", text);
    form.insert(form.end(), write.begin(), write.end());
    return form;
}

} // namespace

extern const TCodec EnumCodec{vkEnum, Load, Save};

} // namespace quorin
