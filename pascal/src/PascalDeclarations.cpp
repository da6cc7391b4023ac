// SPDX-License-Identifier: MIT
#include "pascal/PascalDeclarations.h"

#include <algorithm>

#include "pascal/PascalTokenizer.h"
#include "pascal/PascalWords.h"
#include "textutil/StringUtils.h"

namespace quorin {

namespace {

constexpr TPascalWord RoutineWords[] = {pwProcedure, pwFunction, pwConstructor, pwDestructor, pwOperator};
constexpr TPascalWord VisibilityWords[] = {pwPrivate,   pwProtected, pwPublic,
                                           pwPublished, pwStrict,    pwAutomated};
constexpr TPascalWord DirectiveWords[] = {
    pwVirtual, pwAbstract,  pwOverride, pwOverload,  pwReintroduce, pwStatic,     pwInline,   pwDynamic,
    pwCdecl,   pwStdcall,   pwRegister, pwSafecall,  pwPascal,      pwFinal,      pwMessage,  pwExternal,
    pwForward, pwAssembler, pwNoinline, pwVarargs,   pwWinapi,      pwDeprecated, pwPlatform, pwExperimental,
    pwLibrary, pwDispid,    pwDefault,  pwNodefault, pwStored,      pwImplements, pwCppdecl,  pwMwpascal};

// The tokens around the reader's position, read as they are needed: the reader looks at most
// one token back and three ahead, so a small ring holds all it needs.
class TTokenWindow {
public:
    explicit TTokenWindow(std::string_view Text) : Tokenizer_(Text) {}

    // Whether token At exists; reads up to it, and some tokens beyond in the same call.
    bool Has(std::size_t At) {
        while (Read_ <= At && !Ended_) {
            const std::size_t slot = Read_ % RingSize;
            // Tokens up to RingSize - 2 beyond At keep the one before the reader's position.
            const std::size_t wanted = std::min(RingSize - slot, At + ReadAhead - Read_);
            const std::size_t read = Tokenizer_.Read(&Ring_[slot], wanted);
            Read_ += read;
            Ended_ = read < wanted;
        }
        return At < Read_;
    }
    // Token At, after Has(At) said it exists.
    const TToken& operator[](std::size_t At) const { return Ring_[At % RingSize]; }
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& SkippedRanges() const {
        return Tokenizer_.SkippedRanges();
    }

private:
    static constexpr std::size_t RingSize = 64;
    static constexpr std::size_t ReadAhead = 32;
    TPascalTokenizer Tokenizer_;
    TToken Ring_[RingSize];
    std::size_t Read_ = 0;
    bool Ended_ = false;
};

class TReader {
public:
    TReader(std::string_view Text, TPascalDeclarations& Out) : Text_(Text), T_(Text), Out_(Out) {}

    void Run() {
        // A paste usually starts inside a type section, without the word "type".
        enum { ssTypes, ssConstants, ssVariables, ssNone } section = ssTypes;
        while (!AtEnd()) {
            const std::size_t before = I_;
            TooDeepNoted_ = false;
            if (IsPlainIdentifier() && section != ssNone) {
                if (section == ssTypes)
                    ReadTypeDeclaration(-1);
                else if (section == ssConstants)
                    ReadConstant(-1);
                else
                    ReadVariable();
            } else if (Is(pwType)) {
                section = ssTypes;
                ++I_;
            } else if (Is(pwConst) || Is(pwResourcestring)) {
                section = ssConstants;
                ++I_;
            } else if (Is(pwVar) || Is(pwThreadvar)) {
                section = ssVariables;
                ++I_;
            } else if (IsAny(RoutineWords) || (Is(pwClass) && IsAny(RoutineWords, I_ + 1))) {
                if (Is(pwClass)) ++I_;
                SkipRoutineHeader(-1, crOther);
                section = ssNone;
            } else if (Is(pwBegin) || Is(pwInitialization) || Is(pwFinalization)) {
                SkipBlock();
                section = ssNone;
            } else if (Is(pwUses) || Is(pwUnit) || Is(pwProgram) || Is(pwLibrary)) {
                SkipStatement(-1, crOther);
            } else if (Is(pwInterface) || Is(pwImplementation)) {
                ++I_;
                section = ssNone;
            } else if (section == ssTypes && IsIdentifier()) {
                ReadTypeDeclaration(-1);
            } else if (section == ssConstants && IsIdentifier()) {
                ReadConstant(-1);
            } else if (section == ssVariables && IsIdentifier()) {
                ReadVariable();
            } else {
                SkipOne(-1, crOther);
            }
            if (I_ == before) ++I_;
        }
        Out_.SkippedRanges = T_.SkippedRanges();
    }

private:
    std::string_view Text_;
    TTokenWindow T_;
    TPascalDeclarations& Out_;
    std::size_t I_ = 0;
    int Variant_ = -1;            // the variant whose fields are being read, or -1
    bool ClassVariables_ = false; // inside a record's "class var" section
    int Nesting_ = 0;             // types and variant parts being read, one inside the other
    bool TooDeepNoted_ = false;   // the declaration being read has nested too deep
    bool StrictSection_ = false;  // inside a "strict private" or "strict protected" section

