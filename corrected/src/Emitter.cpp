// SPDX-License-Identifier: MIT
#include "Emitter.h"

#include <algorithm>

#include "Codec.h"

namespace quorin {

namespace {

// Where a value stands: its designator in the code, its key, and the path a "Not handled" line
// names it by.
struct TPlace {
    std::string Code;
    TKey Key;
    // Differs from Code in two ways: a leading & is dropped from names, and an array element is
    // shown as [] without its loop variable.
    std::string Path;

    // The member Name of the record that stands here.
    TPlace Member(std::string_view Name) const {
        // The & that lets a reserved word serve as a name stays in the code but not in the key:
        // &Type is reached as Settings.&Type and stored under Type. The dot is added only when a
        // key is already there, so Window and then Left give Window.Left.
        const std::string_view bare = Name.starts_with('&') ? Name.substr(1) : Name;
        std::string dotted(".");
        dotted += bare;
        return {Code + "." + std::string(Name), Key.Plus(Key.Code.empty() ? bare : std::string_view(dotted)),
                Path + dotted};
    }
};

std::size_t FieldsIn(const TVariantPartPlan& Part);

// Walks the plan from parameter to record to field to value and hands each line to the writer.
// Values nest by recursion between WriteValue, WriteRecord and WriteArray, and the counters below
// tell how deep the walk stands, so whatever raises one must bring it back before it returns.
class TEmitter {
public:
    // The budget grows with the text: one of 10,000 bytes may ask for 1,048,576 + 160,000 =
    // 1,208,576.
    TEmitter(const TPlan& Plan, TProcedureWriter& Writer, bool LoadMode, std::size_t TextSize)
        : Plan_(Plan), W_(Writer), LoadMode_(LoadMode), Budget_((std::size_t{1} << 20) + 16 * TextSize) {}

    std::vector<std::string> Run();

private:
    const TPlan& Plan_;
    TProcedureWriter& W_;
    bool LoadMode_;
    // The most code written out, so that no text asks for endless code: records nested and
    // repeated can ask for far more than any real one does.
    std::size_t Budget_;
    bool CutNamed_ = false; // the value where the budget ran out is named
    // Counts the WriteValue calls under way, arrays and records alike. It is 0 only while a
    // parameter's own fields and variant parts are gone through.
    int Depth_ = 0;
    int Loops_ = 0;   // array loops open around the value being written
    int Dynamic_ = 0; // dynamic arrays among them
    // The record plans being written, with the dynamic arrays open when each was opened.
    std::vector<std::pair<int, int>> Open_;

    std::string LoopLetter() const {
        if (Loops_ < 6) return std::string(1, "IJKLMN"[Loops_]);
        std::string letter(1, 'I');
        letter += std::to_string(Loops_ + 1);
        return letter;
    }

