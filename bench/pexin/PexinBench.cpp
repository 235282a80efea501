// Pexin's three readers on files of 100,000 records each.
// Run: build/release/bin/kt_pexin_bench
// The files are written once into the temporary folder: a PTC plan of
// alternating straights and arcs, a LON profile of grade lines and
// parabolas, and a PRO file of 50,000 profiles (a left and a right record
// of four segments each) over that profile.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "importers/pexin/Entry.h"

namespace {

constexpr int kRecords = 100000;

std::string BenchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Writes the file once, line i as line(i, buffer).
template <class Line>
std::string WriteOnce(const char* name, Line line) {
    const std::string p = BenchFile(name);
    std::ofstream f(p, std::ios::binary);
    char buf[300];
    for (int i = 0; i < kRecords; ++i) {
        line(i, buf);
        f << buf;
    }
    return p;
}

const std::string& PtcFile() {
    static const std::string path = WriteOnce("kt_bench_100k.ptc", [](int i, char(&buf)[300]) {
        std::snprintf(buf, sizeof buf, "C;AO=%d;X=%.6f;Y=%.6f;G=%.8f;L=50;R=%s;\r\n", i * 50, 1000.0 + i * 0.5,
                      2000.0 + i * 0.25, 100.0 + (i % 7), i % 2 ? "-800" : "0");
    });
    return path;
}

const std::string& LonFile() {
    static const std::string path = WriteOnce("kt_bench_100k.lon", [](int i, char(&buf)[300]) {
        std::snprintf(buf, sizeof buf, "V;S=%d;Z=%.4f;P=%.3f;SL=50%s\r\n", i * 50, 100.0 + (i % 10), (i % 3) - 1.0,
                      i % 2 ? ";RP=-5000" : "");
    });
    return path;
}

const std::string& ProFile() {
    static const std::string path = WriteOnce("kt_bench_100k.pro", [](int i, char(&buf)[300]) {
        std::snprintf(buf, sizeof buf, "%s;L=%s;PMDEV=%d;N=4;D1=3.5;P1=-2.5;D2=1;P2=-4;D3=0.5;P3=10;D4=2;P4=50;\r\n",
                      i % 2 ? "D" : "G", i % 2 ? "DROITE" : "GAUCHE", (i / 2) * 20);
    });
    return path;
}

void BM_ReadPtc(benchmark::State& state) {
    const std::string& path = PtcFile();
    for (auto _ : state) {
        THzElements hz;
        if (!Pexin::Entry::ReadPtc(hz, path)) state.SkipWithError("ReadPtc failed");
        benchmark::DoNotOptimize(hz.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadPtc)->Unit(benchmark::kMillisecond);

void BM_ReadLon(benchmark::State& state) {
    const std::string& path = LonFile();
    for (auto _ : state) {
        TVtElements vt;
        if (!Pexin::Entry::ReadLon(vt, path)) state.SkipWithError("ReadLon failed");
        benchmark::DoNotOptimize(vt.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadLon)->Unit(benchmark::kMillisecond);

void BM_ReadPro(benchmark::State& state) {
    const std::string& path = ProFile();
    TVtElements vt(3);
    vt[1] = {1, 0, 100, 0.01, 0, 0, 1000000};
    vt[2] = {2, 1000000, 10100, 0, 0, 0, 0};
    for (auto _ : state) {
        TCrossSections cr;
        cr.LayerDefs.assign(1, TCrLayerDef{"Layer", {}});
        if (!Pexin::Entry::ReadPro(cr, vt, path)) state.SkipWithError("ReadPro failed");
        benchmark::DoNotOptimize(cr.Sections.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadPro)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