    bool AtEnd(std::size_t At) { return !T_.Has(At); }
    bool AtEnd() { return AtEnd(I_); }
    bool Is(TPascalWord Word, std::size_t At) { return !AtEnd(At) && T_[At].Word == Word; }
    bool Is(TPascalWord Word) { return Is(Word, I_); }
    template <std::size_t N> bool IsAny(const TPascalWord (&Words)[N], std::size_t At) {
        for (const TPascalWord word : Words)
            if (Is(word, At)) return true;
        return false;
    }
    template <std::size_t N> bool IsAny(const TPascalWord (&Words)[N]) { return IsAny(Words, I_); }
    bool IsIdentifier(std::size_t At) { return !AtEnd(At) && T_[At].Kind == tkIdentifier; }
    bool IsIdentifier() { return IsIdentifier(I_); }
    // An identifier that is none of the words declarations are read by: no Is() can hold for it,
    // so the readers go straight to the names, which most tokens are.
    bool IsPlainIdentifier() { return IsIdentifier() && !HasUse(T_[I_].Word, wuDeclaration); }
    // Symbols are one or two bytes, compared by their code.
    bool IsSymbol(std::string_view Symbol, std::size_t At) {
        return !AtEnd(At) && T_[At].Symbol == SymbolCode(Symbol);
    }
    bool IsSymbol(std::string_view Symbol) { return IsSymbol(Symbol, I_); }
    std::string_view Current() const { return TokenText(Text_, T_[I_]); }

    // Notes what the colon at I_ belongs to. A colon of no declaration is not kept, and one of a
    // field is found through the field's ColonOffset.
    void AddColon(int Record, TColonRole Role) {
        if (Role != crOther) Out_.Colons.push_back({T_[I_].Offset, Role, Record});
    }

    // Steps over one token, noting a colon.
    void SkipOne(int Record, TColonRole Role) {
        if (IsSymbol(":")) AddColon(Record, Role);
        ++I_;
    }

    // Skips to the ";" that ends a statement at bracket depth 0, and past it.
    void SkipStatement(int Record, TColonRole Role) {
        int depth = 0;
        while (!AtEnd()) {
            if (IsSymbol("(") || IsSymbol("["))
                ++depth;
            else if ((IsSymbol(")") || IsSymbol("]")) && depth > 0)
                --depth;
            else if (depth == 0 && IsSymbol(";")) {
                ++I_;
                return;
            }
            SkipOne(Record, Role);
        }
    }

    // Skips to the end of a field, a type or a value inside a list: stops before a ";" (which it
    // takes), a ")" or an "end" at depth 0.
    void SkipToItemEnd(int Record, TColonRole Role) { SkipToEnd(true, Record, Role); }

    // Skips, without reading, up to the "end" or ")" that closes the construct the reader stands in.
    void SkipToNestingEnd() { SkipToEnd(false, -1, crOther); }

    // Stops before a ")" or "end" at bracket depth 0; for an item, also before a "case" and after
    // a ";".
    void SkipToEnd(bool Item, int Record, TColonRole Role) {
        int depth = 0;
        while (!AtEnd()) {
            if (IsSymbol("(") || IsSymbol("["))
                ++depth;
            else if (IsSymbol(")") || IsSymbol("]")) {
                if (depth == 0) return;
                --depth;
            } else if (depth == 0 && Item && IsSymbol(";")) {
                ++I_;
                return;
            } else if (depth == 0 && (Is(pwEnd) || (Item && Is(pwCase)))) {
                return;
            }
            SkipOne(Record, Role);
        }
    }

