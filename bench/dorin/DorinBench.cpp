// Dorin's listing readers on big listings.
// Run: build/release/bin/kt_dorin_bench
// The alignment listing holds 50,000 rows in pages of 60 (header, dash rule,
// rows; a form feed between pages): straights, transitions and arcs in turn.
// The complete cross-section listing holds 20,000 sections, one a page, each
// with twelve rows under the four dash groups.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "importers/dorin/Entry.h"

namespace {

// Used both to write the listing and to check the result, so a change here keeps the two in step.
constexpr int kPlanRows = 50000;
constexpr int kSections = 20000;

const std::string& PlanListing() {
    // Runs once per process and writes the file anew each time, so changes to the layout take
    // effect without deleting an old file. The stream closes when the lambda returns, before the
    // listing is read.
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_dorin_50k.lst").string();
        std::ofstream f(p, std::ios::binary);
        const char* rule =
            "---------- ---- ---------- ----------- -------------- -------------- ---------- --------- ------------- "
            "-------- -----\r\n";
        char line[200];
        for (int i = 0; i < kPlanRows; ++i) {
            // Rows 0, 60, 120 and so on open a page, and the form feed goes before each page but
            // the first. 50,000 rows make 834 pages, the last with 20 rows.
            if (i % 60 == 0) {
                if (i) f << "\f";
                f << "PROYECTO: Variante                 Pagina " << i / 60 + 1
                  << "\r\nListado de las Alineaciones\r\n\r\n"
                  << "Tipo       Num    Longitud        P.K.              X              Y      Radio    Param.  "
                     "      Azimut\r\n"
                  << rule;
            }
            const int k = i % 4;  // straight, transition, arc, transition
            // Empty cells are blanks of the full column width, ten here and nine for the
            // parameter, so the columns after them stay in place.
            const char* radius = k == 0 ? "          " : "   450.000";
            const char* a = k % 2 ? "  150.000" : "         ";
            // Row i = 5 is a Clotoide with number 6, length 50 and chainage 250.000. The values
            // agree with each other: 150 squared over the radius of 450 is the length of 50.
            std::snprintf(line, sizeof line, "%-10s %4d %10.3f %11.3f %14.6f %14.6f %s %s %13.9f\r\n",
                          k == 0   ? "Recta"
                          : k == 2 ? "Circulo"
                                   : "Clotoide",
                          i + 1, 50.0, i * 50.0, 1000.0 + i * 10.0, 2000.0 + i * 10.0, radius, a,
                          50.0 + (i % 100) * 0.5);
            f << line;
        }
        return p;
    }();
    return path;
}

const std::string& CompleteListing() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_dorin_20k.lst").string();
        std::ofstream f(p, std::ios::binary);
        const char* rule = "--------------------  --------------------  --------------------  --------------------\r\n";
        char line[200];
        for (int s = 0; s < kSections; ++s) {
            // Each section but the first starts with a form feed and a title line, so there is one
            // section a page.
            if (s) f << "\fLISTADO DE SECCIONES\r\n";
            std::snprintf(line, sizeof line, " pk:%13.3f    SECCION TRANSVERSAL COMPLETA\r\n", s * 20.0);
            f << line << "\r\n   Terreno\r\n   Cotas\r\n\r\n     TALUDES\r\n\r\n   Desmonte\r\n"
              << rule << "  Dist.    Cota         Dist.    Cota\r\n\r\n";
            for (int r = 0; r < 12; ++r) {
                // Each row fills just one of the four dash groups, in turn, so twelve rows give
                // each group three pairs.
                const int g = r % 4;
                // A group is 20 dashes and two blanks, so group g starts at column 22 * g. The
                // pair takes 8 + 1 + 9 = 18 characters and stays under its dashes. For r = 6 that
                // is group 2, indent 44, with 0.000 and 210.600.
                std::snprintf(line, sizeof line, "%*s%8.3f %9.3f%s\r\n", g * 22, "", -12.0 + r * 2.0, 210.0 + r * 0.1,
                              g == 3 ? "    R" : "");
                f << line;
            }
        }
        return p;
    }();
    return path;
}

void BM_ReadAlignmentListing(benchmark::State& state) {
    // Taken before the loop, so writing the listing is not timed.
    const std::string& path = PlanListing();
    for (auto _ : state) {
        THzElements hz;
        Dorin::Entry::ReadAlignmentListing(hz, path);
        // Elements count from 1, so the upper bound equals the number of rows read.
        if (UBound(hz) != kPlanRows) state.SkipWithError("not every row was read");
        benchmark::DoNotOptimize(hz.data());
    }
    state.SetItemsProcessed(state.iterations() * kPlanRows);
}
BENCHMARK(BM_ReadAlignmentListing)->Unit(benchmark::kMillisecond);

void BM_ReadCompleteListing(benchmark::State& state) {
    const std::string& path = CompleteListing();
    for (auto _ : state) {
        TCrossSections cr;
        Dorin::Entry::SeccionTransversalCompleta(cr, path);
        // Sections have no blank first entry, unlike the alignment elements, so the plain size is
        // compared.
        if (cr.Sections.size() != static_cast<std::size_t>(kSections))
            state.SkipWithError("not every section was read");
        benchmark::DoNotOptimize(cr.Sections.data());
    }
    state.SetItemsProcessed(state.iterations() * kSections);
}
BENCHMARK(BM_ReadCompleteListing)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
