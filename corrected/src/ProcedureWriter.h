// SPDX-License-Identifier: MIT
// The pieces of the corrected procedure as its records are walked: the sketch's lines, the
// statements, the local variables and nested helper functions the statements use, and the units
// they need; and the whole text put together from them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quorin {

struct TPascalDeclarations;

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
    // The procedure's own names keep clear of the names Text declares: its types and enumeration
    // members, looked up there rather than copied, so that copies of the writer share them.
    TProcedureWriter(bool LoadMode, const TPascalDeclarations& Text);

    bool IsTaken(std::string_view Name) const;
    // A copy for a second pass over the same plan; the names taken so far are shared, not copied.
    TProcedureWriter Fork();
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
        if (!KeepSketch_) return;
        (Sketch_ += line) += "\r\n";
        SendSketch(false);
    }
    // A place for a sketch line that is known only later, and the line put there (Key), or none
    // (null). The sketch before an open place is held until it is filled.
    std::size_t SketchMark() {
        if (!KeepSketch_) return 0;
        ++OpenMarks_;
        Marks_.push_back({Sketch_.size(), {}});
        return Marks_.size() - 1;
    }
    void SketchAt(std::size_t Mark, const TKey* Key) {
        std::string line = Key ? SketchLine(*Key) : std::string();
        if (!KeepSketch_) return;
        Marks_[Mark].second = std::move(line);
        --OpenMarks_;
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

    // The text is made in two passes over the same plan, from copies of one writer, so that no
    // pass holds the whole text: the first sends the sketch to a sink as it is made, drops the
    // statements and keeps what the head needs; the second sends the statements and drops the
    // sketch.
    using TSink = std::function<void(std::string_view)>;
    // The sketch's first line goes to Sink at once, its others as they are made.
    void StreamSketchTo(TSink Sink);
    void StreamStatementsTo(TSink Sink) {
        Sink_ = std::move(Sink);
        KeepSketch_ = false;
    }
    // The sketch's last lines, note, units, and the procedure down to its first statement, with
    // Parameters after AFileName, sent to the sketch's sink.
    void WriteHead(const std::vector<std::string>& Parameters);
    // The statements not yet sent, and the procedure's end.
    void Finish();

private:
    std::string SketchLine(const TKey& Key) {
        Written_ += Key.Sketch.size() + 3;
        return Key.Sketch + "=";
    }
    // The sketch held, with the lines put in its places, to the sink: when it has grown (All
    // false) or at its end, and only once no place in it is open.
    void SendSketch(bool All);

    bool LoadMode_;
    const TPascalDeclarations* Text_;
    // Upper case: the writer's fixed names and those it has made, those before its last Fork
    // shared with the copy.
    std::set<std::string> Taken_;
    std::shared_ptr<const std::set<std::string>> TakenBefore_;
    std::string Section_;
    std::string SectionCode_;
    std::string Sketch_; // its lines not yet sent, each ended by a line break
    // Places in Sketch_ for lines known later, with the line put there (empty for none).
    std::vector<std::pair<std::size_t, std::string>> Marks_;
    int OpenMarks_ = 0; // places not yet filled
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