    // Skips a bracketed stretch starting at an opening "(", "[" or "<", past its closing one.
    void SkipBrackets(int Record, TColonRole Role) {
        const std::string_view open = Current();
        const std::string_view close = open == "(" ? ")" : open == "[" ? "]" : ">";
        int depth = 0;
        while (!AtEnd()) {
            if (IsSymbol(open))
                ++depth;
            else if (IsSymbol(close) && --depth == 0) {
                ++I_;
                return;
            } else if (close == ">" && (IsSymbol(";") || IsSymbol("=") || Is(pwEnd))) {
                return;
            }
            SkipOne(Record, Role);
        }
    }

    // begin ... end (or initialization ... end.), with the blocks nested in it.
    void SkipBlock() {
        int depth = 0;
        while (!AtEnd()) {
            if (Is(pwBegin) || Is(pwCase) || Is(pwTry) || Is(pwAsm) || Is(pwInitialization) ||
                Is(pwFinalization))
                ++depth;
            else if (Is(pwEnd) && --depth <= 0) {
                ++I_;
                if (IsSymbol(";") || IsSymbol(".")) ++I_;
                return;
            }
            SkipOne(-1, crOther);
        }
    }

    // A method or routine heading with its directives: "function F(A: Integer): Double; virtual;".
    void SkipRoutineHeader(int Record, TColonRole Role) {
        ++I_;
        SkipStatement(Record, Role);
        while (IsAny(DirectiveWords))
            SkipStatement(Record, Role);
    }

    // A dotted name, perhaps with type arguments; returns the last part.
    std::string_view ReadName(TTypeRef& Type) {
        std::string_view name = Current();
        ++I_;
        while (IsSymbol(".") && IsIdentifier(I_ + 1)) {
            name = TokenText(Text_, T_[I_ + 1]);
            I_ += 2;
        }
        if (IsSymbol("<")) {
            Type.Generic = true;
            ReadTypeArguments(Type);
        }
        return name;
    }

    // "<Integer, TList<string>>" at I_, into a shape of Type. Arguments that do not end in a ">"
    // are not kept.
    void ReadTypeArguments(TTypeRef& Type) {
        std::vector<TTypeRef> arguments;
        ++I_;
        while (!AtEnd()) {
            if (IsSymbol(">")) {
                ++I_;
                Type.Shape = NewShape();
                Out_.Shapes[Type.Shape].Arguments = std::move(arguments);
                return;
            }
            if (IsSymbol(";") || IsSymbol("=") || Is(pwEnd)) return;
            const std::size_t before = I_;
            if (!IsSymbol(",")) arguments.push_back(ReadType({}, 0, -1, -1));
            if (I_ == before) ++I_;
        }
    }

    // "<K, V>" or "<T: record; U: class, constructor>" at I_: the parameters' names, without
    // their constraints.
    std::vector<std::string_view> ReadGenericParameters(int Record) {
        std::vector<std::string_view> names;
        bool constraint = false;
        ++I_;
        while (!AtEnd() && !IsSymbol(">")) {
            if (IsSymbol("=") || Is(pwEnd)) return names;
            if (IsSymbol("<")) {
                SkipBrackets(Record, crOther); // a constraint's own arguments: IComparable<T>
                continue;
            }
            if (IsSymbol(";"))
                constraint = false;
            else if (IsSymbol(":"))
                constraint = true;
            else if (!constraint && IsIdentifier())
                names.push_back(Current());
            ++I_;
        }
        if (IsSymbol(">")) ++I_;
        return names;
    }

    int NewRecord(std::string_view Name, TTypeClass Class, int Parent, std::uint32_t Offset) {
        TRecordDecl& record = Out_.Records.emplace_back();
        record.Name = Name;
        record.Class = Class;
        record.Parent = Parent;
        record.Offset = Offset;
        return static_cast<int>(Out_.Records.size()) - 1;
    }

    // A type as written after a colon or an "=". Record is the declaration it stands in (the
    // parent of an inline record), TypeIndex the type declaration it belongs to, or -1.
    TTypeRef ReadType(std::string_view Name, std::uint32_t NameOffset, int Record, int TypeIndex) {
        TTypeRef type;
        if (AtEnd()) return type;
        if (++Nesting_ <= MaxNesting)
            ReadTypeBody(type, Name, NameOffset, Record, TypeIndex);
        else
            NoteTooDeep(); // the caller skips the type as it skips any type it cannot read
        --Nesting_;
        return type;
    }

