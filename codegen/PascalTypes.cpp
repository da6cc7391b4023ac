// SPDX-License-Identifier: MIT
#include "codegen/PascalTypes.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "textutil/SubstringSearch.h"

namespace quorin {

// Eight bytes at a time. Setting bit 5 of every byte folds letter case more coarsely than
// upper-casing letters does, so names that differ only in case still hash alike.
std::size_t TNameHash::operator()(std::string_view Name) const noexcept {
    // This fold must join at least what TNameEqual joins, or a map could miss a name it holds. It
    // may join more: '@' and '`' also become one byte, which costs only an extra comparison, since
    // TNameEqual has the last word.
    constexpr std::uint64_t fold = 0x2020202020202020ull;
    const char* p = Name.data();
    std::size_t left = Name.size();
    // The length goes in first because the tail below is padded with zeros that the fold turns
    // into blanks: "A" and "a " give the same word, and only their lengths 1 and 2 tell them
    // apart. An empty name skips both steps below and hashes to 0.
    std::uint64_t hash = left * 0x9E3779B97F4A7C15ull;
    // A 17-byte name such as "TObjectDictionary" takes two rounds here and leaves one byte for the
    // tail; a name of under 8 bytes goes straight to the tail.
    for (; left >= 8; p += 8, left -= 8) {
        std::uint64_t word;
        // A view may start at any address, so the word is copied rather than read through a cast
        // pointer. Its value follows the machine's byte order, so hashes are good only within the
        // running program, not for storing.
        std::memcpy(&word, p, 8);
        hash = (hash ^ (word | fold)) * 0xBF58476D1CE4E5B9ull;
        // A multiplication carries differences only towards the higher bits. The shift brings them
        // back down, so that the next word meets a hash whose low bits depend on the whole of this
        // one.
        hash ^= hash >> 29;
    }
    if (left > 0) {
        // Zeroed first, as the copy fills only the 1 to 7 bytes that are left; otherwise equal
        // names could hash differently. Copying just those bytes also keeps the read inside the
        // view, which need not have anything readable after it.
        std::uint64_t word = 0;
        std::memcpy(&word, p, left);
        hash = (hash ^ (word | fold)) * 0x94D049BB133111EBull;
    }
    // The high half, where the last multiplication leaves its best mixed bits, is folded into the
    // low half. A table that picks buckets by the low bits profits, and so does a 32-bit size_t,
    // which keeps only that half.
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

// The exact partner of TNameHash in the hashed containers: whatever is equal here must hash alike
// there, so a change to the case rule of one has to be matched in the other. It also serves alone,
// for comparing a word with a keyword.
bool TNameEqual::operator()(std::string_view A, std::string_view B) const noexcept {
    // Letter case is folded byte for byte, so names of different lengths can't be equal. The loop
    // relies on this check too, as it indexes B by A's length.
    if (A.size() != B.size()) return false;
    // Names are mostly spelled alike wherever they stand: equal bytes need no table.
    for (std::size_t k = 0; k < A.size(); ++k)
        if (A[k] != B[k] && UpperCaseTable[static_cast<unsigned char>(A[k])] !=
                                UpperCaseTable[static_cast<unsigned char>(B[k])])
            return false;
    // Two empty names get here without a round of the loop and are equal.
    return true;
}

namespace {

// One row of the table below. Name views a string literal, which lives as long as the program, so
// the map built from the rows can use the same views as keys without copying any text.
struct TLibraryType {
    std::string_view Name;
    TTypeClass Class;
};

// Free Pascal on 64-bit targets: NativeInt, PtrInt and SizeInt are 64 bits wide; LCL's TColor
// is a subrange of LongInt, TCursor of SmallInt.
constexpr TLibraryType LibraryTypes[] = {
    {"Integer", tcOrdinal},
    {"LongInt", tcOrdinal},
    {"SmallInt", tcOrdinal},
    {"ShortInt", tcOrdinal},
    {"Byte", tcOrdinal},
    {"Word", tcOrdinal},
    {"Cardinal", tcOrdinal},
    {"LongWord", tcOrdinal},
    {"DWord", tcOrdinal},
    {"Int8", tcOrdinal},
    {"Int16", tcOrdinal},
    {"Int32", tcOrdinal},
    {"UInt8", tcOrdinal},
    {"UInt16", tcOrdinal},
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
    {"UInt64", tcInt64},
    {"QWord", tcInt64},
    {"NativeInt", tcInt64},
    {"NativeUInt", tcInt64},
    {"PtrInt", tcInt64},
    {"PtrUInt", tcInt64},
    {"SizeInt", tcInt64},
    {"SizeUInt", tcInt64},
    {"LargeInt", tcInt64},
    {"LargeUInt", tcInt64},
    {"TLargeInteger", tcInt64},
    {"Single", tcFloat},
    {"Double", tcFloat},
    {"Extended", tcFloat},
    {"Real", tcFloat},
    {"Currency", tcFloat},
    {"Comp", tcFloat},
    {"Float", tcFloat},
    {"ValReal", tcFloat},
    {"Real48", tcReal48},
    {"TDateTime", tcDateTime},
    {"TDate", tcDate},
    {"TTime", tcTime},
    {"String", tcString},
    {"AnsiString", tcString},
    {"WideString", tcString},
    {"UnicodeString", tcString},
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
    {"Word64", tcInt64},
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

using TLibraryTable = std::unordered_map<std::string_view, TTypeClass, TNameHash, TNameEqual>;

// The map is built on the first call and only read afterwards. C++ runs the initializer of a local
// static once even when several threads arrive together, so callers need no lock of their own.
const TLibraryTable& LibraryTable() {
    static const TLibraryTable table = [] {
        TLibraryTable built;
        // emplace keeps the entry already there, so of two rows whose names differ at most in
        // letter case the earlier one counts and the later one is silently dropped.
        for (const TLibraryType& type : LibraryTypes)
            built.emplace(type.Name, type.Class);
        return built;
    }();
    return table;
}

} // namespace

// The lookup takes the whole name, in any letter case: "INTEGER" finds the row "Integer" and gives
// tcOrdinal. Nothing is trimmed or cut off, so "string[40]" or a name with a blank before it is
// not found; callers pass the bare type name.
TTypeClass LibraryTypeClass(std::string_view Name) {
    const TLibraryTable& table = LibraryTable();
    const auto found = table.find(Name);
    // A name outside the table is no error: tcUnknown leaves it to the caller to decide what an
    // unlisted type means.
    return found == table.end() ? tcUnknown : found->second;
}

// Chooses by the first letter as written, not by sound: "Integer" and "ansistring" get "an",
// "TColor" gets "a". The result views a literal, so it stays valid after Name is gone.
std::string_view Article(std::string_view Name) {
    // Has to come before the switch, since front() of an empty view is undefined.
    if (Name.empty()) return "a";
    // Where char is signed, a byte above 127 would be a negative index without the cast.
    // Upper-casing first lets five labels cover both letter cases.
    switch (UpperCaseTable[static_cast<unsigned char>(Name.front())]) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
        return "an";
    // Consonants come here, and so do digits, underscores and bytes outside ASCII.
    default:
        return "a";
    }
}

} // namespace quorin
