// SPDX-License-Identifier: MIT
// Times the window's handlers on large input: Paste, Generate Code, Copy All and Example with 1, 5
// and 20 MB of declarations, each from the click until the window is drawn again, all on the one
// user-interface thread as in the running program. With --peak_memory_mb=N it instead runs one
// session (paste, generate, copy, example) on N MB and reports the process's peak memory.
#include "app/AppStartup.h"
#include "app/MemoText.h"
#include "app/frmMain.h"
#include "bench/RecordCorpus.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

// The benchmark corpus of about Megabytes MB as a text box shows it.
QString Declarations(std::int64_t Megabytes) {
    return CrLfToMemoText(quorin::MakeRecordCorpus(static_cast<std::size_t>(Megabytes) << 20));
}

// The window, shown, with handles on the controls a benchmark uses.
struct TWindow {
    std::unique_ptr<TMain_Frm> Main = ShowMainWindow();
    QPlainTextEdit* Source = Main->findChild<QPlainTextEdit*>(QStringLiteral("Source_Memo"));
    QPlainTextEdit* Dest = Main->findChild<QPlainTextEdit*>(QStringLiteral("Dest_Memo"));

    void Click(const char* Name) const { Main->findChild<QPushButton*>(QLatin1String(Name))->click(); }
    // Clicks a button and waits until the window has handled what the click queued and is drawn again.
    void ClickAndDraw(const char* Name) const {
        Click(Name);
        QApplication::processEvents();
        Main->repaint();
    }
    void Paste(const QString& Text) const {
        QApplication::clipboard()->setText(Text);
        ClickAndDraw("Paste_Btn");
    }
};

void CountMegabytes(benchmark::State& State, const TWindow& Window) {
    State.counters["input_MB"] =
        static_cast<double>(MemoTextToCrLf(Window.Source->toPlainText()).size()) / (1 << 20);
    State.counters["output_MB"] =
        static_cast<double>(MemoTextToCrLf(Window.Dest->toPlainText()).size()) / (1 << 20);
}

// Paste of Text into an emptied input box.
void TimePaste(benchmark::State& State, const QString& Text) {
    const TWindow Window;
    QApplication::clipboard()->setText(Text);
    for (auto _ : State) {
        State.PauseTiming();
        Window.Source->clear();
        QApplication::processEvents();
        State.ResumeTiming();
        Window.ClickAndDraw("Paste_Btn");
    }
    CountMegabytes(State, Window);
}

// Generate Code on Text in the input box.
void TimeGenerateCode(benchmark::State& State, const QString& Text) {
    const TWindow Window;
    Window.Paste(Text);
    for (auto _ : State)
        Window.ClickAndDraw("CodeGen_Btn");
    CountMegabytes(State, Window);
}

void BM_Paste(benchmark::State& State) {
    TimePaste(State, Declarations(State.range(0)));
}

void BM_GenerateCode(benchmark::State& State) {
    TimeGenerateCode(State, Declarations(State.range(0)));
}

void BM_CopyAll(benchmark::State& State) {
    const TWindow Window;
    Window.Paste(Declarations(State.range(0)));
    Window.ClickAndDraw("CodeGen_Btn");
    for (auto _ : State)
        Window.ClickAndDraw("Copy_Btn");
    CountMegabytes(State, Window);
}

// Example replaces a large input, which stays on the undo stack.
void BM_Example(benchmark::State& State) {
    const TWindow Window;
    const QString Text = Declarations(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        Window.Source->setPlainText(Text);
        QApplication::processEvents();
        State.ResumeTiming();
        Window.ClickAndDraw("Example_Btn");
    }
    State.counters["input_MB"] = static_cast<double>(Text.size()) / (1 << 20);
}

// Long lines: Kibibytes KiB as one line against the same size in ordinary lines. Shapes: 0 the
// corpus in its lines, 1 the corpus with its line breaks made blanks, 2 "a,a,a,..." (a field list
// of one record's line, the worst case of the checks).
QString LongLineText(std::int64_t Kibibytes, std::int64_t Shape) {
    const std::size_t Bytes = static_cast<std::size_t>(Kibibytes) << 10;
    if (Shape == 2) {
        QString Text = QStringLiteral("TA = record\n  ");
        while (static_cast<std::size_t>(Text.size()) < Bytes)
            Text += QStringLiteral("a,");
        return Text + QStringLiteral("a: Integer;\nend;\n");
    }
    QString Text = CrLfToMemoText(quorin::MakeRecordCorpus(Bytes));
    if (Shape == 1) Text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return Text;
}

void BM_PasteLongLine(benchmark::State& State) {
    TimePaste(State, LongLineText(State.range(0), State.range(1)));
}

void BM_GenerateCodeLongLine(benchmark::State& State) {
    TimeGenerateCode(State, LongLineText(State.range(0), State.range(1)));
}

BENCHMARK(BM_PasteLongLine)
    ->ArgsProduct({{64, 256, 1024}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_GenerateCodeLongLine)
    ->ArgsProduct({{64, 256, 1024}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK(BM_Paste)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_GenerateCode)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_CopyAll)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_Example)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

long PeakKibibytes() {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return Usage.ru_maxrss;
}

// One session on Megabytes MB, then the peak resident memory against the input's size.
int ReportPeakMemory(std::int64_t Megabytes) {
    const TWindow Window;
    QString Text = Declarations(Megabytes);
    const double InputBytes = static_cast<double>(MemoTextToCrLf(Text).size());
    QApplication::clipboard()->setText(Text);
    Text.clear();
    Window.Main->repaint();
    const long Before = PeakKibibytes();
    for (const char* Button : {"Paste_Btn", "CodeGen_Btn", "Copy_Btn", "Example_Btn"})
        Window.ClickAndDraw(Button);
    const long Peak = PeakKibibytes();
    std::printf("window session on %.1f MB (paste, generate, copy all, example): peak RSS %.0f MiB "
                "(%.0fx the input), %.0f MiB before the paste (%.0fx the input above that)\n",
                InputBytes / (1 << 20), Peak / 1024.0, Peak * 1024.0 / InputBytes, Before / 1024.0,
                (Peak - Before) * 1024.0 / InputBytes);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless QT_QPA_PLATFORM says otherwise, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    SetUpApplication(App);
    constexpr char PeakOption[] = "--peak_memory_mb=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], PeakOption, sizeof PeakOption - 1) == 0)
            return ReportPeakMemory(std::atoll(argv[i] + sizeof PeakOption - 1));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