    void ReadTypeBody(TTypeRef& Type, std::string_view Name, std::uint32_t NameOffset, int Record,
                      int TypeIndex) {
        if (IsPlainIdentifier()) {
            ReadNamedType(Type, Record);
            return;
        }
        const std::uint32_t keywordOffset = T_[I_].Offset;
        const std::uint32_t offset = Name.empty() ? keywordOffset : NameOffset;
        if (Is(pwPacked) || Is(pwBitpacked)) ++I_;
        if (AtEnd()) return;
        if (Is(pwRecord)) {
            ++I_;
            Type.Class = tcRecord;
            const bool helper = Is(pwHelper);
            if (helper) SkipHelperHead();
            Type.Record = NewRecord(Name, tcRecord, Record, offset);
            Out_.Records[Type.Record].IsHelper = helper;
            ReadRecordBody(Type.Record);
        } else if (Is(pwObject)) {
            ++I_;
            Type.Class = tcRecord;
            if (IsSymbol("(")) SkipBrackets(-1, crOther);
            Type.Record = NewRecord(Name, tcRecord, Record, offset);
            Out_.Records[Type.Record].IsObject = true;
            ReadRecordBody(Type.Record);
        } else if (Is(pwClass) || Is(pwInterface) || Is(pwDispinterface) || Is(pwObjcclass)) {
            ++I_;
            Type.Class = tcClass;
            if (Is(pwOf)) {
                ++I_;
                if (IsIdentifier()) ReadName(Type);
                return;
            }
            const bool helper = Is(pwHelper);
            if (helper) SkipHelperHead();
            if (Is(pwAbstract) || Is(pwSealed)) ++I_;
            if (IsSymbol("(")) SkipBrackets(-1, crOther);
            if (IsSymbol(";")) return; // a forward declaration, or a class with nothing but an ancestor
            if (IsSymbol("[")) SkipBrackets(-1, crOther);
            Type.Record = NewRecord(Name, tcClass, Record, offset);
            Out_.Records[Type.Record].IsHelper = helper;
            ReadRecordBody(Type.Record);
        } else if (IsSymbol("(")) {
            Type.Class = tcEnum;
            Type.Shape = NewShape();
            ReadEnumeration(TypeIndex, Type.Shape);
        } else if (Is(pwSet)) {
            ++I_;
            Type.Class = tcSet;
            Type.Shape = NewShape();
            if (Is(pwOf)) ++I_;
            const TTypeRef element = ReadType({}, 0, Record, -1);
            Out_.Shapes[Type.Shape].Element = element;
        } else if (Is(pwArray)) {
            ++I_;
            Type.Class = tcArray;
            Type.Shape = NewShape();
            const bool isStatic = IsSymbol("[");
            if (isStatic)
                ReadArrayBounds(Type.Shape);
            else
                Out_.Shapes[Type.Shape].Dynamic = true;
            if (Is(pwOf)) {
                ++I_;
                if (Is(pwConst)) {
                    ++I_;
                } else {
                    const TTypeRef element = ReadType({}, 0, Record, -1);
                    Out_.Shapes[Type.Shape].Element = element;
                    // A static array of characters takes and gives strings, as a character buffer.
                    if (isStatic && !element.Name.empty() && ResolveTypeClass(Out_, element) == tcChar)
                        Type.Class = tcString;
                }
            }
        } else if (IsSymbol("^")) {
            ++I_;
            Type.Class = tcPointer;
            if (IsIdentifier()) ReadName(Type);
            Type.Name = {};
        } else if (Is(pwProcedure) || Is(pwFunction) || Is(pwReference)) {
            ReadProceduralType();
            Type.Class = tcProcedure;
        } else if (Is(pwString)) {
            Type.Name = Current();
            ++I_;
            if (IsSymbol("[")) SkipBrackets(-1, crOther);
            Type.Class = tcString;
        } else if (Is(pwFile)) {
            ++I_;
            Type.Class = tcFile;
            if (Is(pwOf)) {
                ++I_;
                ReadType({}, 0, Record, -1);
            }
        } else if (IsIdentifier()) {
            if (Is(pwSpecialize)) ++I_;
            if (IsIdentifier()) ReadNamedType(Type, Record);
        } else if (T_[I_].Kind == tkNumber || T_[I_].Kind == tkString || IsSymbol("-") || IsSymbol("+")) {
            Type.Class = T_[I_].Kind == tkString ? tcChar : tcOrdinal;
            ReadSubrange(Type, Record);
        }
    }

