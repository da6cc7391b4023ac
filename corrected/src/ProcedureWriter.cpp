// SPDX-License-Identifier: MIT
#include "ProcedureWriter.h"

#include "kernel/HugePages.h"
#include "textutil/StringUtils.h"

namespace quorin {

namespace {

// Builds the source text of one Pascal procedure that loads or saves record fields through a
// TIniFile. Statements go straight into one growing body, while sketch lines, notes, local
// variables, nested functions and units gather in containers of their own, because they belong
// above the body and are known only once the walk has ended. Names picked for locals and nested
// functions pass through one set of taken names, so names to keep clear of must be reserved before
// the first statement asks for a helper or a local. Text comes last: it builds the head from those
// containers, puts it before the body and gives the body away.
constexpr std::string_view CrLf = "\r\n";

// Names of the procedure and its helpers, which no name of the writer's choice may take.
constexpr std::string_view FixedNames[] = {"AFileName",
                                           "Ini",
                                           "Result",
                                           "Section",
                                           "Key",
                                           "Current",
                                           "Min",
                                           "Max",
                                           "Value",
                                           "Digits",
                                           "Code",
                                           "Info",
                                           "Year",
                                           "Month",
                                           "Day",
                                           "Hour",
                                           "Minute",
                                           "Second",
                                           "MilliSecond",
                                           "At",
                                           "HasDate",
                                           "HasTime",
                                           "LoadParamFromFile",
                                           "SaveParamToFile"};

} // namespace

// Doubles each quote inside Text, as Pascal requires: O'Brien becomes 'O''Brien'. Empty Text gives
// '', a valid empty string.
std::string Literal(std::string_view Text) {
    std::string literal = "'";
    for (const char c : Text) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "'";
}

// Works on a copy, so one prefix key can serve many fields. While the expression ends in a
// literal, the new text is merged into it: 'Name' plus .X gives 'Name.X' rather than 'Name' +
// '.X'.
TKey TKey::Plus(std::string_view Text) const {
    TKey key = *this;
    key.Sketch += Text;
    if (key.OpenLiteral) {
        // Drops the closing quote of Code; substr(1) then drops the opening quote of the new
        // literal, so the two run on as one.
        key.Code.pop_back();
        key.Code += Literal(Text).substr(1);
    } else {
        key.Code += (key.Code.empty() ? "" : " + ") + Literal(Text);
    }
    key.OpenLiteral = true;
    return key;
}

// Appends Pascal code as it stands, so Expression must already be valid and quoted where needed.
// Sketched is the separate, readable form and has no effect on the code.
TKey TKey::PlusExpression(std::string_view Expression, std::string_view Sketched) const {
    TKey key = *this;
    key.Sketch += Sketched;
    // "'Name' + '[' + ..." reads better as "'Name[' + ...".
    if (key.OpenLiteral && Expression.starts_with("'")) {
        // For 'Name' and the expression '[' + IntToStr(I), close is 2: the bracket moves into the
        // first literal and " + IntToStr(I)" follows. A doubled quote also works: with 'it''s' the
        // search stops at the first of the pair, the quote added back takes its place, and the
        // rest 's' completes the pair.
        const std::size_t close = Expression.find('\'', 1);
        key.Code.pop_back();
        key.Code += std::string(Expression.substr(1, close - 1)) + "'";
        Expression.remove_prefix(close + 1);
        key.Code += Expression;
    } else {
        key.Code += (key.Code.empty() ? "" : " + ") + std::string(Expression);
    }
    // Says whether the next piece may be merged. It must follow what Code really ends with, since
    // merging removes the last character unseen.
    key.OpenLiteral = Expression.ends_with("'");
    return key;
}

TProcedureWriter::TProcedureWriter(bool LoadMode, std::size_t TextSize) : LoadMode_(LoadMode) {
    // Statements take about three times the size of their declarations; pages not written to
    // cost nothing, and those written to come as huge pages where the kernel gives them.
    Body_.reserve(4 * TextSize);
    // Has to come after reserve, because the advice is for the address range the buffer has now.
    // Text that outgrows the capacity would move to other memory.
    AdviseHugePages(Body_.data(), Body_.capacity());
    // Taken before anything else, so a local wanted as "Value" becomes "Value2" and can't clash
    // with a parameter inside a nested function.
    for (std::string_view name : FixedNames)
        Reserve(name);
}

// Stored in upper case because Pascal names ignore case: "value" and "Value" would be the same
// identifier. Reserving a name twice changes nothing.
void TProcedureWriter::Reserve(std::string_view Name) {
    Taken_.insert(UpperCase(Name));
}

bool TProcedureWriter::IsTaken(std::string_view Name) const {
    return Taken_.count(UpperCase(Name)) != 0;
}

std::string TProcedureWriter::Unique(std::string_view Base) {
    std::string name(Base);
    // Numbering starts at 2, so a taken "ReadEnum" gives "ReadEnum2", then "ReadEnum3". The result
    // is reserved at once, so a second call with the same base can't return it again.
    for (int k = 2; IsTaken(name); ++k)
        name = std::string(Base) + std::to_string(k);
    Reserve(name);
    return name;
}

// The section stays in force for every key written until the next call. The blank line before the
// heading is an ordinary sketch line, not a mark, so Text keeps it.
void TProcedureWriter::BeginSection(const std::string& Name) {
    Section_ = Name;
    Sketch_.push_back("");
    Sketch_.push_back("[" + Name + "]");
}

void TProcedureWriter::Line(int Indent, std::string_view Text) {
    // Counts what the three appends below add: indent 2 with "end;" is 4 + 4 + 2 = 10 bytes.
    // Indent is in steps of two spaces and must not be negative, as the cast would turn it into a
    // huge length.
    Written_ += static_cast<std::size_t>(Indent) * 2 + Text.size() + 2;
    Body_.append(static_cast<std::size_t>(Indent) * 2, ' ');
    Body_ += Text;
    Body_ += CrLf;
}

// The output is a Pascal line comment, so Path and Reason must hold no line break, or the rest
// would be read as code. The count goes up even when the line is written inside Capture and then
// dropped.
void TProcedureWriter::NotHandled(int Indent, std::string_view Path, std::string_view Reason) {
    ++NotHandled_;
    std::string line = "// Not handled: ";
    line += Path;
    line += ": ";
    line += Reason;
    Line(Indent, line);
}

void TProcedureWriter::Write(int Indent, std::string_view Method, const TKey& Key, std::string_view Value) {
    Line(Indent, "Ini." + std::string(Method) + "(" + Arguments(Key) + ", " + std::string(Value) + ");");
}

void TProcedureWriter::Read(int Indent, std::string_view Target, std::string_view Method, const TKey& Key,
                            std::string_view Default, bool OfIni) {
    // Default is pasted just before the closing parenthesis, so it may carry several arguments:
    // "P.A, 0, 255" fills Current, Min and Max of the ReadRange helper. Such helpers are plain
    // functions, hence no "Ini." in front.
    Line(Indent, std::string(Target) + " := " + (OfIni ? "Ini." : "") + std::string(Method) + "(" +
                     Arguments(Key) + ", " + std::string(Default) + ");");
}

void TProcedureWriter::Value(const TKey& Key, std::string_view Designator, int Indent,
                             std::string_view ReadMethod, std::string_view WriteMethod) {
    // The sketch gets its line in both modes, so loading and saving show the same keys.
    Sketch(Key);
    // The designator is also the default, so a key absent from the file leaves the field with the
    // value it had.
    if (LoadMode_)
        Read(Indent, Designator, ReadMethod, Key, Designator);
    else
        Write(Indent, WriteMethod, Key, Designator);
}

// Puts the statements so far aside, lets Write fill an empty body, then swaps back, so the large
// reserved buffer returns to Body_ without a copy. Only statements are set apart: sketch lines,
// locals, helpers, units and counts that Write causes stay even if the returned text is thrown
// away.
std::string TProcedureWriter::Capture(const std::function<void()>& Write) {
    std::string outer;
    outer.swap(Body_);
    Write();
    outer.swap(Body_);
    return outer;
}

std::string TProcedureWriter::Local(std::string_view Purpose, std::string_view Type) {
    // The type is part of the key, in upper case, so "Integer" and "integer" share one variable,
    // while the same purpose with another type gets a second one, such as "Text2".
    const std::string key = std::string(Purpose) + ":" + UpperCase(Type);
    if (const auto found = LocalNames_.find(key); found != LocalNames_.end()) return found->second;
    const std::string name = Unique(Purpose);
    LocalNames_.emplace(key, name);
    Locals_.emplace_back(name, std::string(Type));
    return name;
}

std::string
TProcedureWriter::Helper(std::string_view Base,
                         const std::function<std::vector<std::string>(const std::string&)>& Make) {
    // Looked up by the base name, not the final one, so a helper renamed to "ReadEnum2" is still
    // found by later calls and its text is made once.
    if (const auto found = HelperNames_.find(std::string(Base)); found != HelperNames_.end())
        return found->second;
    const std::string name = Unique(Base);
    HelperNames_.emplace(std::string(Base), name);
    std::string text;
    // Make gets the final name, which may differ from Base, and must return whole lines without
    // line ends. It runs before this call returns, so callers may capture their own locals by
    // reference.
    for (const std::string& line : Make(name)) {
        text += "  ";
        text += line;
        text += CrLf;
    }
    Helpers_.push_back(text);
    return name;
}

// A number out of its type's range, or none, leaves the value as it was.
std::string TProcedureWriter::ReadRange() {
    return Helper("ReadRange", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name +
                                            "(const Section, Key: string; Current, Min, Max: Int64): Int64;",
                                        "begin",
                                        "  Result := Ini.ReadInt64(Section, Key, Current);",
                                        "  if (Result < Min) or (Result > Max) then",
                                        "    Result := Current;",
                                        "end;"};
    });
}

