// Speed of the cross-section naming and export on the sizes of real jobs:
//   - 20,000 sections x 4 layers x 50 points (sections from design listings);
//   - 2,000 sections x 1 layer x 2,000 points (sections taken from drawings).
// Offsets drift, points come and go and counts differ from section to
// section, so every rule runs: equal offset, ends, the proximity cases, the
// clash check and new names.
// Run: build/crsec-rel/bin/kt_crosssection_bench [--benchmark_filter=...]
// The documents go to $KT_BENCH_DIR, else the temporary folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/support/BenchRun.h"
#include "framework/core/clsAppModel.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/landxml/CLandXML.h"

namespace {

std::filesystem::path OutPath(const char* name) {
    const char* d = std::getenv("KT_BENCH_DIR");
    return std::filesystem::path(d && *d ? d : std::filesystem::temp_directory_path().string()) / name;
}

// nSections sections of nLayers layers of about nPoints points each. Most
// points keep their offset from section to section; some drift a little
// (named by ends or proximity), a few appear or vanish (lines begin and end).
TCrossSections MakeSet(int nSections, int nLayers, int nPoints, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> jitter(-0.02, 0.02);
    std::uniform_int_distribution<int> pct(0, 99);
    TCrossSections cr;
    const char* names[4] = {"Taludes", "Cunetas", "Subrasante", "Rasante"};
    for (int m = 0; m < nLayers; ++m) cr.LayerDefs.push_back({names[m % 4], {}});
    cr.Sections.resize(static_cast<size_t>(nSections));
    const double width = 40.0;
    const double step = width / nPoints;
    for (int s = 0; s < nSections; ++s) {
        TCrossSection& sec = cr.Sections[static_cast<size_t>(s)];
        sec.dChainage = s * 10.0;
        for (int m = 0; m < nLayers; ++m) {
            TCrSectionLayer layer;
            layer.nLayer = static_cast<uint8_t>(m);
            layer.Points.reserve(static_cast<size_t>(nPoints) + 4);
            for (int k = 0; k < nPoints; ++k) {
                const int roll = pct(rng);
                if (roll < 2) continue;  // a line pauses or ends here
                double off = -width / 2 + k * step;
                if (roll >= 80) off += jitter(rng);  // drifts: named by ends or proximity
                TCrPoint p;
                p.dOffset = off;
                p.dHeight = 100.0 + 0.01 * s + 0.001 * k;
                layer.Points.push_back(p);
                if (roll == 99) {  // a new line begins beside it
                    p.dOffset = off + step / 3;
                    layer.Points.push_back(p);
                }
            }
            sec.Layers.push_back(std::move(layer));
        }
    }
    return cr;
}

void Name(TCrossSections& cr) {
    CCrSec::NameFirstSections(cr);
    CCrSec::ApplyRules(cr, "", nullptr, false);
}

void BM_Naming(benchmark::State& state) {
    const TCrossSections source = MakeSet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                          static_cast<int>(state.range(2)), 42);
    for (auto _ : state) {
        state.PauseTiming();
        TCrossSections cr = source;
        state.ResumeTiming();
        Name(cr);
        benchmark::DoNotOptimize(cr.LayerDefs[0].Names.size());
        state.PauseTiming();
        cr = TCrossSections();  // the copy is freed outside the timing
        state.ResumeTiming();
    }
}

void BM_Export(benchmark::State& state) {
    AppModel().SetIsOstrXML(state.range(3) != 0);
    TCrossSections named = MakeSet(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                   static_cast<int>(state.range(2)), 42);
    Name(named);
    const auto path = OutPath("kt_bench_crosssections.xml");
    for (auto _ : state) {
        state.PauseTiming();
        TCrossSections cr = named;
        state.ResumeTiming();
        CCrSec::SetCrSec(cr);
        CLandXML::SetXmlFile(path.string());
        CLandXML::TagLandXML(false);
        CLandXML::TagAlignments(false);
        CLandXML::TagAlignment(false, "Axis", 0, 1);
        double s = 0, e = 0;
        if (!CCrSec::Export2LandXML(s, e, cr, "", 0, 0, nullptr, false)) state.SkipWithError("nothing written");
        CLandXML::TagAlignment(true);
        CLandXML::TagAlignments(true);
        CLandXML::TagLandXML(true);
        if (!CLandXML::CloseFile()) state.SkipWithError("the document was not committed");
        state.PauseTiming();
        cr = TCrossSections();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

}  // namespace

// Arguments: sections, layers, points per layer (, extension form for the export).
BENCHMARK(BM_Naming)->Args({20000, 4, 50})->Args({2000, 1, 2000})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Export)
    ->Args({20000, 4, 50, 0})
    ->Args({20000, 4, 50, 1})
    ->Args({2000, 1, 2000, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

KT_BENCH_MAIN()