    // A type written by its name at I_, or a subrange starting with a constant's name.
    void ReadNamedType(TTypeRef& Type, int Record) {
        const std::string_view first = Current();
        const std::uint32_t FirstOffset = T_[I_].Offset;
        Type.Name = ReadName(Type);
        if (IsSymbol("(")) SkipBrackets(Record, crOther); // a code page: AnsiString(1252)
        if (IsSymbol("..") ||
            (!IsSymbol(";") && !IsSymbol(")") && !IsSymbol("=") && !AtEnd() && T_[I_].Kind == tkSymbol &&
             !IsSymbol("]") && !IsSymbol(",") && !IsSymbol(">"))) {
            // A subrange written with constants: "Low..High", "Red..Blue", "MaxItems - 1 .. 9".
            Type.Class = Out_.EnumValues.count(first) ? tcEnum : tcOrdinal;
            Type.Name = {};
            ReadSubrange(Type, Record, FirstOffset);
        }
    }

    // "helper [(Ancestor)] for TType".
    void SkipHelperHead() {
        ++I_;
        if (IsSymbol("(")) SkipBrackets(-1, crOther);
        if (Is(pwFor)) ++I_;
        if (IsIdentifier()) {
            TTypeRef ignored;
            ReadName(ignored);
        }
    }

    int NewShape() {
        Out_.Shapes.emplace_back();
        return static_cast<int>(Out_.Shapes.size()) - 1;
    }

    // "(Red, Green = 5, Blue)": the members' names, and whether any has a value of its own.
    void ReadEnumeration(int TypeIndex, int Shape) {
        ++I_;
        bool expectName = true;
        while (!AtEnd() && !IsSymbol(")") && !IsSymbol(";")) {
            if (expectName && IsIdentifier()) {
                if (TypeIndex >= 0) Out_.EnumValues[Current()] = TypeIndex;
                Out_.Shapes[Shape].Members.push_back(Current());
                expectName = false;
            } else if (IsSymbol(",")) {
                expectName = true;
            } else if (IsSymbol("=") || IsSymbol(":=")) {
                Out_.Shapes[Shape].ExplicitValues = true;
            }
            SkipOne(-1, crOther);
        }
        if (IsSymbol(")")) ++I_;
    }

    // The rest of a subrange whose first bound starts at From (the token at I_ when not given): its
    // bounds' texts, up to the end of the item.
    void ReadSubrange(TTypeRef& Type, int Record, std::uint32_t From = UINT32_MAX) {
        if (From == UINT32_MAX) From = T_[I_].Offset;
        SkipToItemEnd(Record, crOther);
        if (I_ > 0 && IsSymbol(";", I_ - 1)) --I_;
        const std::uint32_t to = AtEnd() ? static_cast<std::uint32_t>(Text_.size()) : T_[I_].Offset;
        SetSubrangeBounds(Type, TrimmedText(From, to));
    }

    // Notes a subrange's bounds, the texts before and after its "..".
    void SetSubrangeBounds(TTypeRef& Type, std::string_view Text) {
        const std::size_t dots = Text.find("..");
        if (dots == std::string_view::npos) return;
        Type.Shape = NewShape();
        Out_.Shapes[Type.Shape].Low = Trim(Text.substr(0, dots));
        Out_.Shapes[Type.Shape].High = Trim(Text.substr(dots + 2));
    }