// Members are stored by name. GetEnumValue gives -1 for a name it doesn't know, which is below any
// member's ordinal, so the range check turns it into Current. The unit is added for PTypeInfo and
// the two name functions.
std::string TProcedureWriter::ReadEnum() {
    Units.insert("TypInfo");
    return Helper("ReadEnum", [](const std::string& Name) {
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

// A printable character stands for itself; any other as "#" and its code, which a line of an INI
// file keeps whole.
std::string TProcedureWriter::CharText() {
    return Helper("CharText", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name + "(Code: Integer): string;",
                                        "begin",
                                        "  if (Code > 32) and (Code < 127) then",
                                        "    Result := Chr(Code)",
                                        "  else",
                                        "    Result := '#' + IntToStr(Code);",
                                        "end;"};
    });
}

// Undoes CharText, and the length is tested first so that a lone "#" is read as that character.
// "#9" gives 9, "#x" and "ab" give Current, and "#300" with Max 255 is refused by the last check.
std::string TProcedureWriter::ReadChar() {
    return Helper("ReadChar", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current, Min, Max: Integer): Integer;",
            "var",
            "  Value: string;",
            "begin",
            "  Value := Ini.ReadString(Section, Key, '');",
            "  if Length(Value) = 1 then",
            "    Result := Ord(Value[1])",
            "  else if (Length(Value) > 1) and (Value[1] = '#') then",
            "    Result := StrToIntDef(Copy(Value, 2, MaxInt), Current)",
            "  else",
            "    Result := Current;",
            "  if (Result < Min) or (Result > Max) then",
            "    Result := Current;",
            "end;"};
    });
}

