// SPDX-License-Identifier: MIT
#include "checks/FindingKinds.h"

namespace quorin {

namespace {

// The last clause of a header's finding (HeaderFixClause), which the findings of its statements
// leave out.
#define REMOVE_SECTION "; remove the section from the generated code"
// The consequence in the findings of statements that name no field of their record.
#define FAILS "the generated {statement} will not compile"
// Explains the {statement} hole that FAILS brings into a template. A row whose template uses FAILS
// puts this at the end of its hole list, or the generated document would show {statement} without
// saying what it is. It has no separator of its own, so the rows write "; " before it.
#define FAILS_HOLE "{statement}: the generated section and name, as in 'Conn.Port'"
// The start of a field's finding when the statement is not on the field's own line.
#define ELSEWHERE_HOLE                                                                                       \
    "{elsewhere}: empty, or \"this line is not the declaration of NAME, but its statement is the first for " \
    "that field: \" when the statement comes from another line; "
// For the rows whose template opens with "{elsewhere}{field} is {type}", Q301 to Q308.
// ELSEWHERE_HOLE already ends in "; ", so {field} can follow it directly, while this text ends
// without a separator and a row adds its further holes with "; " in front. Q217 and Q218 use
// ELSEWHERE_HOLE alone, because they have no {type} or mean a class by it.
#define TYPE_HOLES                                                                                           \
    ELSEWHERE_HOLE "{field}: the field; {type}: its type in words (\"a Word\", \"a TMode (an "               \
                   "enumeration)\")"
// The shared opening of Q401 to Q407, which ends in ": " so that the row's reason follows at once.
// The verb is a hole because the subject can be one field or several: with "Timeout" and "gets"
// the message starts "Timeout gets no statement: ", with two names the caller passes "get".
#define NO_STATEMENT "{fields} {get} no statement: "
// Goes with NO_STATEMENT, as its two holes need explaining in each row that uses it. Like the
// other hole texts it ends without a period, since FindingKindsMarkdown adds one after the
// complete list. Q401 and Q402 append "; {record}: ..." for the extra hole in their reason.
#define NO_STATEMENT_HOLES                                                                                   \
    "{fields}: the fields of the line that get no statement; {get}: \"get\" or \"gets\""

// One row per kind, in this order: kind, code, severity, message template, what the template's
// holes stand for, explanation, wrong sample, right sample. The position of a row is its kind's
// number, so a new row goes where its kind stands in TFindingKind. The first digit of a code
// groups the rows: 1 for headers, 2 for statements, 3 for field types, 4 for fields without a
// statement, 5 for nesting depth. A new hole in a template needs its entry in the hole list and a
// value from the code that reports the finding.
constexpr TFindingKindRow Rows[] = {
    {fdNoRecordHeader, "Q101", svError,
     "no line holds both \"=\" and \"record\", so the generated procedure declares no record and its var "
     "section "
     "stays empty, which will not compile; write each record's header as \"TName = record\" on one line",
     "", "The generator finds a record only by a line holding both \"=\" and the word record.",
     "TConn =\n  record\n    Port: Integer;\n  end;", "TConn = record\n  Port: Integer;\nend;"},
    {fdConstantHeader, "Q102", svError,
     "{name} is a constant but holds \"record\" and \"=\", so it gets the section {section} and the variable "
     "{variable}, which will not compile" REMOVE_SECTION,
     "{name}: the text before \"=\"; {section}: it without a leading T; {variable}: the var line's "
     "declaration",
     "A constant whose line holds the word record is taken for a record header.", "const\n  MaxRecords = 10;",
     "const\n  MaxItems = 10;"},
    {fdNotATypeHeader, "Q103", svError,
     "{name} is not a type declaration but holds \"record\" and \"=\", so it gets the section {section} and "
     "the "
     "variable {variable}, which will not compile" REMOVE_SECTION,
     "{name}: the text before \"=\"; {section}: it without a leading T; {variable}: the var line's "
     "declaration",
     "A line that is no type declaration, holding \"=\" and the word record, is taken for a record header.",
     "if Kind = RecordKind then", "if Kind = ItemKind then"},
    {fdHelperHeader, "Q104", svError,
     "{type} is a helper, which no variable can have, so {variable} will not compile" REMOVE_SECTION,
     "{type}: the helper; {variable}: the var line's declaration",
     "A record helper gets a section and a variable, and no variable can be of a helper type.",
     "TPointHelper = record helper for TPoint\n  function Sum: Integer;\nend;",
     "(keep helpers out of the text given to the generator)"},
    {fdGenericHeader, "Q105", svError,
     "the generic type {type} gets the variable {variable}, which will not compile" REMOVE_SECTION,
     "{type}: the generic type; {variable}: the var line's declaration",
     "A generic record cannot be the type of a variable without its type arguments.",
     "TBox<T> = record\n  Value: T;\nend;", "TIntBox = record\n  Value: Integer;\nend;"},
    {fdBadVariableHeader, "Q106", svError,
     "the type {type} gets the variable {variable}, which will not compile" REMOVE_SECTION,
     "{type}: the record type; {variable}: the var line's declaration",
     "The variable's name is the type's without its leading T; it must be an identifier other than the "
     "type's "
     "name.",
     "Record1 = record\n  A: Integer;\nend;", "TRecord1 = record\n  A: Integer;\nend;"},
    {fdRecordTypeOfField, "Q107", svNote,
     "{type} is also the type of {field}{more}: its own section {section} and variable {section} are "
     "separate "
     "from {those} and hold nothing of {them}; store the fields of {field} one by one",
     "{field}: the first field of that type; {more}: \" and N more fields\" or empty; {those}: \"that "
     "field\" or "
     "\"those fields\"; {them}: \"it\" or \"them\"",
     "A record that is the type of another record's field gets a section of its own, filled from its own "
     "variable, not from that field.",
     "TInner = record\n  X: Integer;\nend;\nTOuter = record\n  Inner: TInner;\nend;",
     "TOuter = record\n  InnerX: Integer;\nend;"},
    {fdStatementUnderBrokenHeader, "Q201", svError,
     "the generated statement for {field} will not compile: {reason}",
     "{field}: the field name; {reason}: the header's own finding (Q102 to Q106) without its last clause",
     "Every statement of a section whose variable does not compile fails with it.",
     "TBox<T> = record\n  Value: T;\nend;", "TIntBox = record\n  Value: Integer;\nend;"},
    {fdStatementUnderNonRecord, "Q202", svError,
     "the generated statement for {field} will not compile: {type} is {class}, not a record, but holds "
     "\"record\", so it gets a section",
     "{field}: the field name; {type}: the type; {class}: what it is (\"a class\", \"an enumeration\")",
     "A type that is no record, but whose line holds the word record, gets statements that name no field.",
     "TRecordKinds = (rkOne, rkTwo);", "TItemKinds = (ikOne, ikTwo);"},
    {fdSeveralNamesOneStatement, "Q203", svError,
     "{names}: several fields in one declaration get one statement, which will not compile, and none of them "
     "a "
     "statement of its own; declare one field per line",
     "{names}: the names as the declaration lists them",
     "The generator takes everything before the colon for one field name.", "Left, Top: Integer;",
     "Left: Integer;\nTop: Integer;"},
    {fdSecondKey, "Q204", svWarning,
     "{which} already gave {field} a statement: this one writes a second key for it; remove it",
     "{which}: \"an earlier line\" or \"this line\"; {field}: the field",
     "A second statement for a field stores it under a second key, which nothing reads back.",
     "TConn = record\n  Port: Integer;\nend;\nvar\n  Port: Integer;",
     "TConn = record\n  Port: Integer;\nend;"},
    {fdLeftOutForLinux, "Q205", svError,
     "{field} is left out by a conditional directive when Free Pascal compiles for Linux: the generated "
     "statement will not compile there; put the statement under the same condition",
     "{field}: the field name",
     "The generator ignores conditional directives, so a field that exists only on some systems gets a "
     "statement everywhere.",
     "{$IFDEF MSWINDOWS}\n  Path: string;\n{$ENDIF}",
     "{$IFDEF MSWINDOWS} ... Ini.ReadString(...) ... {$ENDIF}"},
    {fdSeparatorInName, "Q206", svError,
     "the field name {field} holds a line separator (U+2028) or paragraph separator (U+2029), which is no "
     "line "
     "break to the generator and cannot stand in Pascal code: the generated statement will not compile; put "
     "a "
     "line break in its place",
     "{field}: the field name as the generator reads it",
     "U+2028 and U+2029 end a line in some editors but not for the generator.",
     "A: Integer;(U+2028)B: Integer;", "A: Integer;\nB: Integer;"},
    {fdNestedRecordField, "Q207", svError,
     "{field} is a field of a nested record: " FAILS
     "; declare the nested record as a type of its own and store its fields from there",
     "{field}: the field; " FAILS_HOLE,
     "The generator addresses a nested record's fields as fields of the outer record.",
     "TWin = record\n  Pos: record\n    X: Integer;\n  end;\nend;",
     "TPos = record\n  X: Integer;\nend;\nTWin = record\n  Pos: TPos;\nend;"},
    {fdSplitDeclaration, "Q208", svError,
     "the declaration of {field} is split over two lines, so its statement has no field name: " FAILS
     "; write the declaration on one line",
     "{field}: the field; " FAILS_HOLE, "The field name must stand before the colon on the same line.",
     "Count\n  : Integer;", "Count: Integer;"},
    {fdVariantTagName, "Q209", svError,
     "the tag of the variant part gets the field name {name}: " FAILS
     "; declare the tag {field} as a field of its own before the case",
     "{name}: what the generator takes for the name; {field}: the tag; " FAILS_HOLE,
     "The generator takes \"case\" for part of the tag's name.", "case Kind: Integer of",
     "Kind: Integer;\ncase Integer of"},
    {fdFieldOfOtherRecord, "Q210", svError,
     "{field} is a field of {record}, not of {type}: " FAILS "; remove it",
     "{field}: the field; {record}: the record it belongs to; {type}: the header's type; " FAILS_HOLE,
     "A field of a record the generator sees no header for lands in the section before it.",
     "TA = record\n  X: Integer;\nend;\nTB =\n  record\n    Y: Integer;\n  end;",
     "TA = record\n  X: Integer;\nend;\nTB = record\n  Y: Integer;\nend;"},
    {fdNameHoldsMore, "Q211", svError,
     "the field name {name} holds more than {field}: " FAILS "; put {field} on a line of its own",
     "{name}: what the generator takes for the name; {field}: the field; " FAILS_HOLE,
     "Text before the field on its line becomes part of the name.", "private Count: Integer;",
     "private\n  Count: Integer;"},
    {fdVariantLabel, "Q212", svError,
     "the variant label {name} is taken for a field: " FAILS
     "; put the variant's fields on lines of their own",
     "{name}: the label and what follows it; " FAILS_HOLE,
     "The colon after a variant's label looks like a field's to the generator.", "0: (R: Double);",
     "0: (\n  R: Double);"},
    {fdMethodOrProperty, "Q213", svError, "{name} is a method or property, not a field: " FAILS "; remove it",
     "{name}: the text before the colon; " FAILS_HOLE,
     "A method's or property's line holds a colon, and the generator takes it for a field.",
     "function Address: string;",
     "(leave methods and properties out of the text, or remove their statements)"},
    {fdConstant, "Q214", svError, "{name} is a constant, not a field of {type}: " FAILS "; remove it",
     "{name}: the constant; {type}: the header's type; " FAILS_HOLE,
     "A typed constant after a record holds a colon and becomes a statement of that record.",
     "const\n  Max: Integer = 5;", "(leave constants out of the text)"},
    {fdVariable, "Q215", svError, "{name} is a variable, not a field of {type}: " FAILS "; remove it",
     "{name}: the variable; {type}: the header's type; " FAILS_HOLE,
     "A variable declared after a record becomes a statement of that record.", "var\n  Count: Integer;",
     "(leave variables out of the text)"},
    {fdNotAField, "Q216", svError, "{name} is not a field of {type}: " FAILS "; remove it",
     "{name}: the text before the colon; {type}: the header's type; " FAILS_HOLE,
     "Any other line with a colon after a header becomes a statement.", "Result := A: B;",
     "(leave code out of the text)"},
    {fdStrictPrivate, "Q217", svError,
     "{elsewhere}{field} is strict private: the generated statement cannot reach it and will not compile; "
     "make "
     "it public, or store it through a property or method",
     ELSEWHERE_HOLE "{field}: the field", "The generated procedure is outside the record and cannot see it.",
     "strict private\n  FCount: Integer;", "public\n  FCount: Integer;"},
    {fdClassField, "Q218", svError,
     "{elsewhere}{field} is a field of the class {type}, whose name holds \"record\": the generated code "
     "compiles, but {section} holds no object, so the statement for {field} fails with an access violation; "
     "remove the section",
     ELSEWHERE_HOLE "{field}: the field; {type}: the class; {section}: the variable",
     "A class variable that nothing creates holds nil.", "TMacroRecorder = class\n  Count: Integer;\nend;",
     "(store a class's fields from code that has an object)"},
    {fdUnknownType, "Q301", svNote,
     "{elsewhere}{field} is {type}, declared outside this text: the generated {method} fits only if it is "
     "{kind}; check it",
     TYPE_HOLES "; {method}: the INI method; {kind}: \"a string\" or \"of that kind\"",
     "The checks cannot tell what a type declared elsewhere is; give its source with --types.",
     "Shape: TShapeKind;", "type TShapeKind = (skCircle, skSquare); { in the text or in --types }"},
    {fdDoesNotCompile, "Q302", svError,
     "{elsewhere}{field} is {type}: the generated {method} will not compile; {fix}",
     TYPE_HOLES "; {method}: the INI method; {fix}: how to store the type",
     "The INI method the generator picked does not take or give the field's type.", "Port: Word;",
     "Port: Integer;"},
    {fdOtherModeFails, "Q303", svWarning,
     "{elsewhere}{field} is {type}: the generated {method} for it will not compile, so the value does not "
     "come "
     "back; {fix}",
     TYPE_HOLES "; {method}: the other mode's INI method; {fix}: how to store the type",
     "This mode's statement compiles, the other's does not, so what is written is never read back.",
     "C: Char; { WriteString compiles, ReadString does not }", "C: string;"},
    {fdVariant, "Q304", svWarning,
     "{elsewhere}{field} is {type}: {write}/{read} bring the value back as {as}, whatever it held; declare "
     "it "
     "with the type it holds",
     TYPE_HOLES "; {write}, {read}: the INI methods; {as}: what comes back",
     "A Variant comes back as a string.", "V: Variant;", "V: Integer;"},
    {fdKeeps32Bits, "Q305", svWarning, "{elsewhere}{field} is {type}: {method} keeps only 32 bits; {fix}",
     TYPE_HOLES "; {method}: the INI method; {fix}: the 64-bit method",
     "ReadInteger and WriteInteger take 32 bits.", "Size: Int64;",
     "Size: Integer; { or ReadInt64 and WriteInt64 }"},
    {fdFloatAsDate, "Q306", svWarning,
     "{elsewhere}{field} is {type}: {method} stores it as a date and time, which changes the value; use "
     "ReadFloat/WriteFloat",
     TYPE_HOLES "; {method}: the INI method",
     "A float whose type's name holds DateTime is stored as a date, which keeps only so many digits.",
     "TDateTimeRatio = Double;\nRatio: TDateTimeRatio;", "TRatio = Double;\nRatio: TRatio;"},
    {fdKeepsOnlyTime, "Q307", svWarning,
     "{elsewhere}{field} is {type}: {method} keeps only the time of day; {fix}",
     TYPE_HOLES "; {method}: the INI method; {fix}: the method that keeps it",
     "A date and time whose type's name holds Time is stored with ReadTime and WriteTime, which drop the "
     "date.",
     "TStartTime = TDateTime;\nStart: TStartTime;", "Start: TDateTime;"},
    {fdKeepsOnlyDate, "Q308", svWarning, "{elsewhere}{field} is {type}: {method} keeps only the date; {fix}",
     TYPE_HOLES "; {method}: the INI method; {fix}: the method that keeps it",
     "A date and time whose type's name holds Date is stored with ReadDate and WriteDate, which drop the "
     "time of day.",
     "TEndDate = TDateTime;\nFinish: TEndDate;", "Finish: TDateTime;"},
    {fdNoHeaderSeen, "Q401", svWarning,
     NO_STATEMENT
     "the generator sees no header for {record} (it needs \"=\" and \"record\" on one line); write "
     "the header on one line",
     NO_STATEMENT_HOLES "; {record}: the record",
     "Without a header line the record's fields get no statements.",
     "TConn =\n  record\n    Port: Integer;\n  end;", "TConn = record\n  Port: Integer;\nend;"},
    {fdNestedRecordFields, "Q402", svWarning,
     NO_STATEMENT
     "it belongs to a nested record, whose fields the generator addresses as fields of {record}; "
     "declare the nested record as a type of its own",
     NO_STATEMENT_HOLES "; {record}: the outer record",
     "The statement for a nested record's field names no field.", "Pos: record\n  X: Integer;\nend;",
     "Pos: TPos; { TPos = record X: Integer; end; }"},
    {fdVariantTagField, "Q403", svWarning,
     NO_STATEMENT
     "the generator takes \"case\" for part of its name; declare it as a field of its own before the "
     "case",
     NO_STATEMENT_HOLES, "The variant part's tag has no statement of its own.", "case Kind: Integer of",
     "Kind: Integer;\ncase Integer of"},
    {fdSeveralNamesNoStatement, "Q404", svWarning,
     NO_STATEMENT
     "the one statement of a declaration of several fields names them all at once; declare one field "
     "per line",
     NO_STATEMENT_HOLES, "Fields declared together share one statement, which names none of them.",
     "Left,\n  Top: Integer;", "Left: Integer;\nTop: Integer;"},
    {fdAfterSeparator, "Q405", svWarning,
     NO_STATEMENT
     "a line separator (U+2028) or paragraph separator (U+2029) is no line break to the generator, "
     "which reads only the first declaration of a line; put a line break in its place",
     NO_STATEMENT_HOLES, "U+2028 and U+2029 end a line in some editors but not for the generator.",
     "A: Integer;(U+2028)B: Integer;", "A: Integer;\nB: Integer;"},
    {fdSecondOnLine, "Q406", svWarning,
     NO_STATEMENT "the generator reads only the first declaration of a line; declare one field per line",
     NO_STATEMENT_HOLES, "A line gives at most one statement.", "Retries: Integer; Timeout: Integer;",
     "Retries: Integer;\nTimeout: Integer;"},
    {fdNotSeenAsField, "Q407", svWarning,
     NO_STATEMENT
     "the generator does not see this declaration as a field; write it as \"Name: Type;\" on one line",
     NO_STATEMENT_HOLES, "The generator needs the name and its colon on one line.", "Count\n  : Integer;",
     "Count: Integer;"},
    {fdTooDeep, "Q501", svNote,
     "the declaration nests more than {levels} levels deep here, and the checks read nothing deeper; what is "
     "deeper may break the generated code unseen",
     "{levels}: how deep the checks read",
     "The checks stop following nested declarations at a fixed depth, so that no text can exhaust them.",
     "A: record B: record C: record ... end; end; end;", "(declare deep parts as types of their own)"},
};

// Runs at compile time and makes sure that Rows can be indexed by kind. The loop finds rows that
// are swapped, doubled or missing in the middle, and the size comparison finds what the loop
// cannot, such as a missing last row.
constexpr bool RowsInKindOrder() {
    // Compares each position with the kind stored there. If the rows of Q102 and Q103 changed
    // places, position 1 would hold fdNotATypeHeader where fdConstantHeader is expected, and the
    // result would be false.
    for (std::size_t k = 0; k < std::size(Rows); ++k)
        if (Rows[k].Kind != static_cast<TFindingKind>(k)) return false;
    // When the last kind has no row, the rows before it still match their positions and the loop
    // passes. Only the count then differs from fdCount, and FindingKindRow would read past the end
    // of the array for that kind, because it checks against fdCount and not against the size of
    // Rows.
    return std::size(Rows) == fdCount;
}
// FindingKindRow and the check below take Rows[kind] without a search. With this assertion a wrong
// order stops the build, where otherwise a finding would appear under another kind's code and
// text.
static_assert(RowsInKindOrder(), "one row per finding kind, in the order of TFindingKind");

// The findings of a header's statements (Q201) quote the header's own without this clause.
constexpr bool HeaderRowsEndWithFixClause() {
    // These are the kinds of Q102 to Q106, the ones that the {reason} of Q201 can quote. Q101 and
    // Q107 are not in the list, since their templates end in advice of their own. A new header
    // kind that Q201 is to quote belongs in this list, and its template must end in
    // REMOVE_SECTION.
    for (const TFindingKind kind :
         {fdConstantHeader, fdNotATypeHeader, fdHelperHeader, fdGenericHeader, fdBadVariableHeader})
        if (!Rows[kind].Template.ends_with(HeaderFixClause)) return false;
    return true;
}
// The clause exists twice: as the macro REMOVE_SECTION, because only a literal can be joined to
// the neighbouring literals in a row, and as HeaderFixClause for use in code. Changing the wording
// of one without the other stops the build here. The check must stand after the one on row order,
// as it finds its rows by kind.
static_assert(HeaderRowsEndWithFixClause(), "a header's template ends with HeaderFixClause");

// Writes one sample as a fenced Pascal block. The text is copied as it stands, so a sample must
// not contain a line of three backquotes, which would close the block early. Right samples that
// are a remark in parentheses rather than code go through here too.
void AppendMarkdownCode(std::string& Out, std::string_view Text) {
    Out += "```pascal\n";
    Out += Text;
    // The line break in front puts the closing fence on a line of its own, since the samples in
    // Rows end without one. A sample that ended in a line break would show an empty last line.
    Out += "\n```\n";
}

} // namespace

// Gives a view of the table itself, without a copy. Rows is a constant of static lifetime, so the
// view stays valid for the whole run, and the index of an element is the number of its kind.
std::span<const TFindingKindRow> FindingKindRows() {
    return Rows;
}

const TFindingKindRow& FindingKindRow(TFindingKind Kind) {
    // A kind outside the enumeration, fdCount included, gets the first row, Q101, so that the
    // index stays inside the array and the function can return a reference in every case. The row
    // order asserted above is what makes the plain index correct.
    return Rows[Kind < fdCount ? Kind : fdNoRecordHeader];
}

// Lets a caller write the values as a braced list. The span made here points into that list, which
// lives until the call is over, and the returned string owns its text, so nothing refers to the
// list afterwards.
std::string FindingMessage(TFindingKind Kind, std::initializer_list<TPlaceholder> Values) {
    return FindingMessage(Kind, std::span<const TPlaceholder>(Values.begin(), Values.size()));
}

// Fills a template in one pass from left to right: it copies the text up to the next hole, then
// the hole's value, and goes on after the closing brace. In Q305, "{elsewhere}{field} is {type}:
// ...", the first hole opens at 0 and closes at 10, so the name is the 9 characters from 1 and the
// search resumes at 11, where {field} opens. A hole may occur more than once, as {section} does in
// Q107, and gets the same value each time. Templates must close each brace they open.
std::string FindingMessage(TFindingKind Kind, std::span<const TPlaceholder> Values) {
    const std::string_view text = FindingKindRow(Kind).Template;
    std::string message;
    std::size_t at = 0;
    // The condition looks for the next hole from the current position and keeps where it opens. A
    // template without holes, such as that of Q101, never enters the loop and is copied whole
    // after it.
    for (std::size_t open; (open = text.find('{', at)) != std::string_view::npos;) {
        const std::size_t close = text.find('}', open);
        const std::string_view name = text.substr(open + 1, close - open - 1);
        message += text.substr(at, open - at);
        // Moves past the hole before its value is looked up. From open to this position is then
        // exactly the hole with its braces, which is the piece copied below when no value has its
        // name: for {field} at 11 that is 11 to 18, seven characters.
        at = close + 1;
        bool given = false;
        // The first value with the hole's name wins, and later ones of the same name are ignored.
        // A value whose name does not occur in the template has no effect, so the order of the
        // values is free.
        for (const TPlaceholder& value : Values)
            if (value.Name == name) {
                // The value goes to the message and not back into the template, so it is not
                // searched for holes. Braces in a value, which Pascal uses for comments and
                // directives, therefore come out unchanged.
                message += value.Value;
                // A flag is needed because an empty value counts as given: {elsewhere} is empty
                // when the statement is on the field's own line, and the hole must then vanish
                // instead of being shown.
                given = true;
                break;
            }
        // A placeholder left unfilled shows as it stands, which the tests of each kind catch.
        if (!given) message += text.substr(open, at - open);
    }
    // Adds what follows the last hole. When the template ends in a hole, as Q302 does with {fix},
    // the position equals the length of the text, for which substr returns an empty view.
    message += text.substr(at);
    return message;
}

// Builds the whole document from Rows: the introduction, a table with one line per kind, then a
// section per kind. Both loops follow the row order, so a changed row changes the document, which
// then has to be made again.
std::string FindingKindsMarkdown() {
    std::string out =
        "# Findings of `quorin-gen --check`\n\n"
        "<!-- Made from checks/src/FindingKinds.cpp by `quorin-findings-doc`; `make test` fails when it is "
        "not current. -->\n\n"
        "Each finding ends with its code in brackets, as in `settings.pas:4:5: error: Port is a Word: ... "
        "[Q302]`. Codes never change their meaning. In a message template, `{name}` stands for a part taken "
        "from the text.\n\n| Code | Severity | What it means |\n|---|---|---|\n";
    // A table line must stay on one line with three cells, so an explanation in Rows may hold
    // neither a line break nor a vertical bar. The code serves as link text and as link target,
    // and the second loop writes the same code as the heading of the section.
    for (const TFindingKindRow& row : Rows) {
        out += "| [" + std::string(row.Code) + "](#" + std::string(row.Code) + ") | " +
               std::string(SeverityName(row.Severity)) + " | " + std::string(row.Explanation) + " |\n";
    }
    for (const TFindingKindRow& row : Rows) {
        out += "\n## " + std::string(row.Code) + "\n\n";
        out += std::string(SeverityName(row.Severity)) + ": " + std::string(row.Explanation) + "\n\n";
        // The template is written raw and not through FindingMessage, so that the reader sees the
        // holes by name. Only its start gets the quote mark, which is enough because the templates
        // hold no line breaks.
        out += "> " + std::string(row.Template) + "\n\n";
        // Q101 has no holes and an empty list, and without this test its section would show a lone
        // period. The hole lists in Rows end without a period, which is added here, while the
        // explanations bring their own.
        if (!row.Placeholders.empty()) out += std::string(row.Placeholders) + ".\n\n";
        out += "Wrong:\n\n";
        AppendMarkdownCode(out, row.Wrong);
        out += "\nRight:\n\n";
        AppendMarkdownCode(out, row.Right);
    }
    return out;
}

} // namespace quorin
