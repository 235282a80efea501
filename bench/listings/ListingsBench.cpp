// Imports of 100,000-row listings: Ordex plan, profile and cross sections,
// Quorin profile (with its closing vertex), Sendo plan and profile. The
// files are written once into the temporary folder.
// Run: build/<release>/bin/kt_listings_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "importers/ordex/Entry.h"
#include "importers/quorin/Entry.h"
#include "importers/sendo/Entry.h"

namespace {

// Times six imports from three importers, on listings generated in the temporary folder. Each path
// function keeps its path in a static that is filled on the first call, so a file is written once
// even though the benchmark library may enter a function several times to settle the iteration
// count. The benchmarks take the path before the loop and import into empty containers in each
// iteration. Small formatting helpers turn the numbers into the text that the row loops put
// together. This row count sets the size of every file.
constexpr int kRows = 100000;

// Each listing needs a name of its own, as a second one with the same name would overwrite the
// first.
std::string PathOf(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("kt_listings_") + name)).string();
}

std::string Num(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A station as the listings print it: kilometres, "+", metres in three
// digits before the point ("1+000.000", "12+345.678").
std::string Station(double v) {
    char buf[64];
    // The format pads the metres to seven characters including the point and three decimals, so 10
    // becomes 0+010.000. The callers pass multiples of 10 m, so the remainder never rounds up to
    // 1000.000.
    const double km = std::floor(v / 1000.0);
    std::snprintf(buf, sizeof buf, "%.0f+%07.3f", km, v - km * 1000.0);
    return buf;
}

// A straight line of kRows elements of 10 m each (plan rows), and a profile
// of grade lines and curves by turns.
const std::string& OrdexPlan() {
    static const std::string p = [] {
        const std::string path = PathOf("ordex_plan.txt");
        std::ofstream f(path, std::ios::binary);
        // A row mixes blanks, a comma and a tab as separators, and the reader has to split at all
        // of them. X stays at 5000 while Y and the station grow by 10, in step with the length in
        // the last field.
        for (int i = 0; i < kRows; ++i)
            f << i + 1 << "  " << Num(i * 10.0, 3) << "  5000.000," << Num(2000 + i * 10.0, 3)
              << "\t0.0000  0  0  10\r\n";
        return path;
    }();
    return p;
}

// Writes the file anew on every call; the callers keep the returned path in a static so that this
// happens once for each name.
std::string VtRows(const char* name) {
    const std::string path = PathOf(name);
    std::ofstream f(path, std::ios::binary);
    for (int i = 0; i < kRows; ++i) {
        // Even rows are grade lines with parameter 0, odd ones curves: i = 1 gives "2 20.000
        // 100.000 0.01 -2000 20". With an even kRows the listing ends on a curve.
        const bool bCurve = i % 2 == 1;
        f << i + 1 << " " << Num(i * 20.0, 3) << " 100.000 " << (bCurve ? "0.01 -2000 20" : "0.01 0 20") << "\r\n";
    }
    return path;
}

const std::string& OrdexProfile() {
    static const std::string p = VtRows("ordex_profile.txt");
    return p;
}

const std::string& OrdexSections() {
    static const std::string p = [] {
        const std::string path = PathOf("ordex_sections.txt");
        std::ofstream f(path, std::ios::binary);
        // 100,000 lines: a station and nine points, 10,000 times.
        for (int s = 0; s < kRows / 10; ++s) {
            f << Station(s * 10.0) << "\r\n";
            // Nine points from -6 to 6 m, falling with the square of k on both sides of the axis:
            // 100.000 in the middle and 99.680 at k = -4 and 4.
            for (int k = -4; k <= 4; ++k) f << Num(k * 1.5, 2) << " " << Num(100 - 0.02 * k * k, 3) << "\r\n";
        }
        return path;
    }();
    return p;
}

const std::string& QuorinProfile() {
    // Same rows as the Ordex profile, but under another name, so both files can exist side by
    // side.
    static const std::string p = VtRows("quorin_profile.txt");
    return p;
}

const std::string& SendoPlan() {
    static const std::string p = [] {
        const std::string path = PathOf("sendo_plan.sal");
        std::ofstream f(path, std::ios::binary);
        f << "LISTADO DE ALINEACIONES\r\n";
        // Straights and clothoids alternate, beginning with a straight; only the clothoids have a
        // parameter other than zero, 120.
        for (int i = 0; i < kRows; ++i)
            f << i + 1 << (i % 2 ? " CLOT. " : " RECTA ") << Num(i * 10.0, 3) << " 10.000 5000.000 "
              << Num(2000 + i * 10.0, 3) << " 0.0000 " << (i % 2 ? "120.000" : "0.000") << "\r\n";
        return path;
    }();
    return p;
}

const std::string& SendoProfile() {
    static const std::string p = [] {
        const std::string path = PathOf("sendo_profile.sal");
        std::ofstream f(path, std::ios::binary);
        f << "P.K. x 0.000 100.000 0\r\n";
        // 33,333 blocks of three lines: 100,000 lines with the P.K. lines.
        const int nBlocks = (kRows - 2) / 3;
        // The integer division (100000 - 2) / 3 gives 33,332 passes of three lines each.
        for (int b = 0; b < nBlocks; ++b) {
            // Each block is a consistent curve: tangent points at 40 and 60, vertex at 50. The
            // heights 100.4, 100.5 and 100.7 give grades of 1 and 2 % over 10 m each, and the
            // parameter 2000 times the change of 0.01 gives the length of 20 m.
            const double a1 = 100.0 * b + 40, h1 = 100.0 + 0.4;
            f << "TANGENTE x " << Num(a1, 3) << " " << Num(h1, 3) << " 1.000\r\n";
            f << "PIV x " << Num(a1 + 10, 3) << " " << Num(h1 + 0.1, 3) << " 2000\r\n";
            f << "TANGENTE x " << Num(a1 + 20, 3) << " " << Num(h1 + 0.3, 3) << " 2.000\r\n";
        }
        // Lies beyond the last tangent point: the last block ends at 3,333,160 and this line
        // stands at 3,333,300.
        f << "P.K.FINAL x " << Num(100.0 * nBlocks + 100, 3) << " 0 0\r\n";
        return path;
    }();
    return p;
}

void BM_OrdexPlan(benchmark::State& state) {
    // Taken before the loop so that writing the listing on the first call is not timed.
    const std::string& path = OrdexPlan();
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        // A failed import marks the run as failed without leaving the loop.
        if (!Ordex::Entry::ImportHzAligment(hz, staEq, sName, path, 1)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(hz.data());
    }
}

void BM_OrdexProfile(benchmark::State& state) {
    const std::string& path = OrdexProfile();
    for (auto _ : state) {
        TVtElements vt;
        if (!Ordex::Entry::ImportVtAligment(vt, path, 1)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(vt.data());
    }
}

void BM_OrdexSections(benchmark::State& state) {
    const std::string& path = OrdexSections();
    for (auto _ : state) {
        TCrossSections cr;
        if (!Ordex::Entry::ImportCrAligment(cr, path, 1)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(cr.Sections.data());
    }
}

void BM_QuorinProfile(benchmark::State& state) {
    const std::string& path = QuorinProfile();
    for (auto _ : state) {
        TVtElements vt;
        if (!Quorin::Entry::ImportVtAligment(vt, path, 1)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(vt.data());
    }
}

void BM_SendoPlan(benchmark::State& state) {
    const std::string& path = SendoPlan();
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        if (!Sendo::Entry::ImportHzAligment(hz, staEq, sName, path, 1)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(hz.data());
    }
}

void BM_SendoProfile(benchmark::State& state) {
    const std::string& path = SendoProfile();
    for (auto _ : state) {
        TVtElements vt;
        if (!Sendo::Entry::ImportVtAligment(vt, path, 1)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(vt.data());
    }
}

// A listing is written only when a benchmark that uses it runs, so a filter on the command line
// also spares the other files.
BENCHMARK(BM_OrdexPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdexProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdexSections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuorinProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendoPlan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendoProfile)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