// Numbers are written and read with a point whatever the locale.
std::string TProcedureWriter::PointSettings() {
    // TFormatSettings is a record, so the function changes its own copy and the program's global
    // settings stay as they are.
    return Helper("PointSettings", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name + ": TFormatSettings;", "begin",
                                        "  Result := FormatSettings;", "  Result.DecimalSeparator := '.';",
                                        "end;"};
    });
}

// Single and Double with the digits that bring them back.
std::string TProcedureWriter::FloatText() {
    // Asked for before Helper runs, so that its text comes first among the helpers: Pascal needs a
    // function declared before the one that calls it. The other methods that use these settings
    // keep the same order.
    const std::string settings = PointSettings();
    return Helper("FloatText", [&](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(Value: Double; Digits: Integer): string;", "begin",
            "  Result := FloatToStrF(Value, ffGeneral, Digits, 0, " + settings + ");", "end;"};
    });
}

// A missing key reads as an empty string, which isn't a number, so StrToFloatDef returns Current
// just as it does for malformed text.
std::string TProcedureWriter::ReadFloat() {
    const std::string settings = PointSettings();
    return Helper("ReadFloat", [&](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current: Double): Double;", "begin",
            "  Result := StrToFloatDef(Ini.ReadString(Section, Key, ''), Current, " + settings + ");",
            "end;"};
    });
}

// Str and Val keep every digit of the widest real, and know no locale.
std::string TProcedureWriter::ExtendedText() {
    return Helper("ExtendedText", [](const std::string& Name) {
        // Str puts a blank before a positive number; Trim takes it off.
        return std::vector<std::string>{"function " + Name + "(Value: Extended): string;", "begin",
                                        "  Str(Value, Result);", "  Result := Trim(Result);", "end;"};
    });
}

