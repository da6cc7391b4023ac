// SPDX-License-Identifier: MIT
// The pieces of the corrected procedure as its records are walked: the sketch's lines, the
// statements, the local variables and nested helper functions the statements use, and the units
// they need; and the whole text put together from them.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quorin {

// One line of statements, its indent in steps of two blanks.
struct TFormLine {
    int Indent = 0;
    std::string Text;
};

// A Pascal string literal of Text.
std::string Literal(std::string_view Text);

// An INI key as a Pascal string expression (literal parts and index expressions joined by "+"),
// and as the sketch shows it.
struct TKey {
    std::string Code;   // the expression; empty for no key yet
    std::string Sketch; // what the sketch shows, each index as its range
    bool OpenLiteral = false;

    TKey Plus(std::string_view Text) const;
    TKey PlusExpression(std::string_view Expression, std::string_view Sketched) const;
};

class TProcedureWriter {
public:
    explicit TProcedureWriter(bool LoadMode);

    // Names the procedure's own names keep clear of: those the text declares.
    void Reserve(std::string_view Name);
    bool IsTaken(std::string_view Name) const;
    // Base, or Base with a number, whichever no other name takes yet; taken from then on.
    std::string Unique(std::string_view Base);

    // A comment line before the statements.
    void Note(const std::string& Text) { Notes_.push_back("// " + Text); }

    void BeginSection(const std::string& Name);
    std::string SectionText() const { return SectionCode_.empty() ? Literal(Section_) : SectionCode_; }
    // The section as an expression ("Section", a nested procedure's parameter) instead of the
    // current section's name, until set back to empty; returns the expression it replaces.
    std::string SetSectionCode(std::string Code) {
        std::swap(Code, SectionCode_);
        return Code;
    }
    // "Section, Key": the first two arguments of every INI method and of the helpers that read.
    std::string Arguments(const TKey& Key) const { return SectionText() + ", " + Key.Code; }
    void Sketch(const TKey& Key) {
        std::string line = SketchLine(Key);
        if (KeepSketch_) (Sketch_ += line) += "\r\n";
    }
    // A place for a sketch line that is known only later, and the line put there; a place left
    // empty shows no line.
    std::size_t SketchMark() {
        if (!KeepSketch_) return 0;
        Marks_.push_back({Sketch_.size(), {}});
        return Marks_.size() - 1;
    }
    void SketchAt(std::size_t Mark, const TKey& Key) {
        std::string line = SketchLine(Key);
        if (KeepSketch_) Marks_[Mark].second = std::move(line);
    }

    // One line of the procedure; Count false for a line that was counted when it was captured.
    void Line(int Indent, std::string_view Text, bool Count = true);
    // How many bytes of sketch and statements have been written, those captured too.
    std::size_t Written() const { return Written_; }
    // "// Not handled: Path: Reason", counted for the note line as Fields fields.
    void NotHandled(int Indent, std::string_view Path, std::string_view Reason, std::size_t Fields = 1);

    // The lines Write makes, kept apart, to be looked at before they are written: how many of
    // them are statements rather than comments.
    struct TBlock {
        std::vector<TFormLine> Lines;
        int Statements = 0;
    };
    TBlock Capture(const std::function<void()>& Write);

    // A local variable of the type for one purpose (a loop's counter at one depth), made once.
    std::string Local(std::string_view Purpose, std::string_view Type);
    std::string TextVariable() { return Local("Text", "string"); }

    // A variable of the procedure that a helper keeps between its calls, declared once, with the
    // statement that gives it its first value before any other.
    void Shared(const std::string& Name, const std::string& Type, const std::string& Setup) {
        for (const auto& [name, type, setup] : Shared_)
            if (name == Name) return;
        Shared_.push_back({Name, Type, Setup});
    }

    // The locals of a nested procedure: those made from here on are its own, and are handed back,
    // with the names they took free again outside it.
    struct TLocalScope {
        std::vector<std::pair<std::string, std::string>> Locals;
        std::map<std::string, std::string> LocalNames;
        std::set<std::string> Taken;
    };
    TLocalScope OpenLocals() {
        TLocalScope outer{std::move(Locals_), std::move(LocalNames_), Taken_};
        Locals_.clear();
        LocalNames_.clear();
        return outer;
    }
    std::vector<std::pair<std::string, std::string>> CloseLocals(TLocalScope Outer) {
        std::vector<std::pair<std::string, std::string>> inner = std::move(Locals_);
        Locals_ = std::move(Outer.Locals);
        LocalNames_ = std::move(Outer.LocalNames);
        Taken_ = std::move(Outer.Taken);
        return inner;
    }

    // A nested helper function, made by Make (its lines, given its name) on first use; returns
    // the helper's name.
    std::string Helper(std::string_view Base,
                       const std::function<std::vector<std::string>(const std::string&)>& Make);

    std::set<std::string> Units{"IniFiles", "SysUtils"};

    // The text is made in two passes over the same plan, from copies of one writer: the first
    // keeps everything but the statements, for the head; the second sends the statements to a
    // sink as they are written and keeps no sketch, so that no pass holds the whole text.
    using TSink = std::function<void(std::string_view)>;
    void DiscardStatements() { Discard_ = true; }
    void StreamTo(TSink Sink) {
        Sink_ = std::move(Sink);
        KeepSketch_ = false;
    }
    // Sketch, note, units, and the procedure down to its first statement, with Parameters after
    // AFileName, sent to Sink in pieces.
    void WriteHead(const std::vector<std::string>& Parameters, const TSink& Sink) const;
    // The statements not yet sent, and the procedure's end.
    void Finish();

private:
    std::string SketchLine(const TKey& Key) {
        Written_ += Key.Sketch.size() + 3;
        return Key.Sketch + "=";
    }

    bool LoadMode_;
    std::set<std::string> Taken_; // upper case
    std::string Section_;
    std::string SectionCode_;
    std::string Sketch_; // its lines, each ended by a line break
    // Places in Sketch_ for lines known later, with the line put there (empty for none).
    std::vector<std::pair<std::size_t, std::string>> Marks_;
    std::vector<std::string> Notes_;
    std::string Body_;
    std::size_t NotHandled_ = 0;
    std::size_t Written_ = 0;
    std::vector<std::pair<std::string, std::string>> Locals_;               // name, type
    std::map<std::string, std::string> LocalNames_;                         // purpose and type -> name
    std::vector<std::tuple<std::string, std::string, std::string>> Shared_; // name, type, setup
    std::vector<std::string> Helpers_;               // their texts, in order of first use
    std::map<std::string, std::string> HelperNames_; // base name -> name
    TBlock* Capturing_ = nullptr;                    // where lines go while a block is captured
    bool Discard_ = false;
    bool KeepSketch_ = true;
    TSink Sink_;
};

} // namespace quorin
