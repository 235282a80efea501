// Rovik's two readers on an SDR file of 100,000 records.
// Run: build/release/bin/kt_rovik_bench
// The file, written once into the temporary folder, holds a plan of 50,000
// records (a start, then straights, transitions and arcs in turn, with
// transitions from curve to curve and to straights) followed by a profile of
// 50,000 vertical points, every second one with a vertical curve.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "importers/rovik/Entry.h"

namespace {

constexpr int kRecords = 100000;

const std::string& SdrFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_100k.sdr").string();
        std::ofstream f(p, std::ios::binary);
        char line[100];
        f << "29NM0.00000000      80.00000000     1000.00000000   5000.00000000   \r\n";
        // Straight, transition in, arc 600, transition 600 to 400, arc 400, transition out; turns alternate.
        for (int i = 1; i < kRecords / 2; ++i) {
            const int k = i % 6;
            const double turn = (i / 6) % 2 ? -1.0 : 1.0;
            const char* code = k == 0 ? "31" : (k == 2 || k == 4) ? "32" : "33";
            const double radius = k == 0 ? 0.0 : (k <= 3 ? 600.0 : 400.0) * turn;
            if (k == 0)
                std::snprintf(line, sizeof line, "31NM%-16.8f%-16.8f\r\n", 80.0 + (i % 50), 120.0);
            else
                std::snprintf(line, sizeof line, "%sNM%-16.8f%-16.8f\r\n", code, 60.0, radius);
            f << line;
        }
        for (int i = 0; i < kRecords / 2; ++i) {
            if (i % 2)
                std::snprintf(line, sizeof line, "36NM%-16.4f%-16.4f%-16.4f\r\n", i * 100.0, 100.0 + (i % 4), 40.0);
            else
                std::snprintf(line, sizeof line, "34NM%-16.4f%-16.4f\r\n", i * 100.0, 100.0 + (i % 4));
            f << line;
        }
        return p;
    }();
    return path;
}

void BM_ReadSdrPlan(benchmark::State& state) {
    const std::string& path = SdrFile();
    for (auto _ : state) {
        THzElements hz;
        if (!Rovik::Entry::ReadSdrPlan(hz, path)) state.SkipWithError("ReadSdrPlan failed");
        benchmark::DoNotOptimize(hz.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadSdrPlan)->Unit(benchmark::kMillisecond);

void BM_ReadSdrProfile(benchmark::State& state) {
    const std::string& path = SdrFile();
    for (auto _ : state) {
        TVtElements vt;
        if (!Rovik::Entry::ReadSdrProfile(vt, path)) state.SkipWithError("ReadSdrProfile failed");
        benchmark::DoNotOptimize(vt.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadSdrProfile)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