// Val sets Code to the position of the first character it can't use and to 0 when it read
// everything. An empty string also gives a nonzero Code, so a missing key ends in Current, as does
// malformed text.
std::string TProcedureWriter::ReadExtended() {
    return Helper("ReadExtended", [](const std::string& Name) {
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

// Currency holds exactly four decimals, so fixed format with four digits loses nothing: 1.5 is
// written as 1.5000, with no thousands separators.
std::string TProcedureWriter::CurrencyText() {
    const std::string settings = PointSettings();
    return Helper("CurrencyText", [&](const std::string& Name) {
        return std::vector<std::string>{"function " + Name + "(Value: Currency): string;", "begin",
                                        "  Result := CurrToStrF(Value, ffFixed, 4, " + settings + ");",
                                        "end;"};
    });
}

std::string TProcedureWriter::ReadCurrency() {
    const std::string settings = PointSettings();
    return Helper("ReadCurrency", [&](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current: Currency): Currency;", "begin",
            "  Result := StrToCurrDef(Ini.ReadString(Section, Key, ''), Current, " + settings + ");", "end;"};
    });
}

// Dates as year-month-day with four digits for the year, times to the millisecond, whatever the
// locale: "2024-03-15T09:30:12.000".
std::string TProcedureWriter::DateTimeText() {
    Units.insert("DateUtils");
    // The separators are quoted because FormatDateTime would replace a bare colon with the
    // locale's own and read a bare T as a time format. Minutes are "nn", since "mm" means the
    // month.
    return Helper("DateTimeText", [](const std::string& Name) {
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

// Reads by fixed positions what DateTimeText writes, so both must change together. In
// 2024-03-15T09:30:12.000 the year is at 1, month at 6 and day at 9; the time starts at 12, with
// minutes, seconds and milliseconds 3, 6 and 9 further on. Without a date the time starts at 1.
std::string TProcedureWriter::ReadDateTime() {
    Units.insert("DateUtils");
    // The starting date 1899-12-30 is day zero of TDateTime, so a value with only a time has no
    // day part. A part that isn't a number, or is cut off, leaves through Exit with Current;
    // numbers that form no real date, such as month 13, fail in TryEncodeDateTime. DateUtils is
    // needed for that function.
    return Helper("ReadDateTime", [](const std::string& Name) {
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

// StringToGUID raises an exception on malformed text, hence the try block. For a missing key the
// default is Current as text, which converts back to the same value.
std::string TProcedureWriter::ReadGuid() {
    return Helper("ReadGuid", [](const std::string& Name) {
        return std::vector<std::string>{
            "function " + Name + "(const Section, Key: string; Current: TGUID): TGUID;",
            "begin",
            "  try",
            "    Result := StringToGUID(Ini.ReadString(Section, Key, GUIDToString(Current)));",
            "  except",
            "    Result := Current;",
            "  end;",
            "end;"};
    });
}

std::string TProcedureWriter::Text(const std::vector<std::string>& Parameters) {
    std::string head = "{  --INI Lines--\r\n";
    // Leaves out a line only when it is both empty and a mark never filled by SketchAt; the blank
    // lines between sections are empty but not marked.
    for (std::size_t k = 0; k < Sketch_.size(); ++k)
        if (!Sketch_[k].empty() || !Marks_.count(k)) (head += Sketch_[k]) += CrLf;
    head += "\r\n}\r\n\r\n";
    head += "//Note:Corrected code: it compiles as it stands and brings back every field it writes";
    if (NotHandled_ == 0)
        head += ".\r\n";
    else if (NotHandled_ == 1)
        head += "; the field marked \"Not handled\" needs code of your own.\r\n";
    else
        head += "; the " + std::to_string(NotHandled_) +
                " fields marked \"Not handled\" need code of your own.\r\n";
    std::string units;
    // Units is a sorted set, so the list is free of duplicates and in the same order on each run:
    // "DateUtils, IniFiles, SysUtils".
    for (const std::string& unit : Units)
        units += (units.empty() ? "" : ", ") + unit;
    head += "// Needs " + units + " in the uses clause.\r\n";
    head += LoadMode_ ? "procedure LoadParamFromFile(const AFileName: TFileName"
                      : "procedure SaveParamToFile(const AFileName: TFileName";
    for (const std::string& parameter : Parameters)
        (head += "; ") += parameter;
    // Ini is declared ahead of the nested functions, which use it directly instead of taking it as
    // a parameter.
    head += ");\r\nvar\r\n  Ini: TIniFile;\r\n";
    for (const auto& [name, type] : Locals_)
        head += "  " + name + ": " + type + ";\r\n";
    // Nested functions must stand between the variables and the procedure's begin, in order of
    // first use, so those that call another come after it.
    for (const std::string& helper : Helpers_)
        (head += CrLf) += helper;
    head += "\r\nbegin\r\n  Ini := TIniFile.Create(AFileName);\r\n  try\r\n";
    for (const std::string& note : Notes_)
        head += "    " + note + "\r\n";
    // The statements, most of the text, stay where they were written, in room made for them.
    Body_.insert(0, head);
    Body_ += "  finally\r\n    Ini.Free;\r\n  end;\r\nend;";
    // The move is needed because Body_ is a member and would otherwise be copied. It leaves the
    // writer without its statements, so nothing may be added or asked for afterwards.
    return std::move(Body_);
}

} // namespace quorin
