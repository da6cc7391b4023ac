// SPDX-License-Identifier: MIT
#include "TypeVerdict.h"

#include <algorithm>
#include <initializer_list>

#include <vector>

#include "Excerpt.h"
#include "checks/FindingKinds.h"

namespace quorin {

namespace {

bool IsKind(TFieldKind Kind, std::initializer_list<TFieldKind> Kinds) {
    return std::find(Kinds.begin(), Kinds.end(), Kind) != Kinds.end();
}

// These four kinds form one group because Pascal's date and time types are floating-point numbers
// underneath, so StatementCompiles gives them the same answers.
bool IsDateOrFloatKind(TFieldKind Kind) {
    return IsKind(Kind, {fkFloat, fkDateTime, fkDate, fkTime});
}

// The INI method that keeps the value of a field of the class, as a fix.
std::string_view FixFor(TTypeClass Class, bool LoadMode) {
    // Classes with an INI method of their own get advice for the statement at hand. The others
    // ignore LoadMode, because their advice changes the declaration or both statements together.
    switch (Class) {
    case tcOrdinal:
        return LoadMode ? "read it with ReadInteger" : "write it with WriteInteger";
    case tcInt64:
        return "use ReadInt64/WriteInt64";
    case tcFloat:
        return LoadMode ? "read it with ReadFloat" : "write it with WriteFloat";
    // StatementCompiles accepts no load statement at all for this class, so switching the method
    // could not help and the declaration has to change.
    case tcReal48:
        return "declare it as Double and use ReadFloat/WriteFloat";
    case tcDateTime:
        return LoadMode ? "read it with ReadDateTime" : "write it with WriteDateTime";
    case tcDate:
        return LoadMode ? "read it with ReadDate" : "write it with WriteDate";
    case tcTime:
        return LoadMode ? "read it with ReadTime" : "write it with WriteTime";
    case tcString:
        return LoadMode ? "read it with ReadString" : "write it with WriteString";
    case tcChar:
        return "store it with WriteString and read it back as the first character of ReadString";
    case tcPChar:
        return "declare it as string";
    case tcBoolean:
        return LoadMode ? "read it with ReadBool" : "write it with WriteBool";
    case tcVariant:
        return "declare it with the type it holds";
    case tcEnum:
        return "store Ord() of it with WriteInteger and cast ReadInteger back";
    case tcSet:
        return "store it as an integer bit mask or as a list of names";
    case tcRecord:
        return "store its fields one by one";
    case tcClass:
        return "store its contents yourself (a TStrings through its CommaText, for example)";
    case tcArray:
        return "store its elements one by one";
    case tcPointer:
    case tcProcedure:
        return "store the data it refers to instead";
    case tcFile:
        return "store the file's name instead";
    // Both leave the switch for the general advice below. Without a default label, a compiler that
    // checks enum switches can point out a class added later.
    case tcUnknown:
    case tcCount:
        break;
    }
    return "check its type";
}

// "a Word", "a record", "a TMode (an enumeration)": what a field is, after "Port is".
std::string TypeWords(const TTypeRef& Type, TTypeClass Class) {
    // A type without a name can only be described by its class.
    if (Type.Name.empty()) return std::string(ClassName(Class));
    std::string text(Article(Type.Name));
    text += ' ';
    text += Excerpt(Type.Name);
    // The class is added in parentheses only when the name alone does not lead to it through
    // LibraryTypeClass. An unknown class is left out, since ClassName would only add "a type".
    const TTypeClass library = LibraryTypeClass(Type.Name);
    if (library != Class && Class != tcUnknown) text += " (" + std::string(ClassName(Class)) + ")";
    return text;
}

} // namespace

// Answers for one direction only; JudgeType calls it once per mode to learn whether the pair of
// statements works.
bool StatementCompiles(TTypeClass Class, TFieldKind Kind, bool LoadMode) {
    switch (Class) {
    case tcOrdinal:
    case tcInt64:
        // Pascal converts an integer to floating point implicitly but not back. An integer field
        // can thus be passed to WriteFloat, while assigning ReadFloat to it does not compile.
        return Kind == fkInteger || (!LoadMode && IsDateOrFloatKind(Kind));
    case tcFloat:
    case tcDateTime:
    case tcDate:
    case tcTime:
        // The mirror image of the integer case: the result of ReadInteger can be assigned to a
        // floating-point field, but WriteInteger does not take one.
        return IsDateOrFloatKind(Kind) || (LoadMode && Kind == fkInteger);
    case tcReal48:
        return !LoadMode && Kind == fkFloat;
    case tcString:
        return Kind == fkString;
    case tcChar:
    case tcPChar:
        // A character or character pointer converts to a string when written, but a string read
        // back cannot be assigned to it.
        return !LoadMode && Kind == fkString;
    case tcBoolean:
        return Kind == fkBool;
    case tcVariant:
        return true;
    // Enumerations, sets, records, classes, arrays, pointers, procedural types and files end here,
    // and so does tcUnknown. JudgeType therefore has to sort out tcUnknown before it asks.
    default:
        return false;
    }
}

// Each phrase carries its own article, so it can follow "is" or stand in the parentheses of
// TypeWords.
std::string_view ClassName(TTypeClass Class) {
    switch (Class) {
    case tcEnum:
        return "an enumeration";
    case tcSet:
        return "a set";
    case tcRecord:
        return "a record";
    case tcClass:
        return "a class";
    case tcArray:
        return "an array";
    case tcPointer:
        return "a pointer";
    case tcProcedure:
        return "a procedural type";
    case tcFile:
        return "a file";
    case tcOrdinal:
        return "an integer of up to 32 bits";
    case tcInt64:
        return "a 64-bit integer";
    case tcFloat:
        return "a floating-point number";
    case tcReal48:
        return "a Real48";
    case tcDateTime:
        return "a date and time";
    case tcDate:
        return "a date";
    case tcTime:
        return "a time of day";
    case tcString:
        return "a string";
    case tcChar:
        return "a character";
    case tcPChar:
        return "a character pointer";
    case tcBoolean:
        return "a Boolean";
    case tcVariant:
        return "a variant";
    case tcUnknown:
    case tcCount:
        break;
    }
    return "a type";
}

// The order of the tests matters: the first match wins, and those after the two compile checks can
// rely on both modes compiling. For an integer field with fkFloat, saving gives toOtherModeFails
// and loading gives toNoCompile.
TTypeOutcome JudgeType(TTypeClass Class, TFieldKind Kind, bool LoadMode) {
    if (Class == tcUnknown) return toUnknownType;
    if (!StatementCompiles(Class, Kind, LoadMode)) return toNoCompile;
    if (!StatementCompiles(Class, Kind, !LoadMode)) return toOtherModeFails;
    if (Class == tcVariant) return toVariant;
    if (Class == tcInt64 && Kind == fkInteger) return toKeeps32Bits;
    if (Class == tcFloat && IsKind(Kind, {fkDateTime, fkDate, fkTime})) return toFloatAsDate;
    // A date class with fkDateTime or fkFloat passes both of these tests and works, as does tcDate
    // with fkDate.
    if ((Class == tcDateTime || Class == tcDate) && Kind == fkTime) return toKeepsOnlyTime;
    if ((Class == tcDateTime || Class == tcTime) && Kind == fkDate) return toKeepsOnlyDate;
    return toWorks;
}

TVerdict TypeVerdict(std::string_view Field, const TTypeRef& Type, TTypeClass Class, TFieldKind Kind,
                     bool LoadMode, std::string_view Elsewhere) {
    const TTypeOutcome outcome = JudgeType(Class, Kind, LoadMode);
    // The empty verdict still has fdUnknownType as its Kind, so callers must look at Found first.
    if (outcome == toWorks) return {};
    const std::string method = GetIniMethodName(Kind, LoadMode);
    const std::string field = Excerpt(Field);
    const std::string type = TypeWords(Type, Class);
    const std::string_view fix = FixFor(Class, LoadMode);
    const auto verdict = [&](TFindingKind Finding, std::initializer_list<TPlaceholder> More) {
        // A value given in More comes first and so wins over the common one.
        std::vector<TPlaceholder> values(More);
        values.insert(
            values.end(),
            {{"elsewhere", Elsewhere}, {"field", field}, {"type", type}, {"method", method}, {"fix", fix}});
        return TVerdict{Finding, FindingMessage(Finding, values), true};
    };
    switch (outcome) {
    case toUnknownType:
        return verdict(fdUnknownType, {{"kind", Kind == fkString ? "a string" : "of that kind"}});
    case toNoCompile:
        return verdict(fdDoesNotCompile, {});
    case toOtherModeFails:
        // Replaces the common method with that of the opposite mode, the one that fails to
        // compile. The fix still speaks of the current mode.
        return verdict(fdOtherModeFails, {{"method", GetIniMethodName(Kind, !LoadMode)}});
    case toVariant: {
        const std::string write = GetIniMethodName(Kind, false);
        const std::string read = GetIniMethodName(Kind, true);
        // Drops the four letters of "Read", so "ReadFloat" becomes "a Float". A name shorter than
        // four characters would make substr throw.
        const std::string as = Kind == fkString ? std::string("a string") : "a " + read.substr(4);
        return verdict(fdVariant, {{"write", write}, {"read", read}, {"as", as}});
    }
    case toKeeps32Bits:
        // The common fix for this class names both methods; here only the one for the current mode
        // is given.
        return verdict(fdKeeps32Bits,
                       {{"fix", LoadMode ? "read it with ReadInt64" : "write it with WriteInt64"}});
    case toFloatAsDate:
        return verdict(fdFloatAsDate, {});
    case toKeepsOnlyTime:
        return verdict(fdKeepsOnlyTime, {});
    case toKeepsOnlyDate:
        return verdict(fdKeepsOnlyDate, {});
    case toWorks:
        break;
    }
    return {};
}

} // namespace quorin
