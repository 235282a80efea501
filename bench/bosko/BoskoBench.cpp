// Bosko's readers on big inputs, generated in the temporary folder on first use:
//   genio: 1,000 strings of 1,000 points each (FORMAT 4F12.3, about 50 MB),
//          read and converted into 1,000 stringlines
//   pointlist: one Breakline with a 1,000,000-point PntList3D, read into one
//          stringline, beside the LandXML reader alone on the same file
// Run: build/<release>/bin/kt_bosko_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "bench/xmlreader/BenchInputs.h"
#include "importers/bosko/Entry.h"
#include "xmlreader/XmlParser.h"

namespace {

namespace fs = std::filesystem;

using BenchInputs::Generate;
using BenchInputs::WritePointList;

void WriteGenio(std::ofstream& out) {
    out << "001FORMAT(4F12.3)\r\n";
    char buf[128];
    for (int s = 0; s < 1000; ++s) {
        int n = std::snprintf(buf, sizeof buf, "080,S%03d,,,,,,4\r\n", s);
        out.write(buf, n);
        for (int i = 0; i < 1000; ++i) {
            const double t = i * 0.5;
            n = std::snprintf(buf, sizeof buf, "%12.3f%12.3f%12.3f%12.3f\r\n", 5000.0 + s * 4.0 + std::sin(t * 0.01),
                              3000.0 + t, 100.0 + 0.01 * t, t);
            out.write(buf, n);
        }
        out << "       0.000       0.000       0.000       0.000\r\n";
    }
    out << "999\r\n";
}

void BM_ReadBoskoGenio(benchmark::State& state) {
    const fs::path path = Generate("kt_bench_bosko_genio.txt", WriteGenio);
    for (auto _ : state) {
        TStringLines set;
        if (!Bosko::Entry::ReadBosko(set, path.string()) || set.nCount != 1000) state.SkipWithError("not read");
        benchmark::DoNotOptimize(set.Lines.back().Hz.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

// The LandXML reader alone: the figure the stringline read is held against.
void BM_XmlReaderPointList(benchmark::State& state) {
    const fs::path path = Generate("kt_bench_pointlist.xml", WritePointList);
    for (auto _ : state) {
        XmlParser p;
        p.SetElementToParse(xpAlignment | xpProfile | xpSurface);
        LandXmlRead::ParseFile(path.string(), p);
        benchmark::DoNotOptimize(p.Base().SurfacePoints().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

void BM_ReadBoskoXmlPointList(benchmark::State& state) {
    const fs::path path = Generate("kt_bench_pointlist.xml", WritePointList);
    for (auto _ : state) {
        TStringLines set;
        if (!Bosko::Entry::ReadBoskoXml(set, path.string()) || set.nCount != 1) state.SkipWithError("not read");
        benchmark::DoNotOptimize(set.Lines[1].Hz.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

}  // namespace

BENCHMARK(BM_ReadBoskoGenio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlReaderPointList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBoskoXmlPointList)->Unit(benchmark::kMillisecond);
KT_BENCH_MAIN()
