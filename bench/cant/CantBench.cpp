// The cant editor on a table of 50,000 stations: load (with the sort of a
// file written out of order), save, and the window filled from the file.
// Run: build/release/bin/kt_cant_bench (QT_QPA_PLATFORM=offscreen for the window).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/support/BenchRun.h"
#include "editors/cant/CantFile.h"
#include "framework/core/ST.h"
#include "programs/ulmar/frmUlmar.h"

namespace {

// Sizes the generated file and is also the row count that the load checks expect.
constexpr int kStations = 50000;

// A by-curve cant file of kStations stations, 1 m apart, in shuffled order.
const std::filesystem::path& CantFile() {
    // Written once per process, over any file left from an earlier run. The stream is local to the
    // lambda, so it is closed before a reader can get the path.
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "kt_cant_bench.xml";
        std::vector<int> order(kStations);
        for (int i = 0; i < kStations; ++i) order[static_cast<std::size_t>(i)] = i;
        // The fixed seed gives the same shuffled order on each run with the same standard library,
        // which keeps timings comparable.
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        std::ofstream f(p, std::ios::binary);
        f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Application Ulmar version='1.3.0'-->\r\n"
             "<Cant name=\"Cant\" gauge=\"1.435000\" superelevationBase=\"1.500000\" rotationPoint=\"insideRail\" "
             "coPlane=\"false\" stationType=\"centreline\" widthExcessType=\"highestRail\" version=\"1.3.0\">\r\n";
        const char* rot[5] = {"insideRail", "outsideRail", "center", "leftRail", "rightRail"};
        // Here i is the station, not the place in the file, so the values belong to the station
        // whatever the order. Station 1234 gets a cant of 123.4 and rot[4], rightRail.
        for (int i : order)
            f << "<CantStation station=\"" << ST::DblToStr(i, 3) << "\" appliedCant=\""
              << ST::DblToStr((i % 1600) / 10.0, 1) << "\" rotationPoint=\"" << rot[i % 5]
              << "\" cantInterpolation=\"linear\" widthExcess=\"0.0\"/>\r\n";
        f << "</Cant>\r\n";
        return p;
    }();
    return path;
}

void BM_LoadSortSave(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "kt_cant_bench_out.xml";
    for (auto _ : state) {
        Ulmar::clsCantTable t;
        const Ulmar::TLoadOutcome o = Ulmar::LoadFromXml(t, CantFile(), "Linear");
        // bSorted must be set as well as the count being right; otherwise the run would not have
        // measured the sort.
        if (!o.bSorted || t.rows.size() != kStations) state.SkipWithError("not loaded");
        Ulmar::SaveToXml(t, out);
    }
    // Only the output is removed. The input stays, because the other benchmarks in this process
    // use the same path.
    std::filesystem::remove(out);
}
BENCHMARK(BM_LoadSortSave)->Unit(benchmark::kMillisecond);

// The two halves apart.
void BM_Load(benchmark::State& state) {
    for (auto _ : state) {
        Ulmar::clsCantTable t;
        Ulmar::LoadFromXml(t, CantFile(), "Linear");
        benchmark::DoNotOptimize(t.rows.data());
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    // Loaded once ahead of the loop, so only the writing is timed.
    Ulmar::clsCantTable t;
    Ulmar::LoadFromXml(t, CantFile(), "Linear");
    const auto out = std::filesystem::temp_directory_path() / "kt_cant_bench_out.xml";
    for (auto _ : state) Ulmar::SaveToXml(t, out);
    std::filesystem::remove(out);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_WindowLoad(benchmark::State& state) {
    // QApplication keeps references to argc and argv, so they must live as long as it does. A
    // process may have only one such object, and the library may call this function several times,
    // hence the statics.
    static int argc = 1;
    static char name[] = "kt_cant_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    // Qt needs the application object before any widget, so the window has to be made after it.
    frmUlmar w;
    w.Start("");
    for (auto _ : state) {
        w.LoadFile(CantFile().string());
        // The same window loads the file again and again, so the count holds only if each load
        // replaces the rows and does not append to them.
        if (w.Table().rows.size() != kStations) state.SkipWithError("not loaded");
    }
}
BENCHMARK(BM_WindowLoad)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