    // "[0..7, TMode]" at I_: the text between the brackets and one index type per dimension.
    void ReadArrayBounds(int Shape) {
        const std::uint32_t open = T_[I_].Offset;
        ++I_;
        int depth = 0;
        std::uint32_t from = AtEnd() ? open + 1 : T_[I_].Offset;
        std::size_t first = I_;
        while (!AtEnd()) {
            if (IsSymbol("(") || IsSymbol("[")) {
                ++depth;
            } else if (depth > 0 && (IsSymbol(")") || IsSymbol("]"))) {
                --depth;
            } else if (depth == 0 && (IsSymbol(",") || IsSymbol("]") || IsSymbol(";") || IsSymbol(")"))) {
                const std::uint32_t to = T_[I_].Offset;
                TTypeRef index;
                if (I_ == first + 1 && T_[first].Kind == tkIdentifier) {
                    index.Name = TokenText(Text_, T_[first]);
                } else {
                    index.Class =
                        T_[first].Kind == tkString ? tcChar
                        : T_[first].Kind == tkIdentifier && Out_.EnumValues.count(TokenText(Text_, T_[first]))
                            ? tcEnum
                            : tcOrdinal;
                    SetSubrangeBounds(index, TrimmedText(from, to));
                }
                Out_.Shapes[Shape].Indexes.push_back(index);
                if (!IsSymbol(",")) break;
                ++I_;
                from = AtEnd() ? to + 1 : T_[I_].Offset;
                first = I_;
                continue;
            }
            ++I_;
        }
        const std::uint32_t close = AtEnd() ? static_cast<std::uint32_t>(Text_.size()) : T_[I_].Offset;
        Out_.Shapes[Shape].Bounds = TrimmedText(open + 1, close);
        if (IsSymbol("]")) ++I_;
    }

    // "procedure(A: Integer) of object", "function: Boolean is nested", "reference to procedure",
    // with calling conventions after a ";".
    void ReadProceduralType() {
        if (Is(pwReference)) {
            ++I_;
            if (Is(pwTo)) ++I_;
        }
        ++I_;
        if (IsSymbol("(")) SkipBrackets(-1, crOther);
        if (IsSymbol(":")) {
            SkipOne(-1, crOther);
            if (IsIdentifier()) {
                TTypeRef ignored;
                ReadName(ignored);
            }
        }
        if (Is(pwOf) || Is(pwIs)) I_ += 2;
        while (IsSymbol(";") && IsAny(DirectiveWords, I_ + 1))
            I_ += 2;
        while (IsAny(DirectiveWords))
            ++I_;
    }

    // Name [<params>] = Type; at I_, or skips what is not one.
    void ReadTypeDeclaration(int Record) {
        bool generic = false;
        if (Is(pwGeneric) && IsIdentifier(I_ + 1)) {
            generic = true;
            ++I_;
        }
        const std::string_view name = Current();
        const std::uint32_t nameOffset = T_[I_].Offset;
        ++I_;
        std::vector<std::string_view> parameters;
        if (IsSymbol("<")) {
            generic = true;
            parameters = ReadGenericParameters(Record);
        }
        if (!IsSymbol("=")) {
            if (IsSymbol(":")) SkipStatement(Record, crOther);
            return;
        }
        const std::uint32_t equals = T_[I_].Offset;
        ++I_;
        if (Is(pwType)) ++I_;
        const int index = static_cast<int>(Out_.Types.size());
        Out_.Types.push_back({name, nameOffset, equals, {}, generic, std::move(parameters), Record});
        TTypeRef type = ReadType(name, nameOffset, Record, index);
        Out_.Types[index].Type = type;
        // A forward class declaration leaves the name to the full declaration that follows.
        Out_.TypeByName[name] = index;
        SkipStatement(Record, crOther);
    }

    // Name [: Type] = Value; at I_.
    void ReadConstant(int Record) {
        ++I_;
        if (IsSymbol(":")) {
            AddColon(Record, crConstant);
            ++I_;
            ReadType({}, 0, Record, -1);
        }
        if (IsSymbol("=")) Out_.Constants.push_back(T_[I_].Offset);
        SkipStatement(Record, crConstant);
    }

    void ReadVariable() {
        while (IsIdentifier() || IsSymbol(","))
            ++I_;
        if (!IsSymbol(":")) return;
        AddColon(-1, crVariable);
        ++I_;
        ReadType({}, 0, -1, -1);
        SkipStatement(-1, crVariable);
    }

