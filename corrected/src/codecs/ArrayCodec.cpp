// SPDX-License-Identifier: MIT
// A dynamic array's length as its own key, "Name.Count=3", before its elements "Name[0]" to
// "Name[2]"; a static array's elements by their indexes, "Name[1]", "Name[alLeft]". The
// elements themselves are kept by their own codecs; this codec keeps the length. A length read
// back is bounded by what the file can hold, so that a damaged file cannot make the program
// allocate or recurse without end.
#include "../Codec.h"

namespace quorin {

namespace {

// Each element takes at least one line of the file, of at least four bytes ("A[0]=" or more), so
// all the lengths read in one load together stay within a quarter of the file's size; Room keeps
// what is left of it between the calls.
std::string ReadCount(TProcedureWriter& Names) {
    Names.Shared("Room", "Int64", "Room := -1;");
    return Names.Helper("ReadCount", [](const std::string& Name) {
        return std::vector<std::string>{"function " + Name +
                                            "(const Section, Key: string; Current: Integer): Integer;",
                                        "var",
                                        "  Found: TSearchRec;",
                                        "begin",
                                        "  if Room < 0 then",
                                        "  begin",
                                        "    Room := 0;",
                                        "    if FindFirst(AFileName, faAnyFile, Found) = 0 then",
                                        "    begin",
                                        "      Room := Found.Size div 4;",
                                        "      FindClose(Found);",
                                        "    end;",
                                        "  end;",
                                        "  Result := Ini.ReadInteger(Section, Key, Current);",
                                        "  if (Result < 0) or (Result > Room) then",
                                        "    Result := Current",
                                        "  else",
                                        "    Room := Room - Result;",
                                        "end;"};
    });
}

} // namespace

TForm LoadArrayCount(const TCodecCall& Call) {
    return Statement("SetLength(" + Call.Value + ", " + ReadCount(Call.Names) + "(" + Call.Arguments() +
                     ", Length(" + Call.Value + ")));");
}

TForm SaveArrayCount(const TCodecCall& Call) {
    return WriteForm(Call, "WriteInteger", "Length(" + Call.Value + ")");
}

} // namespace quorin
