// Fennic's stringline import of a surface with 100 breaklines of 10,000
// points each (1,000,000 points, about 33 MB), against the LandXML reader
// alone on the same file. Generates its input in the temporary folder on
// first use. The result memory alone is measured beside them: the
// stringlines of 1,000,000 points take about 150 MB of element records, and
// on a virtual machine the first touch of that memory (a page fault per
// 4 KB) can cost more than all the reading and converting.
// Run: build/<release>/bin/kt_fennic_bench
// With huge pages for the allocator, where the system offers them:
//      GLIBC_TUNABLES=glibc.malloc.hugetlb=1 build/<release>/bin/kt_fennic_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "importers/fennic/Entry.h"
#include "xmlreader/XmlParser.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLines = 100;
constexpr int kPoints = 10000;

fs::path Surface() {
    const fs::path p = fs::temp_directory_path() / "kt_fennic_bench_100x10000.xml";
    if (fs::exists(p)) return p;
    std::ofstream out(p, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Units><Metric linearUnit=\"meter\"/></Units>\n"
           "<Surfaces><Surface name=\"Design\"><SourceData><Breaklines>\n";
    char buf[128];
    for (int l = 0; l < kLines; ++l) {
        out << "<Breakline name=\"B" << l << "\"><PntList3D>\n";
        for (int i = 0; i < kPoints; ++i) {
            const int n = std::snprintf(buf, sizeof buf, "%.4f %.4f %.3f\n", 6200000.0 + i * 0.5, 512000.0 + l * 0.25,
                                        40.0 + (i % 200) * 0.01);
            out.write(buf, n);
        }
        out << "</PntList3D></Breakline>\n";
    }
    out << "</Breaklines></SourceData></Surface></Surfaces></LandXML>\n";
    return p;
}

void BM_ReaderAlone(benchmark::State& state) {
    const std::string path = Surface().string();
    for (auto _ : state) {
        XmlParser parser;
        parser.SetElementToParse(xpSurface);
        LandXmlRead::ParseFile(path, parser);
        benchmark::DoNotOptimize(parser.Base().SurfacePoints().size());
    }
}
BENCHMARK(BM_ReaderAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the result alone costs: writing as many elements as the stringlines
// hold into fresh memory (on a virtual machine mostly its page faults).
void BM_ResultMemoryAlone(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<THzElements> hz(kLines);
        std::vector<TVtElements> vt(kLines);
        for (int l = 0; l < kLines; ++l) {
            hz[l].resize(kPoints);
            vt[l].resize(kPoints + 1);
        }
        benchmark::DoNotOptimize(hz.back().data());
        benchmark::DoNotOptimize(vt.back().data());
    }
}
BENCHMARK(BM_ResultMemoryAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FennicStringlineImport(benchmark::State& state) {
    const std::string path = Surface().string();
    CAligmentsDatas::InitAligments();
    Fennic::Entry::ClearHzFileState();
    for (auto _ : state) {
        TStringLines strLns;
        if (!Fennic::Entry::ImportStrLnAligment(strLns, path) || strLns.nCount != kLines)
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(strLns.Lines.back().Hz.size());
    }
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(kLines) * kPoints, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FennicStringlineImport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

KT_BENCH_MAIN()
