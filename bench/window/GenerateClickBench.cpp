// Times one click on "Generate Code" with 5 MB of pasted declarations, from the click until the
// new output is drawn, all on the one user-interface thread as in the running program.
#include "app/AppStartup.h"
#include "app/MemoText.h"
#include "app/frmMain.h"
#include "bench/RecordCorpus.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

void BM_GenerateCodeClick(benchmark::State& State) {
    const std::unique_ptr<TMain_Frm> Window = ShowMainWindow();
    auto* Dest = Window->findChild<QPlainTextEdit*>(QStringLiteral("Dest_Memo"));
    auto* CodeGen = Window->findChild<QPushButton*>(QStringLiteral("CodeGen_Btn"));
    QApplication::clipboard()->setText(CrLfToMemoText(quorin::MakeRecordCorpus(5u << 20)));
    Window->findChild<QPushButton*>(QStringLiteral("Paste_Btn"))->click();
    QApplication::processEvents();

    for (auto _ : State) {
        CodeGen->click();
        QApplication::processEvents();
        Window->repaint();
    }
    const auto* Source = Window->findChild<QPlainTextEdit*>(QStringLiteral("Source_Memo"));
    State.counters["input_MB"] =
        static_cast<double>(MemoTextToCrLf(Source->toPlainText()).size()) / (1 << 20);
    State.counters["output_MB"] = static_cast<double>(MemoTextToCrLf(Dest->toPlainText()).size()) / (1 << 20);
}
BENCHMARK(BM_GenerateCodeClick)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless QT_QPA_PLATFORM says otherwise, so the benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    SetUpApplication(App);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