    // Name, Name: Type; at I_, a field of Record. The tag of a variant part ends at its type.
    void ReadField(int Record, bool InVariantPart, bool IsVariantTag = false) {
        TFieldTable& fields = Out_.Fields;
        const std::size_t declaration = fields.BeginDeclaration(
            {Record, Variant_, InVariantPart, IsVariantTag, StrictSection_, ClassVariables_});
        // Most fields are "Name: TypeName;", which the general path below reads the same way.
        if (!IsVariantTag && Nesting_ < MaxNesting && IsIdentifier() && IsSymbol(":", I_ + 1) &&
            IsSymbol(";", I_ + 3) && T_[I_ + 2].Kind == tkIdentifier &&
            !HasUse(T_[I_ + 2].Word, wuDeclaration)) {
            fields.AddName(T_[I_].Offset);
            TTypeRef type;
            type.Name = TokenText(Text_, T_[I_ + 2]);
            fields.Declare(declaration, T_[I_ + 1].Offset, type);
            I_ += 4;
            return;
        }
        // Names separated by commas; two names side by side end the list, as they cannot start a
        // declaration.
        while (IsIdentifier()) {
            fields.AddName(T_[I_].Offset);
            ++I_;
            if (!IsSymbol(",") || !IsIdentifier(I_ + 1)) break;
            ++I_;
        }
        if (!IsSymbol(":")) {
            fields.DropLastBegun();
            return;
        }
        const std::uint32_t colon = T_[I_].Offset;
        ++I_;
        fields.Declare(declaration, colon, ReadType({}, 0, Record, -1));
        if (!IsVariantTag) SkipToItemEnd(Record, crOther);
    }

    // Notes, once for each declaration, where it nests too deep.
    void NoteTooDeep() {
        if (TooDeepNoted_ || AtEnd()) return;
        TooDeepNoted_ = true;
        Out_.TooDeep.push_back(T_[I_].Offset);
    }

    // "case [Tag:] Type of Label: (Fields); ..." up to the record's "end" or the enclosing ")".
    void ReadVariantPart(int Record) {
        if (Nesting_ >= MaxNesting) {
            NoteTooDeep();
            SkipToNestingEnd();
            return;
        }
        ++Nesting_;
        ReadVariantBody(Record);
        --Nesting_;
    }

    void ReadVariantBody(int Record) {
        ++I_;
        const int part = static_cast<int>(Out_.VariantParts.size());
        Out_.VariantParts.push_back({Record, -1, {}, Variant_});
        if (IsIdentifier() && IsSymbol(":", I_ + 1)) {
            const int tag = static_cast<int>(Out_.Fields.size());
            ReadField(Record, false, true);
            if (tag < static_cast<int>(Out_.Fields.size())) {
                Out_.VariantParts[part].Tag = tag;
                Out_.VariantParts[part].TagType = Out_.Fields[tag].Type;
            }
        } else {
            const TTypeRef tagType = ReadType({}, 0, Record, -1);
            Out_.VariantParts[part].TagType = tagType;
        }
        if (Is(pwOf)) ++I_;
        const int outerVariant = Variant_;
        while (!AtEnd() && !Is(pwEnd) && !IsSymbol(")")) {
            const std::size_t before = I_;
            const std::uint32_t labelsStart = T_[I_].Offset;
            while (!AtEnd() && !IsSymbol(":") && !IsSymbol("(") && !IsSymbol(")") && !Is(pwEnd))
                ++I_;
            if (IsSymbol(":")) {
                const std::uint32_t colon = T_[I_].Offset;
                Out_.Variants.push_back({part, TrimmedText(labelsStart, colon)});
                Variant_ = static_cast<int>(Out_.Variants.size()) - 1;
                SkipOne(Record, crVariantLabel);
            }
            if (IsSymbol("(")) {
                ++I_;
                ReadFieldList(Record);
                if (IsSymbol(")")) ++I_;
            }
            Variant_ = outerVariant;
            if (IsSymbol(";")) ++I_;
            if (I_ == before) ++I_;
        }
    }

    // The text from From up to To, without the blanks at either end.
    std::string_view TrimmedText(std::uint32_t From, std::uint32_t To) const {
        return Trim(Text_.substr(From, To > From ? To - From : 0));
    }

    // The fields of one variant, up to its ")".
    void ReadFieldList(int Record) {
        while (!AtEnd() && !IsSymbol(")") && !Is(pwEnd)) {
            const std::size_t before = I_;
            if (Is(pwCase))
                ReadVariantPart(Record);
            else if (IsIdentifier())
                ReadField(Record, true);
            else
                SkipOne(Record, crOther);
            if (I_ == before) ++I_;
        }
    }

    // Members up to the closing "end".
    void ReadRecordBody(int Record) {
        const bool outerStrict = StrictSection_;
        const bool outerClassVariables = ClassVariables_;
        const int outerVariant = Variant_;
        StrictSection_ = false;
        ClassVariables_ = false;
        Variant_ = -1;
        ReadMembers(Record);
        StrictSection_ = outerStrict;
        ClassVariables_ = outerClassVariables;
        Variant_ = outerVariant;
    }

