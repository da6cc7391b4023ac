// SPDX-License-Identifier: MIT
// Reals as decimal text with a point whatever the locale, with the digits that bring them back:
// "Name=0.1", "Name=1.7976931348623157E+308". A Comp is kept as the integer it holds, a Currency
// with its four decimals: "Name=12.3400".
#include "../Codec.h"

namespace quorin {

// The function result is a copy of the global FormatSettings, so changing its separator leaves the
// program's own settings alone. It stands outside the unnamed namespace, so other source files can
// link to it.
std::string PointSettingsHelper(TProcedureWriter& Names) {
    return Names.Helper("PointSettings", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name + ": TFormatSettings;", "begin",
                                        "  Result := FormatSettings;", "  Result.DecimalSeparator := '.';",
                                        "end;"};
    });
}

namespace {

// Single and Double with the digits that bring them back, on every platform.
std::string FloatText(TProcedureWriter& Names) {
    // Asked for before FloatText itself, because helpers are kept in order of first use and a
    // Pascal function must be declared before the one that calls it. The other helpers here that
    // need the settings keep the same order.
    const std::string settings = PointSettingsHelper(Names);
    return Names.Helper("FloatText", [&](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(Value: Double; Digits: Integer): string;",
            "begin",
            "  // Where Extended is Double (win64), FloatToStrF gives at most 15 digits; Str gives all.",
            "  {$IF SizeOf(Extended) = SizeOf(Double)}",
            "  if Digits > 15 then",
            "  begin",
            "    Str(Value, Result);",
            "    Result := Trim(Result);",
            "    Exit;",
            "  end;",
            "  {$IFEND}",
            "  Result := FloatToStrF(Value, ffGeneral, Digits, 0, " + settings + ");",
            "end;"};
    });
}

// One helper serves Single and Double, as a Double holds each Single exactly. A Single 0.1 is
// saved with nine digits as "0.100000001", read as a Double and rounded to the same Single on
// assignment. Missing or malformed text gives Current.
std::string ReadFloat(TProcedureWriter& Names) {
    const std::string settings = PointSettingsHelper(Names);
    return Names.Helper("ReadFloat", [&](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current: Double): Double;", "begin",
            "  Result := StrToFloatDef(Ini.ReadString(Section, Key, ''), Current, " + settings + ");",
            "end;"};
    });
}

// Str and Val keep every digit of the widest real, and know no locale.
std::string ExtendedText(TProcedureWriter& Names) {
    // Str puts a blank before a number that is not negative; Trim takes it off so that the value
    // starts right after the "=".
    return Names.Helper("ExtendedText", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name + "(Value: Extended): string;", "begin",
                                        "  Str(Value, Result);", "  Result := Trim(Result);", "end;"};
    });
}

// Val reports the position of the first bad character in Code, and zero for success. An empty
// string, as from a missing key, is an error too, so Current then replaces whatever Val left in
// Result.
std::string ReadExtended(TProcedureWriter& Names) {
    return Names.Helper("ReadExtended", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name +
                                            "(const Section, Key: string; Current: Extended): Extended;",
                                        "var",
                                        "  Code: Integer;",
                                        "begin",
                                        "  Val(Ini.ReadString(Section, Key, ''), Result, Code);",
                                        "  if Code <> 0 then",
                                        "    Result := Current;",
                                        "end;"};
    });
}

// ffFixed with four decimals writes all that a Currency can hold and no thousands separators,
// which StrToCurrDef would not accept on the way back: 1234.5 becomes "1234.5000".
std::string CurrencyText(TProcedureWriter& Names) {
    const std::string settings = PointSettingsHelper(Names);
    return Names.Helper("CurrencyText", [&](const std::string& Name) {
        return std::vector<std::string>{"function " + Name + "(Value: Currency): string;", "begin",
                                        "  Result := CurrToStrF(Value, ffFixed, 4, " + settings + ");",
                                        "end;"};
    });
}

// The text is converted straight to Currency rather than through ReadFloat, so a large amount does
// not lose digits in a Double.
std::string ReadCurrency(TProcedureWriter& Names) {
    const std::string settings = PointSettingsHelper(Names);
    return Names.Helper("ReadCurrency", [&](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current: Currency): Currency;", "begin",
            "  Result := StrToCurrDef(Ini.ReadString(Section, Key, ''), Current, " + settings + ");", "end;"};
    });
}

// The cases must pair with those in Save, since each reader expects its own writer's text. Forms
// not named here go through Val, the widest path.
TForm Load(const TCodecCall& Call) {
    const std::string& v = Call.Value;
    switch (Call.Plan.Form) {
    case nfComp:
        // ReadInt64 takes an integer default, so Trunc turns the current Comp into one; a Comp has
        // no fraction to lose.
        return Statement(v + " := Ini.ReadInt64(" + Call.Arguments() + ", Trunc(" + v + "));");
    case nfCurrency:
        return ReadForm(Call, ReadCurrency(Call.Names));
    case nfSingle:
    case nfDouble:
        return ReadForm(Call, ReadFloat(Call.Names));
    default:
        return ReadForm(Call, ReadExtended(Call.Names));
    }
}

TForm Save(const TCodecCall& Call) {
    const std::string& v = Call.Value;
    switch (Call.Plan.Form) {
    case nfComp:
        return WriteForm(Call, "WriteInt64", "Trunc(" + v + ")");
    case nfCurrency:
        return WriteForm(Call, "WriteString", CurrencyText(Call.Names) + "(" + v + ")");
    case nfSingle:
    case nfDouble:
        // The digit count also picks the path inside FloatText: 9 stays with FloatToStrF on every
        // platform, while 17 takes the Str branch where Extended is no wider than Double.
        return WriteForm(Call, "WriteString",
                         FloatText(Call.Names) + "(" + v + ", " + (Call.Plan.Form == nfSingle ? "9" : "17") +
                             ")");
    default:
        return WriteForm(Call, "WriteString", ExtendedText(Call.Names) + "(" + v + ")");
    }
}

} // namespace

// A const at namespace scope is private to its source file by default; extern gives the table
// entry a name that other files can link to.
extern const TCodec FloatCodec{vkFloat, Load, Save};

} // namespace quorin
