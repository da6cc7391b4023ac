// SPDX-License-Identifier: MIT
// Sets as their members between commas: "Name=fsBold,fsItalic". Members are matched without
// regard to case or blanks; members of an enumeration without run-time names, and of integers or
// characters, are written as their ordinals.
#include "../Codec.h"
#include "textutil/StringUtils.h"

namespace quorin {

namespace {

// The loop variable over the members and a member's text, for a set whose members the text does
// not list.
struct TMemberLoop {
    std::string Variable;
    std::string Text;
};

TMemberLoop MemberLoop(const TCodecCall& Call) {
    TMemberLoop loop;
    loop.Variable = Call.Names.Local("Member", Call.Plan.MemberType);
    if (Call.Plan.ByName) {
        Call.Names.Units.insert("TypInfo");
        loop.Text = "GetEnumName(TypeInfo(" + Call.Plan.Base + "), Ord(" + loop.Variable + "))";
    } else {
        loop.Text = "IntToStr(Ord(" + loop.Variable + "))";
    }
    return loop;
}

TForm Load(const TCodecCall& Call) {
    const TValuePlan& plan = Call.Plan;
    const std::string& v = Call.Value;
    const std::string text = Call.Names.TextVariable();
    const bool members = !plan.Members.empty();
    const TMemberLoop loop = members ? TMemberLoop{} : MemberLoop(Call);
    TForm form = Statement("if Ini.ValueExists(" + Call.Arguments() + ") then");
    form.push_back({0, "begin"});
    form.push_back({1, text + " := ',' + UpperCase(StringReplace(Ini.ReadString(" + Call.Arguments() +
                           ", ''), ' ', '', [rfReplaceAll])) + ',';"});
    form.push_back({1, v + " := [];"});
    if (members) {
        for (std::string_view member : plan.Members)
            form.push_back({1, "if Pos('," + UpperCase(member) + ",', " + text + ") > 0 then Include(" + v +
                                   ", " + plan.MemberPrefix + std::string(member) + ");"});
    } else {
        form.push_back({1, "for " + loop.Variable + " := " + plan.Low + " to " + plan.High + " do"});
        form.push_back({2, "if Pos(',' + UpperCase(" + loop.Text + ") + ',', " + text +
                               ") > 0 then Include(" + v + ", " + loop.Variable + ");"});
    }
    form.push_back({0, "end;"});
    return form;
}

TForm Save(const TCodecCall& Call) {
    const TValuePlan& plan = Call.Plan;
    const std::string& v = Call.Value;
    const std::string text = Call.Names.TextVariable();
    TForm form = Statement(text + " := '';");
    if (!plan.Members.empty()) {
        for (std::string_view member : plan.Members)
            form.push_back({0, "if " + plan.MemberPrefix + std::string(member) + " in " + v + " then " +
                                   text + " := " + text + " + '," + std::string(member) + "';"});
    } else {
        const TMemberLoop loop = MemberLoop(Call);
        form.push_back({0, "for " + loop.Variable + " := " + plan.Low + " to " + plan.High + " do"});
        form.push_back({1, "if " + loop.Variable + " in " + v + " then " + text + " := " + text +
                               " + ',' + " + loop.Text + ";"});
    }
    const TForm write = WriteForm(Call, "WriteString", "Copy(" + text + ", 2, MaxInt)");
    form.insert(form.end(), write.begin(), write.end());
    return form;
}

} // namespace

extern const TCodec SetCodec{vkSet, Load, Save};

} // namespace quorin
