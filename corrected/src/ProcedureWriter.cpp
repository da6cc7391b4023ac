// SPDX-License-Identifier: MIT
#include "ProcedureWriter.h"

#include "pascal/PascalDeclarations.h"
#include "textutil/StringUtils.h"

namespace quorin {

namespace {

constexpr std::string_view CrLf = "\r\n";
// How much sketch or statements is held before it goes to the sink.
constexpr std::size_t SendSize = std::size_t{1} << 16;

// Names of the procedure and its helpers, which no name of the writer's choice may take.
constexpr std::string_view FixedNames[] = {
    "AFileName",      "Ini",     "Result", "Section",     "Key",
    "Current",        "Min",     "Max",    "Value",       "Digits",
    "Code",           "Info",    "Year",   "Month",       "Day",
    "Hour",           "Minute",  "Second", "MilliSecond", "At",
    "HasDate",        "HasTime", "Found",  "Room",        "LoadParamFromFile",
    "SaveParamToFile"};

} // namespace

// Doubles each quote inside the text, as Pascal requires: It's becomes 'It''s', and an empty text
// becomes ''.
std::string Literal(std::string_view Text) {
    std::string literal = "'";
    for (const char c : Text) {
        literal += c;
        if (c == '\'') literal += '\'';
    }
    return literal + "'";
}

// Works on a copy, so one prefix can be extended into several keys. Sketch gets the plain text and
// Code the Pascal expression for the same key.
TKey TKey::Plus(std::string_view Text) const {
    TKey key = *this;
    key.Sketch += Text;
    if (key.OpenLiteral) {
        // Drops the closing quote and appends the new literal without its opening one, so 'Name'
        // plus .X gives 'Name.X' rather than two literals joined by +.
        key.Code.pop_back();
        key.Code += Literal(Text).substr(1);
    } else {
        key.Code += (key.Code.empty() ? "" : " + ") + Literal(Text);
    }
    key.OpenLiteral = true;
    return key;
}

TKey TKey::PlusExpression(std::string_view Expression, std::string_view Sketched) const {
    TKey key = *this;
    key.Sketch += Sketched;
    // "'Name' + '[' + ..." reads better as "'Name[' + ...".
    if (key.OpenLiteral && Expression.starts_with("'")) {
        // With Code at 'Name' and an Expression of '[' + IntToStr(I) + ']', close is 2: the
        // bracket moves inside the open literal, and the rest follows, giving 'Name[' +
        // IntToStr(I) + ']'.
        const std::size_t close = Expression.find('\'', 1);
        key.Code.pop_back();
        key.Code += std::string(Expression.substr(1, close - 1)) + "'";
        Expression.remove_prefix(close + 1);
        key.Code += Expression;
    } else {
        key.Code += (key.Code.empty() ? "" : " + ") + std::string(Expression);
    }
    key.OpenLiteral = Expression.ends_with("'");
    return key;
}

// Only the address of Text is kept, and IsTaken reads through it, so the declarations must outlive
// the writer and its forks.
TProcedureWriter::TProcedureWriter(bool LoadMode, const TPascalDeclarations& Text)
    : LoadMode_(LoadMode), Text_(&Text) {
    for (std::string_view name : FixedNames)
        Taken_.insert(UpperCase(name));
}

// Pascal ignores case, so the writer's own names are stored and compared in upper case. Names
// taken before a fork are looked up in the shared set as well.
bool TProcedureWriter::IsTaken(std::string_view Name) const {
    if (Text_->TypeByName.count(Name) != 0 || Text_->EnumValues.count(Name) != 0) return true;
    const std::string upper = UpperCase(Name);
    return Taken_.count(upper) != 0 || (TakenBefore_ && TakenBefore_->count(upper) != 0);
}

// Moves all names taken so far into one shared set and returns a copy of the writer. From then on
// each copy adds to its own Taken_, so neither sees names the other takes later.
TProcedureWriter TProcedureWriter::Fork() {
    // The shared names never change: another copy may hold them.
    if (TakenBefore_) Taken_.insert(TakenBefore_->begin(), TakenBefore_->end());
    TakenBefore_ = std::make_shared<const std::set<std::string>>(std::move(Taken_));
    // A moved-from set has no guaranteed content, so it is emptied explicitly.
    Taken_.clear();
    return *this;
}

// Tries Base, then Base2, Base3 and so on, and reserves the result: Value is a fixed name, so
// asking for it gives Value2 at first and Value3 next.
std::string TProcedureWriter::Unique(std::string_view Base) {
    std::string name(Base);
    for (int k = 2; IsTaken(name); ++k)
        name = std::string(Base) + std::to_string(k);
    Taken_.insert(UpperCase(name));
    return name;
}

void TProcedureWriter::BeginSection(const std::string& Name) {
    Section_ = Name;
    if (!KeepSketch_) return;
    Sketch_ += "\r\n[" + Name + "]\r\n";
    SendSketch(false);
}

// Until the head is written, statements are dropped unless captured. The brace sent here opens a
// Pascal comment around the sketch, which WriteHead closes.
void TProcedureWriter::StreamSketchTo(TSink Sink) {
    Sink_ = std::move(Sink);
    Discard_ = true;
    Sink_("{  --INI Lines--\r\n");
}

// An open mark holds everything back, even when All is set, because its line is not known yet and
// sent text can't be changed.
void TProcedureWriter::SendSketch(bool All) {
    if (!Sink_ || OpenMarks_ > 0 || (!All && Sketch_.size() < SendSize)) return;
    // The sketch goes as it stands, not copied, with the lines known later put in their places.
    const std::string_view sketch = Sketch_;
    std::size_t from = 0;
    // Marks are offsets into Sketch_ in ascending order. With 100 characters and a mark at 40,
    // characters 0 to 39 go first, then the mark's line, then the rest; an empty line adds
    // nothing.
    for (const auto& [at, line] : Marks_) {
        Sink_(sketch.substr(from, at - from));
        if (!line.empty()) {
            Sink_(line);
            Sink_(CrLf);
        }
        from = at;
    }
    Sink_(sketch.substr(from));
    Sketch_.clear();
    Marks_.clear();
}

void TProcedureWriter::Line(int Indent, std::string_view Text, bool Count) {
    // Counts the size the line would have in the output, even if it is captured or discarded: two
    // spaces per indent, the text and the line break, so 10 characters at indent 2 count 16.
    if (Count) Written_ += static_cast<std::size_t>(Indent) * 2 + Text.size() + 2;
    if (Capturing_) {
        Capturing_->Lines.push_back({Indent, std::string(Text)});
        // Comment lines add no statement, so a block with zero Statements holds nothing to
        // execute.
        Capturing_->Statements += !Text.starts_with("//");
        return;
    }
    if (Discard_) return;
    Body_.append(static_cast<std::size_t>(Indent) * 2, ' ');
    Body_ += Text;
    Body_ += CrLf;
    if (Sink_ && Body_.size() >= SendSize) {
        Sink_(Body_);
        Body_.clear();
    }
}

// The total kept here chooses the wording of the note in WriteHead, so these calls must come
// before it.
void TProcedureWriter::NotHandled(int Indent, std::string_view Path, std::string_view Reason,
                                  std::size_t Fields) {
    NotHandled_ += Fields;
    std::string line = "// Not handled: ";
    line += Path;
    line += ": ";
    line += Reason;
    Line(Indent, line);
}

// Captures can nest: lines go to the innermost block only, and the outer one receives them only if
// the caller writes them again.
TProcedureWriter::TBlock TProcedureWriter::Capture(const std::function<void()>& Write) {
    TBlock block;
    TBlock* outer = Capturing_;
    Capturing_ = &block;
    Write();
    Capturing_ = outer;
    return block;
}

std::string TProcedureWriter::Local(std::string_view Purpose, std::string_view Type) {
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
    if (const auto found = HelperNames_.find(std::string(Base)); found != HelperNames_.end())
        return found->second;
    const std::string name = Unique(Base);
    // Registered before Make runs, so a helper that asks for itself gets its name back instead of
    // being built again without end.
    HelperNames_.emplace(std::string(Base), name);
    std::string text;
    for (const std::string& line : Make(name)) {
        text += "  ";
        text += line;
        text += CrLf;
    }
    // Added after Make returns, so helpers requested inside Make come earlier in the list and are
    // declared before the one that calls them.
    Helpers_.push_back(text);
    return name;
}

// Needs a sink, and the locals, helpers, units and notes must already be collected, since they are
// declared ahead of the statements that use them.
void TProcedureWriter::WriteHead(const std::vector<std::string>& Parameters) {
    SendSketch(true);
    std::string head = "\r\n}\r\n\r\n";
    head += "//Note:Corrected code: ";
    if (Parameters.empty())
        head += "the text declares no record type it can take as a parameter, so it stores nothing.\r\n";
    else if (NotHandled_ == 0)
        head += "it compiles as it stands and brings back every field it writes.\r\n";
    else if (NotHandled_ == 1)
        head += "it compiles as it stands and brings back every field it writes; the field marked \"Not "
                "handled\" needs code of your own.\r\n";
    else
        head += "it compiles as it stands and brings back every field it writes; the " +
                std::to_string(NotHandled_) + " fields marked \"Not handled\" need code of your own.\r\n";
    std::string units;
    for (const std::string& unit : Units)
        units += (units.empty() ? "" : ", ") + unit;
    head += "// Needs " + units + " in the uses clause.\r\n";
    head += LoadMode_ ? "procedure LoadParamFromFile(const AFileName: TFileName"
                      : "procedure SaveParamToFile(const AFileName: TFileName";
    // As many parameters as records, so the head goes in pieces too.
    auto send = [&] {
        if (head.size() < SendSize) return;
        Sink_(head);
        head.clear();
    };
    for (const std::string& parameter : Parameters) {
        (head += "; ") += parameter;
        send();
    }
    head += ");\r\nvar\r\n  Ini: TIniFile;\r\n";
    for (const auto& [name, type] : Locals_)
        head += "  " + name + ": " + type + ";\r\n";
    for (const auto& [name, type, setup] : Shared_)
        head += "  " + name + ": " + type + ";\r\n";
    for (const std::string& helper : Helpers_) {
        (head += CrLf) += helper;
        send();
    }
    head += "\r\nbegin\r\n  Ini := TIniFile.Create(AFileName);\r\n  try\r\n";
    for (const std::string& note : Notes_)
        head += "    " + note + "\r\n";
    // Setup lines run in the order of Shared_, after Ini is created and inside the try, so Ini is
    // freed even if one raises an exception.
    for (const auto& [name, type, setup] : Shared_)
        head += "    " + setup + "\r\n";
    Sink_(head);
}

// Closes the try and begin that WriteHead opened and sends the remainder that stayed below
// SendSize, so it must come after the last Line.
void TProcedureWriter::Finish() {
    Body_ += "  finally\r\n    Ini.Free;\r\n  end;\r\nend;";
    if (Sink_) Sink_(Body_);
    Body_.clear();
}

} // namespace quorin
