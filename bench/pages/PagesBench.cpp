// The page trees and the stringline chooser with 10,000 stringlines.
// Run: QT_QPA_PLATFORM=offscreen build/pages-rel/bin/kt_pages_bench
// Each iteration fills the control from empty and reads the choice back, as
// the page controller does on entering and leaving the page.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <string>

#include "bench/support/BenchRun.h"
#include "framework/pages/ctlExporting.h"
#include "framework/pages/ctlImporting.h"
#include "framework/pages/ctlSelectString.h"

namespace {

TStringLines ManyLines(int n) {
    TStringLines s;
    s.Lines.resize(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        // Names in no particular order, so the sort has work to do.
        s.Lines[i].sName = "SL-" + std::to_string((i * 7919) % 100003);
        s.Lines[i].dStartChainage = i;
        s.Lines[i].dEndChainage = i + 1000.5;
    }
    s.nCount = static_cast<int16_t>(n);
    return s;
}

void BM_ExportingTree(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ctlExporting page;
    page.show();
    for (auto _ : state) {
        page.ClearLayers();
        for (int layer = 0; layer < 10; ++layer) {
            const std::string key = page.AddLayer("Layer " + std::to_string(layer), -1);
            for (int i = 1; i <= n / 10; ++i) page.AddStringline(key, "SL", static_cast<int16_t>(layer * (n / 10) + i));
        }
        page.SelectAll(false);
        page.SelectAll(true);
        benchmark::DoNotOptimize(page.GetSelectedStringlinesIdx());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ExportingTree)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ImportingTree(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ctlImporting page;
    page.show();
    for (auto _ : state) {
        page.DeleteAllNodes();
        page.AddRoot("PAGE1", "Axis");
        page.AddNode("PAGE1", "Hz", "axis", 1);
        for (int i = 1; i <= n; ++i) page.AddNode("PAGE1@Hz", std::to_string(i), "SL", 1);
        page.SetImage("PAGE1", "Hz", 1);
        benchmark::DoNotOptimize(page.IsAllOk());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ImportingTree)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ChooserFillAndPick(benchmark::State& state) {
    const TStringLines set = ManyLines(static_cast<int>(state.range(0)));
    ctlSelectString::SetSource([&set](int) { return set; });
    ctlSelectString chooser;
    chooser.show();
    chooser.SetAligment(1);
    for (auto _ : state) {
        chooser.FillCombo(true);
        // A hundred picks: each refreshes the labels.
        for (int i = 1; i <= 100; ++i) chooser.List()->setCurrentIndex(i * 97);
        benchmark::DoNotOptimize(chooser.SelectedItemData());
        QApplication::processEvents();
    }
    ctlSelectString::SetSource({});
}
BENCHMARK(BM_ChooserFillAndPick)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object is main's own: a function-local static one would
// be destroyed during exit handling, after the Qt globals it still uses.
int main(int argc, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    return BenchRun::Run(argc, argv);
}
