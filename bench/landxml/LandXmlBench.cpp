// Output speed of the LandXML writer on large documents, whole exports from
// the declaration to the committed file:
//   - a stringline of 1,000,000 points: IrregularLine elements and its profile;
//   - 20,000 cross sections of 12 points with vertex names.
// Run: build/landxml-rel/bin/kt_landxml_bench [--benchmark_filter=...]
// The documents go to $KT_BENCH_DIR, else the temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/BenchRun.h"
#include "framework/core/clsAppModel.h"
#include "framework/landxml/CLandXML.h"
#include "framework/landxml/LxFormat.h"

namespace {

// Times whole LandXML exports, each iteration writing a complete document to the same path and
// committing it. The input is built before the loop, so only the writer is measured. CLandXML is
// driven by static calls whose first argument opens a tag with false and closes it with true, so
// the calls must nest like the elements and Finish comes last. The size of the committed file
// gives the throughput, and the file is removed after the loop. An empty KT_BENCH_DIR is treated
// like an unset one.
std::filesystem::path OutPath(const char* name) {
    const char* d = std::getenv("KT_BENCH_DIR");
    return std::filesystem::path(d && *d ? d : std::filesystem::temp_directory_path().string()) / name;
}

TStringLine BigStringline(int nPoints) {
    TStringLine s;
    s.sName = "Edge left";
    // Slot 0 stays a blank entry in both lists and the points start at index 1, which is why room
    // is reserved for nPoints + 1.
    s.Hz.resize(1);
    s.Vt.resize(1);
    s.Hz.reserve(static_cast<std::size_t>(nPoints) + 1);
    s.Vt.reserve(static_cast<std::size_t>(nPoints) + 1);
    for (int i = 0; i < nPoints; ++i) {
        THzElement e;
        e.dStartChainage = i * 0.5;
        // The remainders shift the points by up to 6 mm in X and 8 mm in Y in cycles of 7 and 5,
        // so they do not lie on one straight line.
        e.dStartX = 712345.123456 + i * 0.35 + 0.001 * (i % 7);
        e.dStartY = 5412345.654321 + i * 0.35 - 0.002 * (i % 5);
        e.dStartAzimuth = 0.785;
        e.dLength = 0.5;
        s.Hz.push_back(e);
        TVtElement v;
        v.dChainage = i * 0.5;
        // Heights climb from 412.5 to 413.7987 over 1000 points and then drop back to the start.
        v.dHeight = 412.5 + 0.0013 * (i % 1000);
        s.Vt.push_back(v);
    }
    return s;
}

// Closes the root tag and the document; all inner tags must be closed by then. The size is read
// after CloseFile because the document only stands at its final path once it is committed. Callers
// run this inside the loop, so the commit is part of the measured time.
void Finish(benchmark::State& state, const std::filesystem::path& p, std::uintmax_t& bytes) {
    CLandXML::TagLandXML(true);
    if (!CLandXML::CloseFile()) state.SkipWithError("the document was not committed");
    bytes = std::filesystem::file_size(p);
}

void BM_Stringline1M(benchmark::State& state) {
    // The setting lives in the shared application model and outlasts this benchmark, so each
    // benchmark sets it for itself.
    AppModel().SetIsOstrXML(false);
    const TStringLine sl = BigStringline(static_cast<int>(state.range(0)));
    const auto p = OutPath("kt_bench_stringline.xml");
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        CLandXML::SetXmlFile(p.string());
        CLandXML::TagLandXML(false);
        CLandXML::TagUnits(3);
        CLandXML::TagAlignments(false);
        // The stations are 0.5 apart, so 1,000,000 points give a length of 500,000.
        CLandXML::TagAlignment(false, sl.sName, 0.0, state.range(0) * 0.5);
        CLandXML::TagCoordGeom(false);
        double s = 0;
        double e = 0;
        CLandXML::TagCoordGeomIrrLn(s, e, sl.Hz, NO_VALUE, NO_VALUE);
        CLandXML::TagCoordGeom(true);
        CLandXML::TagProfile(false);
        CLandXML::TagProfAlignIrrLn(s, e, sl.sName, sl.Vt, NO_VALUE, NO_VALUE);
        CLandXML::TagProfile(true);
        CLandXML::TagAlignment(true);
        CLandXML::TagAlignments(true);
        Finish(state, p, bytes);
    }
    // Every iteration writes the same document, so the last size times the iterations is the total
    // output.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    std::filesystem::remove(p);
}
BENCHMARK(BM_Stringline1M)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CrossSections20k(benchmark::State& state) {
    AppModel().SetIsOstrXML(state.range(1) != 0);
    const auto p = OutPath("kt_bench_crosssections.xml");
    // One section's text, built once: the writer's own work is what is timed.
    std::string points;
    std::string names;
    // Offsets run from -11 to 11 in steps of 2. The points are blank-separated pairs and the names
    // a comma-separated list of the same offsets; the two conditions on k keep a separator from
    // standing at either end.
    for (int k = 0; k < 12; ++k) {
        LxFormat::AppendDbl(points, -11.0 + 2.0 * k);
        points += ' ';
        LxFormat::AppendDbl(points, 101.25 + 0.01 * k);
        if (k < 11) points += ' ';
        if (k > 0) names += ',';
        names += LxFormat::Dbl(-11.0 + 2.0 * k, 3);
    }
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        CLandXML::SetXmlFile(p.string());
        CLandXML::TagLandXML(false);
        CLandXML::TagAlignments(false);
        CLandXML::TagAlignment(false, "Road", 0.0, state.range(0) * 10.0);
        CLandXML::TagCrossSects(false);
        // All sections share the same point and name strings and differ only in station, from 0 to
        // 199,990.
        for (int i = 0; i < state.range(0); ++i) {
            CLandXML::TagCrossSect(false, LxFormat::Dbl(i * 10.0));
            CLandXML::TagCrossSectSurf(false, "Design");
            CLandXML::TagPntList2D(points);
            CLandXML::TagVertexName(names);
            CLandXML::TagVertexConnections("", "-1.000>0.000", "");
            CLandXML::TagCrossSectSurf(true);
            CLandXML::TagCrossSect(true);
        }
        CLandXML::TagCrossSects(true);
        CLandXML::TagAlignment(true);
        CLandXML::TagAlignments(true);
        Finish(state, p, bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    std::filesystem::remove(p);
}
// The second argument drives SetIsOstrXML, so the same 20,000 sections are timed with the setting
// off and on.
BENCHMARK(BM_CrossSections20k)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