    void NotHandled(const TPlace& Place, std::string_view Reason, int Indent, std::size_t Fields = 1) {
        W_.NotHandled(Indent, Place.Path, Reason, Fields);
    }
    void WriteCounts(const TParameterPlan& Parameter);
    void WriteRecord(const TRecordPlan& Record, const TPlace& Place, int Indent);
    void WriteFields(const TPascalDeclarations& In, const std::vector<TFieldPlan>& Fields,
                     const TPlace& Place, int Indent);
    void WritePart(const TPascalDeclarations& In, const TVariantPartPlan& Part, const TPlace& Place,
                   int Indent);
    void NotHandledPart(const TPascalDeclarations& In, const TVariantPartPlan& Part, const TPlace& Place,
                        int Indent);
    void WriteValue(const TValuePlan& Value, const TPlace& Place, int Indent);
    void WriteArray(const TValuePlan& Value, const TPlace& Place, int Indent);
    void WriteThroughProcedure(int Record, const TPlace& Place, int Indent);
    // A codec counts its indents from 0, so the value's own indent is added here.
    void WriteForm(const TForm& Form, int Indent) {
        for (const TFormLine& line : Form)
            W_.Line(Indent + line.Indent, line.Text);
    }
};

std::vector<std::string> TEmitter::Run() {
    for (const std::string& note : Plan_.Notes)
        W_.Note(note);
    std::vector<std::string> parameters;
    // The procedure's head is written only after Run returns, so its parameters are not yet in
    // Written() and are counted here, with 2 more for what separates them.
    std::size_t parameterBytes = 0;
    for (std::size_t p = 0; p < Plan_.Parameters.size(); ++p) {
        const TParameterPlan& parameter = Plan_.Parameters[p];
        if (W_.Written() + parameterBytes > Budget_) {
            // Past the room made for the code, records get no parameter: the procedure's head
            // counts too.
            const std::size_t left = Plan_.Parameters.size() - p;
            // Cut at the third of five parameters, left is 3 and the note names that record and
            // the 2 after it.
            W_.Note(
                "Not handled: " + parameter.TypeName +
                (left == 1 ? std::string() : " and the " + std::to_string(left - 1) + " records after it") +
                ": the text asks for more code than is written out for it.");
            break;
        }
        W_.BeginSection(parameter.Name);
        WriteCounts(parameter);
        if (!parameter.HoldsValues)
            W_.Line(2, "// Nothing to store: " + parameter.Name + ": its record declares no fields");
        // The parameter's own record counts as open from the start, with no dynamic array around
        // it, so that a field leading back to it is recognised in WriteValue.
        Open_.assign(1, {parameter.Record, 0});
        // The key starts empty while the code and the path start with the parameter's name: the
        // name goes to the section, not into each key.
        WriteRecord(Plan_.Records[parameter.Record], {parameter.Name, {}, parameter.Name}, 2);
        parameters.push_back(std::string(LoadMode_ ? "var " : "const ") + parameter.Name + ": " +
                             parameter.TypeName);
        parameterBytes += parameters.back().size() + 2;
    }
    return parameters;
}

// One comment line that counts the record's members that hold no value.
void TEmitter::WriteCounts(const TParameterPlan& Parameter) {
    std::vector<std::string> counts;
    auto count = [&](int Number, std::string_view One, std::string_view Many) {
        if (Number > 0)
            counts.push_back(std::to_string(Number) + " " + std::string(Number == 1 ? One : Many));
    };
    count(Parameter.Methods, "method", "methods");
    count(Parameter.Properties, "property", "properties");
    count(Parameter.Constants, "constant", "constants");
    count(Parameter.ClassVariables, "class variable", "class variables");
    if (counts.empty()) return;
    // Three counts read as "2 methods, 1 property and 3 constants": a comma before each but the
    // first and last, which gets "and".
    std::string list;
    for (std::size_t k = 0; k < counts.size(); ++k)
        list += (k == 0 ? "" : k + 1 == counts.size() ? " and " : ", ") + counts[k];
    const int total =
        Parameter.Methods + Parameter.Properties + Parameter.Constants + Parameter.ClassVariables;
    W_.Line(2, "// " + Parameter.TypeName + ": " + list + (total == 1 ? " gets" : " get") + " no statement.");
}

// The fields come before the variant parts because a part's case statement reads the tag, which
// must have its value back by then when loading.
void TEmitter::WriteRecord(const TRecordPlan& Record, const TPlace& Place, int Indent) {
    WriteFields(*Record.In, Record.Fields, Place, Indent);
    for (const TVariantPartPlan& part : Record.Parts)
        WritePart(*Record.In, part, Place, Indent);
}

void TEmitter::WriteFields(const TPascalDeclarations& In, const std::vector<TFieldPlan>& Fields,
                           const TPlace& Place, int Indent) {
    // Counts down over the fields of all runs, as one field plan can stand for several names that
    // share a value plan. If five fields are cut at the third, left is 2 and the line speaks for 3
    // fields.
    std::size_t left = FieldCount(Fields);
    for (const TFieldPlan& field : Fields)
        for (int n = 0; n < field.Run.Count; ++n) {
            --left;
            const TPlace place = Place.Member(FieldName(Plan_, In, field, n));
            // At the top level each list of fields that is cut gets its own line, even when an
            // earlier cut was named. Deeper down one line is enough, and WriteValue then passes
            // over the remaining values in silence.
            if (W_.Written() > Budget_ && (Depth_ == 0 || !CutNamed_)) {
                // One line names where the code was cut short, with the fields after it.
                const std::size_t after = left;
                NotHandled(place,
                           after == 0
                               ? "the text asks for more code than is written out for it"
                               : "the text asks for more code than is written out for it, and for the " +
                                     std::to_string(after) + " fields after it",
                           Indent, after + 1);
                CutNamed_ = true;
                // Leaves before the Open directives are written, so that none is left without its
                // Close.
                return;
            }
            // A field declared under conditional directives is written under the same ones.
            const TCondition* condition = field.Condition >= 0 ? &Plan_.Conditions[field.Condition] : nullptr;
            if (condition)
                for (const std::string& line : condition->Open)
                    W_.Line(Indent, line);
            // A Direct value is named with its reason at once, without WriteValue, so neither the
            // depth check nor CutNamed_ holds its line back.
            if (Plan_.Values[field.Value].Direct)
                NotHandled(place, Plan_.Values[field.Value].Reason, Indent);
            else
                WriteValue(Plan_.Values[field.Value], place, Indent);
            if (condition)
                for (const std::string& line : condition->Close)
                    W_.Line(Indent, line);
        }
}

// A variant part with a tag: the variant the tag names, written after the tag itself.
void TEmitter::WritePart(const TPascalDeclarations& In, const TVariantPartPlan& Part, const TPlace& Place,
                         int Indent) {
    if (Part.Tag.empty()) return NotHandledPart(In, Part, Place, Indent);
    W_.Line(Indent, "case " + Place.Code + "." + std::string(Part.Tag) + " of");
    for (const TVariantPlan& variant : Part.Variants) {
        W_.Line(Indent + 1, std::string(variant.Labels) + ":");
        // The block is written even around an empty variant, where begin and end alone still make
        // a valid statement.
        W_.Line(Indent + 2, "begin");
        // The same Place is passed on, since Pascal reaches a variant's fields as members of the
        // record itself, with no name in between.
        WriteFields(In, variant.Fields, Place, Indent + 3);
        for (const TVariantPartPlan& nested : variant.Parts)
            WritePart(In, nested, Place, Indent + 3);
        W_.Line(Indent + 2, "end;");
    }
    W_.Line(Indent, "end;");
}

// Goes into nested parts too, so that one line can speak for all the fields a cut leaves out.
std::size_t FieldsIn(const TVariantPartPlan& Part) {
    std::size_t fields = 0;
    for (const TVariantPlan& variant : Part.Variants) {
        fields += FieldCount(variant.Fields);
        for (const TVariantPartPlan& nested : variant.Parts)
            fields += FieldsIn(nested);
    }
    return fields;
}

// Without a tag nothing in the record tells which variant is in use, so the fields of every
// variant are named with the reasons their plans hold. Past the budget a single line with their
// number stands for them.
void TEmitter::NotHandledPart(const TPascalDeclarations& In, const TVariantPartPlan& Part,
                              const TPlace& Place, int Indent) {
    if (W_.Written() > Budget_) {
        if (const std::size_t fields = FieldsIn(Part); fields > 0 && !CutNamed_)
            NotHandled(Place,
                       "the text asks for more code than is written out for the " + std::to_string(fields) +
                           " fields of its variant part",
                       Indent, fields);
        CutNamed_ = true;
        return;
    }
    for (const TVariantPlan& variant : Part.Variants) {
        for (const TFieldPlan& field : variant.Fields)
            for (int n = 0; n < field.Run.Count; ++n)
                NotHandled(Place.Member(FieldName(Plan_, In, field, n)), Plan_.Values[field.Value].Reason,
                           Indent);
        for (const TVariantPartPlan& nested : variant.Parts)
            NotHandledPart(In, nested, Place, Indent);
    }
}

void TEmitter::WriteValue(const TValuePlan& Value, const TPlace& Place, int Indent) {
    // Depth is tested before the budget, so a value nested too deep is named even after the cut
    // has been. Both tests return before Depth_ is raised, and the cases below leave by break, so
    // that it comes down again at the end.
    if (Depth_ >= MaxNesting || Value.Kind == vkTooDeep)
        return NotHandled(Place, "its type nests more than " + std::to_string(MaxNesting) + " levels deep",
                          Indent);
    if (W_.Written() > Budget_ || Value.Kind == vkTooMuch) {
        // The place where the code was cut short is named.
        if (!CutNamed_) NotHandled(Place, "the text asks for more code than is written out for it", Indent);
        CutNamed_ = true;
        return;
    }
    ++Depth_;
    switch (Value.Kind) {
    case vkArray:
        WriteArray(Value, Place, Indent);
        break;
    case vkRecord:
        // A record not yet open is written out in place. One already open would unfold without
        // end, so it goes through a procedure if a dynamic array was opened in between. With TNode
        // holding Children: array of TNode, TNode is open at 0 and Dynamic_ is 1 at the element,
        // so the procedure is called.
        if (const auto open = std::find_if(Open_.begin(), Open_.end(),
                                           [&](const auto& Open) { return Open.first == Value.Record; });
            open == Open_.end()) {
            Open_.emplace_back(Value.Record, Dynamic_);
            WriteRecord(Plan_.Records[Value.Record], Place, Indent);
            Open_.pop_back();
        } else if (open->second < Dynamic_ && !Plan_.Records[Value.Record].TypeName.empty()) {
            WriteThroughProcedure(Value.Record, Place, Indent);
        } else if (open->second < Dynamic_) {
            NotHandled(Place,
                       "its record holds itself through a dynamic array, as deep as the data goes; store it "
                       "with code of your own",
                       Indent);
        } else {
            NotHandled(Place, "its record holds itself, which no compiler accepts", Indent);
        }
        break;
    case vkNothing:
        W_.Line(Indent, "// Nothing to store: " + Place.Path + ": " + Value.Reason);
        break;
    case vkNotHandled:
    case vkTooDeep:
    case vkTooMuch:
        NotHandled(Place, Value.Reason, Indent);
        break;
    default: {
        // The key is sketched just before its statements, which keeps the sketch in the order of
        // the code.
        W_.Sketch(Place.Key);
        const TCodec& codec = CodecOf(Value.Kind);
        const TCodecCall call{Value, Place.Code, Place.Key, W_};
        WriteForm(LoadMode_ ? codec.Load(call) : codec.Save(call), Indent);
        break;
    }
    }
    --Depth_;
}

// A record that holds itself through a dynamic array is stored by a nested procedure that calls
// itself for each element: as deep as the data goes, which a file bounds, as each element's
// length takes a line of it.
void TEmitter::WriteThroughProcedure(int Record, const TPlace& Place, int Indent) {
    const TRecordPlan& record = Plan_.Records[Record];
    std::string base = LoadMode_ ? "Load" : "Save";
    // A nested type's dots cannot stand in a procedure name: TOuter.TInner gives LoadTOuterTInner.
    for (const char c : record.TypeName)
        if (c != '.') base += c;
    const std::string name = W_.Helper(base, [&](const std::string& Name) {
        // The body gets locals and a section of its own, as it takes the section as a parameter.
        // What the caller had is put back below; otherwise the statements after the call would be
        // written with the procedure's names.
        TProcedureWriter::TLocalScope outer = W_.OpenLocals();
        const std::string section = W_.SetSectionCode("Section");
        const auto open = std::move(Open_);
        const int depth = Depth_, loops = Loops_, dynamic = Dynamic_;
        // The record counts as open in its own body, so meeting it again behind a dynamic array
        // leads back here with the same base name and becomes the recursive call. Loops start
        // again at I, but Depth_ runs on from the caller.
        Open_.assign(1, {Record, 0});
        Loops_ = Dynamic_ = 0;
        TKey key;
        key.Code = "Key";
        key.Sketch = Place.Key.Sketch;
        // The lines are held back because the var section stands above them, and which locals it
        // needs is known only once the body is written.
        const TProcedureWriter::TBlock block = W_.Capture([&] {
            WriteRecord(record, {"Value", key, Place.Path}, 1);
        });
        Open_ = open;
        Depth_ = depth;
        Loops_ = loops;
        Dynamic_ = dynamic;
        W_.SetSectionCode(section);
        std::vector<std::string> lines{"procedure " + Name + "(" + (LoadMode_ ? "var" : "const") +
                                       " Value: " + record.TypeName + "; const Section, Key: string);"};
        const auto locals = W_.CloseLocals(std::move(outer));
        if (!locals.empty()) lines.push_back("var");
        for (const auto& [local, type] : locals)
            lines.push_back("  " + local + ": " + type + ";");
        lines.push_back("begin");
        for (const TFormLine& line : block.Lines)
            lines.push_back(std::string(2 * static_cast<std::size_t>(line.Indent), ' ') + line.Text);
        lines.push_back("end;");
        return lines;
    });
    // Written after the caller's section is back in place, so the call passes the section and key
    // that hold where the value stands.
    W_.Line(Indent, name + "(" + Place.Code + ", " + W_.SectionText() + ", " + Place.Key.Code + ");");
}

void TEmitter::WriteArray(const TValuePlan& Value, const TPlace& Place, int Indent) {
    std::string designator = Place.Code;
    TKey key = Place.Key;
    std::vector<std::string> heads;
    if (Value.Dynamic) {
        // The length first (written once the elements are known to be written), then the elements
        // from 0.
        const std::string variable = W_.Local(LoopLetter(), "Integer");
        ++Loops_;
        ++Dynamic_;
        // The head uses the designator before the index is added: High(Items) first, then Items[I]
        // for the element.
        heads.push_back("for " + variable + " := 0 to High(" + designator + ") do");
        key = key.PlusExpression("'[' + IntToStr(" + variable + ") + ']'", "[0..Count-1]");
        designator += "[" + variable + "]";
    }
    // One loop for each dimension of a static array, from the first. Loops are counted with I, J,
    // K and on by depth, with a variable of each type the indexes have.
    for (const TIndexPlan& index : Value.Indexes) {
        // The variable's name carries its type, so that loops at one depth can have indexes of
        // different types: Integer gives I, TColor gives IColor and Byte gives IByte.
        std::string purpose = LoopLetter();
        if (!TNameEqual()(index.VariableType, "Integer"))
            purpose += index.VariableType.size() > 1 && index.VariableType.front() == 'T'
                           ? std::string_view(index.VariableType).substr(1)
                           : std::string_view(index.VariableType);
        const std::string variable = W_.Local(purpose, index.VariableType);
        ++Loops_;
        std::string keyText;
        // An enumerated index is stored under its element's name, which takes TypInfo. Others
        // become numbers, through Ord where ByOrd is set, since IntToStr takes only integers.
        if (index.ByName) {
            W_.Units.insert("TypInfo");
            keyText = "GetEnumName(TypeInfo(" + index.VariableType + "), Ord(" + variable + "))";
        } else if (index.ByOrd) {
            keyText = "IntToStr(Ord(" + variable + "))";
        } else {
            keyText = "IntToStr(" + variable + ")";
        }
        // Each dimension asks for the bounds of the part reached so far: Low(Grid) for the first,
        // then Low(Grid[I]) for the second, with Grid[I][J] as the element.
        heads.push_back("for " + variable + " := Low(" + designator + ") to High(" + designator + ") do");
        key = key.PlusExpression("'[' + " + keyText + " + ']'", "[" + index.Bound + "]");
        designator += "[" + variable + "]";
    }
    // The element's statements are looked at before they are kept: an element nothing of which is
    // written needs no loop.
    const int inner = Indent + static_cast<int>(heads.size());
    // Remembers the place in the sketch before the element's keys, so that the Count key can still
    // be put ahead of them.
    const std::size_t sketchMark = W_.SketchMark();
    const TProcedureWriter::TBlock block = W_.Capture([&] {
        WriteValue(*Value.Element, {designator, key, Place.Path + "[]"}, inner);
    });
    // Each head raised Loops_ by one, the dynamic array's among them, so their number undoes it
    // exactly.
    Loops_ -= static_cast<int>(heads.size());
    Dynamic_ -= Value.Dynamic;
    const TKey count = Place.Key.Plus(".Count");
    W_.SketchAt(sketchMark, Value.Dynamic && block.Statements != 0 ? &count : nullptr);
    // Only remarks came out, so they are written at the array's own indent, with neither loop nor
    // Count.
    if (block.Statements == 0) {
        for (const TFormLine& line : block.Lines)
            W_.Line(Indent, line.Text);
        return;
    }
    // The length comes before the loops, since their head reads High of the array.
    if (Value.Dynamic) {
        const TCodecCall call{Value, Place.Code, count, W_};
        WriteForm(LoadMode_ ? LoadArrayCount(call) : SaveArrayCount(call), Indent);
    }
    for (std::size_t d = 0; d < heads.size(); ++d)
        W_.Line(Indent + static_cast<int>(d), heads[d]);
    // A Pascal loop takes a single statement without a block. The line already has its full indent
    // from the capture, so nothing is added to it.
    if (block.Lines.size() == 1) return W_.Line(block.Lines[0].Indent, block.Lines[0].Text, false);
    // Several statements go into a block, one step further in.
    W_.Line(inner, "begin");
    for (const TFormLine& line : block.Lines)
        W_.Line(line.Indent + 1, line.Text, false);
    W_.Line(inner, "end;");
}

} // namespace

// Each call makes a new TEmitter, so a second pass over the same plan starts with its counters at
// 0 and no cut named. For both passes to agree, they need the same LoadMode and TextSize, as the
// latter sets where the code is cut.
std::vector<std::string> EmitPlan(const TPlan& Plan, TProcedureWriter& Writer, bool LoadMode,
                                  std::size_t TextSize) {
    return TEmitter(Plan, Writer, LoadMode, TextSize).Run();
}

} // namespace quorin
