// SPDX-License-Identifier: MIT
// Dates as year-month-day with four digits for the year, times to the millisecond, whatever the
// locale: "Name=2024-03-15T09:30:12.000", "Name=2024-03-15", "Name=09:30:12.000".
#include "../Codec.h"

namespace quorin {

namespace {

// The separators are quoted so that FormatDateTime copies them as they stand instead of putting in
// the locale's, and "T" because a bare t is a format code. ReadDateTime finds its fields by
// position, so the widths here must not change.
std::string DateTimeText(TProcedureWriter& Names) {
    Names.Units.insert("DateUtils");
    return Names.Helper("DateTimeText", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(Value: TDateTime; HasDate, HasTime: Boolean): string;",
            "begin",
            "  if HasDate and HasTime then",
            "    Result := FormatDateTime('yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss\".\"zzz', Value)",
            "  else if HasDate then",
            "    Result := FormatDateTime('yyyy\"-\"mm\"-\"dd', Value)",
            "  else",
            "    Result := FormatDateTime('hh\":\"nn\":\"ss\".\"zzz', Value);",
            "end;"};
    });
}

// Fields are cut out by position: in "2024-03-15T09:30:12.000" the hour starts at 12, the minute
// at 15, the second at 18 and the milliseconds at 21. Without a date, At stays 1 and the same
// offsets apply. The preset day, 1899-12-30, is day zero of TDateTime, so a time alone gives just
// the fraction. A field that is no number, as with a missing key, exits with Current; the last
// test puts Current back when the numbers make no real date, such as month 13.
std::string ReadDateTime(TProcedureWriter& Names) {
    Names.Units.insert("DateUtils");
    return Names.Helper("ReadDateTime", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name +
                "(const Section, Key: string; Current: TDateTime; HasDate, HasTime: Boolean): TDateTime;",
            "var",
            "  Value: string;",
            "  Year, Month, Day, Hour, Minute, Second, MilliSecond, At: Integer;",
            "begin",
            "  Result := Current;",
            "  Value := Ini.ReadString(Section, Key, '');",
            "  Year := 1899;",
            "  Month := 12;",
            "  Day := 30;",
            "  Hour := 0;",
            "  Minute := 0;",
            "  Second := 0;",
            "  MilliSecond := 0;",
            "  At := 1;",
            "  if HasDate then",
            "  begin",
            "    if not (TryStrToInt(Copy(Value, 1, 4), Year) and TryStrToInt(Copy(Value, 6, 2), Month) and",
            "      TryStrToInt(Copy(Value, 9, 2), Day)) then",
            "      Exit;",
            "    At := 12;",
            "  end;",
            "  if HasTime then",
            "    if not (TryStrToInt(Copy(Value, At, 2), Hour) and TryStrToInt(Copy(Value, At + 3, 2), "
            "Minute) and",
            "      TryStrToInt(Copy(Value, At + 6, 2), Second) and TryStrToInt(Copy(Value, At + 9, 3), "
            "MilliSecond)) then",
            "      Exit;",
            "  if not TryEncodeDateTime(Year, Month, Day, Hour, Minute, Second, MilliSecond, Result) then",
            "    Result := Current;",
            "end;"};
    });
}

// The two Boolean arguments that end the calls of both helpers, so loading expects the same layout
// that saving wrote: a plain date gives "True, False".
std::string Flags(const TValuePlan& Plan) {
    return std::string(Plan.HasDate ? "True" : "False") + ", " + (Plan.HasTime ? "True" : "False");
}

TForm Load(const TCodecCall& Call) {
    return Statement(Call.Value + " := " + ReadDateTime(Call.Names) + "(" + Call.Arguments() + ", " +
                     Call.Value + ", " + Flags(Call.Plan) + ");");
}

TForm Save(const TCodecCall& Call) {
    return WriteForm(Call, "WriteString",
                     DateTimeText(Call.Names) + "(" + Call.Value + ", " + Flags(Call.Plan) + ")");
}

} // namespace

extern const TCodec DateTimeCodec{vkDateTime, Load, Save};

} // namespace quorin