    void ReadMembers(int Record) {
        while (!AtEnd()) {
            const std::size_t before = I_;
            if (IsPlainIdentifier()) {
                ReadField(Record, false);
            } else if (Is(pwEnd)) {
                ++I_;
                return;
            } else if (Is(pwStrict)) {
                ++I_;
                StrictSection_ = Is(pwPrivate) || Is(pwProtected);
                if (StrictSection_) ++I_;
                ClassVariables_ = false;
            } else if (IsAny(VisibilityWords)) {
                StrictSection_ = false;
                ClassVariables_ = false;
                ++I_;
            } else if (Is(pwVar)) {
                ClassVariables_ = false;
                ++I_;
            } else if (Is(pwCase)) {
                ReadVariantPart(Record);
            } else if (Is(pwClass)) {
                ++I_;
                if (Is(pwVar)) {
                    ClassVariables_ = true;
                    ++I_;
                }
            } else if (IsAny(RoutineWords)) {
                ++Out_.Records[Record].Methods;
                SkipRoutineHeader(Record, crMember);
            } else if (Is(pwProperty)) {
                ++Out_.Records[Record].Properties;
                SkipStatement(Record, crMember);
                while (IsAny(DirectiveWords))
                    SkipStatement(Record, crMember);
            } else if (Is(pwConst)) {
                ++I_;
                while (IsIdentifier() && !Is(pwEnd) && (IsSymbol("=", I_ + 1) || IsSymbol(":", I_ + 1))) {
                    ++Out_.Records[Record].Constants;
                    ReadConstant(Record);
                }
            } else if (Is(pwType)) {
                ++I_;
                while (IsIdentifier() && !Is(pwEnd) && (IsSymbol("=", I_ + 1) || IsSymbol("<", I_ + 1)))
                    ReadTypeDeclaration(Record);
            } else if (IsIdentifier()) {
                ReadField(Record, false);
            } else {
                SkipOne(Record, crOther);
            }
            if (I_ == before) ++I_;
        }
    }
};

} // namespace

TPascalDeclarations ReadPascalDeclarations(std::string_view Text) {
    TPascalDeclarations out;
    out.Text = Text;
    out.Fields = TFieldTable(Text);
    // Pages never written cost nothing: reserving for a colon in every 24 bytes spares the
    // regrowing.
    out.Colons.reserve(Text.size() / 24);
    // A paste declares a type in every few hundred bytes; the table is then not rebuilt as it grows.
    out.TypeByName.reserve(Text.size() / 512);
    TReader reader(Text, out);
    reader.Run();
    return out;
}

const TTypeDecl* FollowAliases(std::string_view& Name, const TPascalDeclarations& Declarations,
                               std::span<const TPascalDeclarations> Others) {
    auto find = [&Name](const TPascalDeclarations& In) -> const TTypeDecl* {
        const auto found = In.TypeByName.find(Name);
        return found == In.TypeByName.end() ? nullptr : &In.Types[found->second];
    };
    for (int step = 0; step < MaxAliasSteps; ++step) {
        const TTypeDecl* found = find(Declarations);
        for (std::size_t k = 0; !found && k < Others.size(); ++k)
            found = find(Others[k]);
        if (!found) return nullptr;
        const TTypeRef& type = found->Type;
        // "TFoo = type Foo" of itself, or nothing readable, ends the way as much as a class does.
        if (type.Class != tcUnknown || type.Record >= 0 || type.Name.empty() || TNameEqual()(type.Name, Name))
            return found;
        Name = type.Name;
    }
    return nullptr;
}

TTypeClass ResolveTypeClass(const TPascalDeclarations& Declarations, const TTypeRef& Type,
                            std::span<const TPascalDeclarations> Others) {
    if (Type.Class != tcUnknown || Type.Name.empty()) return Type.Class;
    // A name declared nowhere, or declared as itself, may be one of the library's.
    std::string_view name = Type.Name;
    const TTypeDecl* declaration = FollowAliases(name, Declarations, Others);
    return declaration && declaration->Type.Class != tcUnknown ? declaration->Type.Class
                                                               : LibraryTypeClass(name);
}

} // namespace quorin
