// SPDX-License-Identifier: MIT
#include "pascal/PascalTypes.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "pascal/PascalNames.h"
#include "textutil/SubstringSearch.h"

namespace quorin {

namespace {

// Classifies Pascal library types by name from a fixed table, without looking at any declaration.
// Both public lookups go through FindLibraryType, which searches a hash index built over
// LibraryTypes at the first lookup and only read afterwards, so callers need no set-up call. The
// index points into the array instead of copying entries, which makes the array the one place to
// extend. A name that is not listed gives tcUnknown or lfOther, not an error. Article stands apart
// from the table and picks the indefinite article for a name in a message or sentence.
struct TLibraryType {
    // Spelled as usual in Pascal source; the case does not matter, because the index hashes and
    // compares names without regard to it. It views a string literal, so it stays valid for the
    // whole run.
    std::string_view Name;
    // The broad kind of the type. Several names may share it and still differ in Form: Integer and
    // Byte are both tcOrdinal, but lfInteger and lfFitsInteger.
    TTypeClass Class;
    // Refines Class where types of one class need telling apart, such as Int64 and UInt64. Rows
    // that leave it out get lfOther, so a new row needs a form only if it is to be singled out.
    TLibraryForm Form = lfOther;
};

// Free Pascal on 64-bit targets: NativeInt, PtrInt and SizeInt are 64 bits wide; LCL's TColor
// is a subrange of LongInt, TCursor of SmallInt.
constexpr TLibraryType LibraryTypes[] = {
    {"Integer", tcOrdinal, lfInteger},
    {"LongInt", tcOrdinal, lfInteger},
    {"SmallInt", tcOrdinal, lfFitsInteger},
    {"ShortInt", tcOrdinal, lfFitsInteger},
    {"Byte", tcOrdinal, lfFitsInteger},
    {"Word", tcOrdinal, lfFitsInteger},
    {"Cardinal", tcOrdinal},
    {"LongWord", tcOrdinal},
    {"DWord", tcOrdinal},
    {"Int8", tcOrdinal, lfFitsInteger},
    {"Int16", tcOrdinal, lfFitsInteger},
    {"Int32", tcOrdinal, lfFitsInteger},
    {"UInt8", tcOrdinal, lfFitsInteger},
    {"UInt16", tcOrdinal, lfFitsInteger},
    {"UInt32", tcOrdinal},
    {"FixedInt", tcOrdinal},
    {"FixedUInt", tcOrdinal},
    {"THandle", tcOrdinal},
    {"TColor", tcOrdinal},
    {"TGraphicsColor", tcOrdinal},
    {"TAlphaColor", tcOrdinal},
    {"TCursor", tcOrdinal},
    {"TModalResult", tcOrdinal},
    {"TShortCut", tcOrdinal},
    {"TImageIndex", tcOrdinal},
    {"TTabOrder", tcOrdinal},
    {"TFontCharset", tcOrdinal},
    {"TFontPitch", tcEnum},
    {"HWND", tcOrdinal},
    {"UINT", tcOrdinal},
    {"ULONG", tcOrdinal},
    {"LONG", tcOrdinal},
    {"ByteBool", tcBoolean},
    {"Int64", tcInt64},
    {"UInt64", tcInt64, lfUnsigned64},
    {"QWord", tcInt64, lfUnsigned64},
    {"NativeInt", tcInt64},
    {"NativeUInt", tcInt64, lfUnsigned64},
    {"PtrInt", tcInt64},
    {"PtrUInt", tcInt64, lfUnsigned64},
    {"SizeInt", tcInt64},
    {"SizeUInt", tcInt64, lfUnsigned64},
    {"LargeInt", tcInt64},
    {"LargeUInt", tcInt64, lfUnsigned64},
    {"TLargeInteger", tcInt64},
    {"Single", tcFloat, lfSingle},
    {"Double", tcFloat, lfDouble},
    {"Extended", tcFloat},
    {"Real", tcFloat, lfDouble},
    {"Currency", tcFloat, lfCurrency},
    {"Comp", tcFloat, lfComp},
    {"Float", tcFloat},
    {"ValReal", tcFloat},
    {"Real48", tcReal48},
    {"TDateTime", tcDateTime},
    {"TDate", tcDate},
    {"TTime", tcTime},
    {"String", tcString},
    {"AnsiString", tcString},
    {"WideString", tcString, lfWideString},
    {"UnicodeString", tcString, lfWideString},
    {"UTF8String", tcString},
    {"RawByteString", tcString},
    {"ShortString", tcString},
    {"TFileName", tcString},
    {"TCaption", tcString},
    {"TTranslateString", tcString},
    {"OpenString", tcString},
    {"Char", tcChar},
    {"AnsiChar", tcChar},
    {"WideChar", tcChar},
    {"UnicodeChar", tcChar},
    {"PChar", tcPChar},
    {"PAnsiChar", tcPChar},
    {"PWideChar", tcPChar},
    {"PUnicodeChar", tcPChar},
    {"Boolean", tcBoolean},
    {"WordBool", tcBoolean},
    {"LongBool", tcBoolean},
    {"Variant", tcVariant},
    {"OleVariant", tcVariant},
    {"TFontStyle", tcEnum},
    {"TAlign", tcEnum},
    {"TAlignment", tcEnum},
    {"TWindowState", tcEnum},
    {"TFormBorderStyle", tcEnum},
    {"TBorderStyle", tcEnum},
    {"TPosition", tcEnum},
    {"TCheckBoxState", tcEnum},
    {"TPenStyle", tcEnum},
    {"TBrushStyle", tcEnum},
    {"TTextLayout", tcEnum},
    {"TScrollStyle", tcEnum},
    {"TDuplicates", tcEnum},
    {"TSeekOrigin", tcEnum},
    {"TMsgDlgType", tcEnum},
    {"TLeftRight", tcEnum},
    {"TFontStyles", tcSet},
    {"TShiftState", tcSet},
    {"TAnchors", tcSet},
    {"TBorderIcons", tcSet},
    {"TMsgDlgButtons", tcSet},
    {"TSysCharSet", tcSet},
    {"TPoint", tcRecord},
    {"TRect", tcRecord},
    {"TSize", tcRecord},
    {"TPointF", tcRecord},
    {"TRectF", tcRecord},
    {"TSizeF", tcRecord},
    {"TSmallPoint", tcRecord},
    {"TGUID", tcRecord},
    {"TFormatSettings", tcRecord},
    {"TSearchRec", tcRecord},
    {"TMethod", tcRecord},
    {"TVarRec", tcRecord},
    {"TObject", tcClass},
    {"TPersistent", tcClass},
    {"TComponent", tcClass},
    {"TStrings", tcClass},
    {"TStringList", tcClass},
    {"TList", tcClass},
    {"TFPList", tcClass},
    {"TObjectList", tcClass},
    {"TCollection", tcClass},
    {"TCollectionItem", tcClass},
    {"TStream", tcClass},
    {"TMemoryStream", tcClass},
    {"TFileStream", tcClass},
    {"TStringStream", tcClass},
    {"TIniFile", tcClass},
    {"TMemIniFile", tcClass},
    {"TCustomIniFile", tcClass},
    {"TFont", tcClass},
    {"TBitmap", tcClass},
    {"TIcon", tcClass},
    {"TPicture", tcClass},
    {"TPen", tcClass},
    {"TBrush", tcClass},
    {"TCanvas", tcClass},
    {"TForm", tcClass},
    {"TControl", tcClass},
    {"TWinControl", tcClass},
    {"TThread", tcClass},
    {"TTimer", tcClass},
    {"Exception", tcClass},
    {"TRegistry", tcClass},
    {"TClass", tcClass},
    {"TInterfacedObject", tcClass},
    {"IInterface", tcClass},
    {"IUnknown", tcClass},
    {"TImageList", tcClass},
    {"TDictionary", tcClass},
    {"TObjectDictionary", tcClass},
    {"TStack", tcClass},
    {"TQueue", tcClass},
    {"TBytes", tcArray},
    {"TStringArray", tcArray},
    {"TStringDynArray", tcArray},
    {"TIntegerDynArray", tcArray},
    {"TByteDynArray", tcArray},
    {"TDoubleDynArray", tcArray},
    {"TBooleanDynArray", tcArray},
    {"Pointer", tcPointer},
    {"PByte", tcPointer},
    {"PInteger", tcPointer},
    {"PWord", tcPointer},
    {"PLongInt", tcPointer},
    {"PDouble", tcPointer},
    {"PPointer", tcPointer},
    {"PString", tcPointer},
    {"TNotifyEvent", tcProcedure},
    {"TThreadMethod", tcProcedure},
    {"TProcedure", tcProcedure},
    {"TextFile", tcFile},
    {"Text", tcFile},
    {"TFontName", tcString},
    {"TColorRef", tcOrdinal},
    {"TEncoding", tcClass},
    {"TArray", tcArray},
    {"TProc", tcProcedure},
    {"TFunc", tcProcedure},
    {"TPrinterOrientation", tcEnum},
    {"TFontQuality", tcEnum},
    {"TTextLineBreakStyle", tcEnum},
    {"TThreadPriority", tcEnum},
    {"TMouseButton", tcEnum},
    {"TCloseAction", tcEnum},
    {"TScrollBarKind", tcEnum},
    {"TViewStyle", tcEnum},
    {"TSortType", tcEnum},
    {"TTabPosition", tcEnum},
    {"TDragMode", tcEnum},
    {"TAnchorKind", tcEnum},
    {"TBiDiMode", tcEnum},
    {"TFormStyle", tcEnum},
    {"TShowInTaskbar", tcEnum},
    {"TDefaultMonitor", tcEnum},
    {"TEditCharCase", tcEnum},
    {"TPenMode", tcEnum},
    {"TTextFormat", tcSet},
    {"TOpenOptions", tcSet},
    {"TFontStylesBase", tcSet},
    {"TByteSet", tcSet},
    {"TCharSet", tcSet},
    {"TWordDynArray", tcArray},
    {"TSingleDynArray", tcArray},
    {"TListItems", tcClass},
    {"TTreeNodes", tcClass},
    {"TMenuItem", tcClass},
    {"TAction", tcClass},
    {"TDataSet", tcClass},
    {"TField", tcClass},
    {"TJSONObject", tcClass},
    {"TJSONData", tcClass},
    {"TXMLDocument", tcClass},
    {"TProcess", tcClass},
    {"TCriticalSection", tcClass},
    {"TEvent", tcClass},
    {"TFPTimer", tcClass},
    {"TBytesStream", tcClass},
    {"THashedStringList", tcClass},
    {"TStringBuilder", tcClass},
    {"TRegExpr", tcClass},
    {"TPortableNetworkGraphic", tcClass},
    {"TGraphic", tcClass},
    {"TImage", tcClass},
    {"TCustomForm", tcClass},
    {"TSingleRec", tcRecord},
    {"TDoubleRec", tcRecord},
    {"TTimeStamp", tcRecord},
    {"TSystemTime", tcRecord},
    {"TFileTime", tcRecord},
    {"TLongRec", tcRecord},
    {"TWordRec", tcRecord},
    {"TInt64Rec", tcRecord},
    {"Word64", tcInt64, lfUnsigned64},
    {"TRGBTriple", tcRecord},
    {"TRGBQuad", tcRecord},
    {"TLogFont", tcRecord},
    {"TMessage", tcRecord},
    {"TMsg", tcRecord},
    {"TValueRelationship", tcOrdinal},
    {"TValueSign", tcOrdinal},
    {"TRoundToRange", tcOrdinal},
    {"TBits", tcClass},
    {"TMonthNameArray", tcArray},
    {"TWeekNameArray", tcArray},
    {"TReplaceFlags", tcSet},
    {"TFloatFormat", tcEnum},
    {"TFPUPrecisionMode", tcEnum},
    {"TFPURoundingMode", tcEnum},
    {"TMsgDlgBtn", tcEnum},
    {"TFPColor", tcRecord},
    {"TStringsSortCompare", tcProcedure},
    {"TListSortCompare", tcProcedure},
};

using TLibraryTable = std::unordered_map<std::string_view, const TLibraryType*, TNameHash, TNameEqual>;

// The static local is initialised on the first call, and C++ guarantees that this happens once
// even when several threads arrive together. Later calls return the same table, which is const and
// can be read concurrently.
const TLibraryTable& LibraryTable() {
    static const TLibraryTable table = [] {
        // Keys are views of the names in LibraryTypes and values are pointers to its rows. Both
        // refer to static storage, so nothing is owned here and nothing can dangle. Since emplace
        // leaves an existing key alone, the first of two rows whose names differ only in case
        // would win, and the later one would be ignored silently.
        TLibraryTable built;
        for (const TLibraryType& type : LibraryTypes)
            built.emplace(type.Name, &type);
        return built;
    }();
    return table;
}

// Returns null for a name that is not listed, which both callers turn into their own default. A
// pointer that is returned refers to the constant array and stays valid.
const TLibraryType* FindLibraryType(std::string_view Name) {
    const TLibraryTable& table = LibraryTable();
    // The key type is a view, so searching copies no text. TNameHash and TNameEqual have to agree
    // on what counts as the same name: "longint" must hash like "LongInt" to reach the bucket
    // where the comparison can find it.
    const auto found = table.find(Name);
    return found == table.end() ? nullptr : found->second;
}

} // namespace

// "longint" finds the LongInt row and gives tcOrdinal; a type the user declared under a name of
// its own gives tcUnknown. Only the name is compared, so a user type that shares a listed name
// gets the library's class.
TTypeClass LibraryTypeClass(std::string_view Name) {
    const TLibraryType* type = FindLibraryType(Name);
    return type ? type->Class : tcUnknown;
}

// lfOther has two meanings here: the name is not listed, or its row states no form, as with
// Cardinal. A caller that must tell them apart has to ask LibraryTypeClass, which gives tcUnknown
// only for the first.
TLibraryForm LibraryTypeForm(std::string_view Name) {
    const TLibraryType* type = FindLibraryType(Name);
    return type ? type->Form : lfOther;
}

// The first letter alone decides, in either case: "an Integer", "an extended", "a Double". The
// result views a string literal, so the caller may keep it.
std::string_view Article(std::string_view Name) {
    // Has to precede the switch, since calling front() on an empty view is undefined.
    if (Name.empty()) return "a";
    // Folding to upper case lets five labels cover ten letters. The cast to unsigned char keeps a
    // byte beyond ASCII from becoming a negative index where char is signed.
    switch (UpperCaseTable[static_cast<unsigned char>(Name.front())]) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
        return "an";
    default:
        // Also reached by names that start with something other than a letter, such as an
        // underscore or the ampersand that escapes a reserved word.
        return "a";
    }
}

} // namespace quorin
