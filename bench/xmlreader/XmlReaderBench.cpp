// LandXML reading against expat's own event loop with empty handlers.
// Generates its inputs in the temporary folder on first use:
//   surface: 500,000 points and 1,000,000 faces of one TIN surface
//   pointlist: one Breakline with a 1,000,000-point PntList3D
// Run: build/<release>/bin/kt_xmlreader_bench
#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "bench/xmlreader/BenchInputs.h"
#include "xmlreader/XmlParser.h"

namespace {

namespace fs = std::filesystem;

using BenchInputs::Generate;
using BenchInputs::WritePointList;

// Writes points in rows of 707 and faces that refer to them by id. Generate keeps an existing
// file, so a change here takes effect only once the old file is deleted.
void WriteSurface(std::ofstream& out) {
    out << "<?xml version=\"1.0\"?>\n<LandXML version=\"1.2\"><Units><Metric linearUnit=\"meter\"/></Units>\n"
           "<Surfaces><Surface name=\"ground\"><Definition surfType=\"TIN\"><Pnts>\n";
    char buf[128];
    for (int i = 1; i <= 500000; ++i) {
        // Point 1000 becomes 5293.000 3001.414 103.000. snprintf returns the length without the
        // terminator, which is exactly what write needs.
        int n = std::snprintf(buf, sizeof buf, "<P id=\"%d\">%.3f %.3f %.3f</P>\n", i, 5000.0 + i % 707,
                              3000.0 + i / 707.0, 100.0 + (i % 13) * 0.25);
        out.write(buf, n);
    }
    out << "</Pnts><Faces>\n";
    for (int i = 0; i < 1000000; ++i) {
        // Starts again at 1 after 499,000 faces, so faces repeat. The highest id used is 499000 +
        // 708 = 499708, within the 500,000 points.
        int a = 1 + i % 499000;
        int n = std::snprintf(buf, sizeof buf, "<F>%d %d %d</F>\n", a, a + 1, a + 708);
        out.write(buf, n);
    }
    out << "</Faces></Definition></Surface></Surfaces></LandXML>\n";
}

// The baseline: expat reads the file in chunks and calls handlers that do nothing, so the time is
// that of parsing alone.
void ExpatEmpty(benchmark::State& state, const fs::path& path) {
    // Allocated once outside the loop, so it is not part of the time.
    std::vector<char> buf(256 * 1024);
    for (auto _ : state) {
        XML_Parser p = XML_ParserCreate(nullptr);
        XML_SetElementHandler(
            p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
        std::FILE* f = std::fopen(path.c_str(), "rb");
        size_t n;
        // A file that did not open skips the reading loop and is reported below as not parsed.
        bool bParsed = f != nullptr;
        while (bParsed && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
            bParsed = XML_Parse(p, buf.data(), static_cast<int>(n), 0) == XML_STATUS_OK;
        // The empty last call tells expat that the input has ended; only then does it report a
        // document that breaks off early. After an earlier error it is not made.
        if (!bParsed || XML_Parse(p, nullptr, 0, 1) != XML_STATUS_OK) state.SkipWithError("not parsed");
        if (f) std::fclose(f);
        XML_ParserFree(p);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

// Parses the same file through XmlParser, with a new parser each pass so that no results pile up.
void Reader(benchmark::State& state, const fs::path& path) {
    for (auto _ : state) {
        XmlParser p;
        p.SetElementToParse(xpAlignment | xpProfile | xpSurface);
        LandXmlRead::ParseFile(path.string(), p);
        // Using the point count keeps the compiler from dropping the result.
        benchmark::DoNotOptimize(p.Base().SurfacePoints().size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
}

// Generate runs before the timed loop. Both surface benchmarks pass the same name and so read the
// same file, which makes their bytes per second comparable.
void BM_ExpatSurface(benchmark::State& s) { ExpatEmpty(s, Generate("kt_bench_surface.xml", WriteSurface)); }
void BM_ReaderSurface(benchmark::State& s) { Reader(s, Generate("kt_bench_surface.xml", WriteSurface)); }
void BM_ExpatPointList(benchmark::State& s) { ExpatEmpty(s, Generate("kt_bench_pointlist.xml", WritePointList)); }
void BM_ReaderPointList(benchmark::State& s) { Reader(s, Generate("kt_bench_pointlist.xml", WritePointList)); }

}  // namespace

BENCHMARK(BM_ExpatSurface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderSurface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpatPointList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReaderPointList)->Unit(benchmark::kMillisecond);
KT_BENCH_MAIN()
