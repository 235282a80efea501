// Tovin: a tunnel profile file of 10,000 sections (20 design profiles of 12
// elements, every fifth section rotated) loaded, sorted and saved.
// Run: build/release/bin/kt_tunnel_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/support/BenchRun.h"
#include "editors/tunnel/TunnelDocument.h"
#include "editors/tunnel/TunnelElements.h"

namespace {

// Fills a document in memory and saves it with the class the benchmarks load with, so the input
// follows the layout SaveProfilesToXml writes. The path is fixed and rewritten on each call; the
// caller removes the file.
std::filesystem::path MakeFile(int nSections) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / "kt_tovin_bench.xml";
    clsTunnelDoc doc;
    for (int k = 0; k < 20; ++k) {
        const std::string name = "P" + std::to_string(k);
        pugi::xml_node surf = doc.LibraryRoot().append_child("TunnelProfSurf");
        surf.append_attribute("name") = name.c_str();
        surf.append_attribute("desc") = "design";
        surf.append_attribute("state") = "Proposed";
        pugi::xml_node geom = surf.append_child("TunnelCoordGeom");
        geom.append_attribute("name") = name.c_str();
        std::vector<TElementRow> rows;
        // The rows form a chain: e = 3 gives 4, L, 3, 0, 4, 0, and the third value of the next row
        // is again 4.
        for (int e = 0; e < 12; ++e)
            rows.push_back({std::to_string(e + 1), "L", std::to_string(e), "0", std::to_string(e + 1), "0", "",
                            "1.000000", "", "", ""});
        TCurrentProfile cur{surf, geom};
        Elements::SaveElementsToXMLDom(cur, rows, "L");
    }
    // Row 23 becomes S2, 57.500000, 0, 0.1, 0.2, P3. The i % 20 keeps every reference within the
    // 20 library profiles made above.
    for (int i = 0; i < nSections; ++i)
        doc.rows.push_back({"S" + std::to_string(i % 7), "", std::to_string(i * 2.5), i % 5 ? "0" : "1.25", "0.1",
                            "0.2", "P" + std::to_string(i % 20)});
    // The rows are pushed without a sort key, so each gets one from sSta before SortRows.
    for (auto& r : doc.rows) r.sKey = clsTunnelDoc::SortKey(r.sSta);
    doc.SortRows();
    doc.SaveProfilesToXml(p.string());
    return p;
}

void BM_LoadSortSave(benchmark::State& state) {
    const std::filesystem::path in = MakeFile(static_cast<int>(state.range(0)));
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "kt_tovin_bench_out.xml";
    for (auto _ : state) {
        // A fresh document each pass, so no pass starts with rows the one before it loaded.
        clsTunnelDoc doc;
        if (!doc.LoadProfilesFromXml(in.string())) state.SkipWithError("load failed");
        doc.SortRows();
        if (!doc.SaveProfilesToXml(out.string())) state.SkipWithError("save failed");
        benchmark::DoNotOptimize(doc.rows.data());
    }
    // Size of the input, taken before the file is removed.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(in));
    std::filesystem::remove(in);
    std::filesystem::remove(out);
}
BENCHMARK(BM_LoadSortSave)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The argument picks the step timed: 0 load, 1 sort, 2 build the text in memory, 3 save to a file.
// Steps 1 to 3 work on the one document loaded before the loop.
void BM_Parts(benchmark::State& state) {
    const std::filesystem::path in = MakeFile(10000);
    clsTunnelDoc doc;
    if (!doc.LoadProfilesFromXml(in.string())) state.SkipWithError("load failed");
    for (auto _ : state) {
        if (state.range(0) == 0) {
            clsTunnelDoc d;
            if (!d.LoadProfilesFromXml(in.string())) state.SkipWithError("load failed");
        } else if (state.range(0) == 1) {
            // Sorts the same rows every pass, so from the second pass on they are already in
            // order.
            doc.SortRows();
        } else if (state.range(0) == 2) {
            benchmark::DoNotOptimize(doc.BuildProfilesText());
        } else if (!doc.SaveProfilesToXml((in.string() + ".out"))) {
            state.SkipWithError("save failed");
        }
    }
    std::filesystem::remove(in);
}
BENCHMARK(BM_Parts)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
}  // namespace
KT_BENCH_MAIN()
