// Import of large rail plan and profile files: a GDX file of 100,000
// horizontal and 100,000 vertical rows (Gorvo), and ASC plan and profile
// files of 100,000 rows each (Kelby).
// Run: build/release/bin/kt_railimport_bench
// The files are generated once into the temporary folder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "importers/gorvo/Entry.h"
#include "importers/kelby/Entry.h"

namespace {

constexpr int kRows = 100000;

std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("kt_railimport_" + name)).string();
}

// The compiler can't check the values against the format here, so each caller has to match them:
// an int for %d, a double for %f. Text beyond 255 characters is cut off.
std::string Row(const char* format, auto... values) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, values...);
    return buf;
}

// Tangent, transition, arc, transition over and over; vertical rows every
// 100 m, grade rows and curves of alternating sign (vertex rows for rule 2).
const std::string& GdxFile() {
    // The lambda runs once, on the first call, and rewrites the file in each run of the program.
    // The stream closes when the lambda returns, so the rows are on disk before a reader opens the
    // path.
    static const std::string path = [] {
        const std::string p = TempFile("big.gdx");
        std::ofstream f(p, std::ios::binary);
        f << "HEADER\r\nSEPARATOR \";\"\r\nEND HEADER\r\nAXIS 1\r\nNAME \"big\"\r\nSTART_STATION 0\r\n";
        f << "HORIZONTAL_ALIGNMENT\r\n";
        for (int i = 0; i < kRows; ++i) {
            const int kind = i % 4;
            // The sign changes with each group of four rows: rows 1 to 3 have radius 600, rows 5
            // to 7 have -600.
            const double r = kind == 0 ? 0 : ((i / 4) % 2 ? -600 : 600);
            // Transitions, kinds 1 and 3, are written as type 2 with a last value other than zero.
            // The one leading into an arc has radius 0.000, the one leading out has the arc's. Row
            // 5 becomes 2;100400.000000;200005.000000;100.50000000;80.000;0.000;189.736660. The
            // inner Row's string lives until the whole statement ends, so its c_str() is still
            // valid when it is formatted.
            f << Row("%d;%.6f;%.6f;%.8f;%.3f;%s;%.6f\r\n", kind == 1 || kind == 3 ? 2 : 1, 100000.0 + i * 80.0,
                     200000.0 + (i % 7), 100.0 + (i % 13) * 0.1, 80.0, kind == 1 ? "0.000" : Row("%.3f", r).c_str(),
                     kind == 1 || kind == 3 ? 189.736660 : 0.0);
        }
        f << "END HORIZONTAL_ALIGNMENT\r\nVERTICAL_ALIGNMENT\r\n";
        for (int i = 0; i < kRows; ++i) {
            const double h = 100.0 + ((i % 2) ? 1.0 : 0.0);
            // The first and last rows are type 0 with radius 0. Between them every third row is
            // type 1 and the others type 2, so row 3 becomes 1;300.000;101.000;2000.0 and row 4
            // becomes 2;400.000;100.000;-2000.0.
            const int type = i == 0 || i == kRows - 1 ? 0 : (i % 3 == 0 ? 1 : 2);
            f << Row("%d;%.3f;%.3f;%.1f\r\n", type, i * 100.0, h, type == 0 ? 0.0 : ((i % 2) ? 2000.0 : -2000.0));
        }
        f << "END VERTICAL_ALIGNMENT\r\nEND AXIS\r\n";
        return p;
    }();
    return path;
}

const std::string& AscPlan() {
    static const std::string path = [] {
        const std::string p = TempFile("big_plan.asc");
        std::ofstream f(p, std::ios::binary);
        f << "* generated plan\r\n{ generated plan of many rows SPI_LENGTH\r\n";
        const char* kinds[] = {"LIN", "SPI", "CIR", "SPI"};
        for (int i = 0; i < kRows; ++i) {
            const int kind = i % 4;
            // Only CIR rows carry a radius, 600 in row 2 and -600 in row 6. The SPI rows on either
            // side have 0, unlike the outgoing transitions of the GDX file.
            const double r = kind == 2 ? ((i / 4) % 2 ? -600.0 : 600.0) : 0.0;
            f << Row("%s  %.3f  %.3f  %.6f  %.6f  %.8f  %.3f\r\n", kinds[kind], i * 80.0, r, 100000.0 + i * 80.0,
                     200000.0, 100.0 + (i % 13) * 0.1, 80.0);
        }
        return p;
    }();
    return path;
}

const std::string& AscProfile() {
    static const std::string path = [] {
        const std::string p = TempFile("big_profile.asc");
        std::ofstream f(p, std::ios::binary);
        f << "{ generated profile\r\n";
        for (int i = 0; i < kRows; ++i) {
            const double h = 100.0 + ((i % 4) == 1 ? 1.0 : 0.0);
            // The rows repeat in fours as LIN, PAR, LIN, CIR. Only the PAR row is raised to 101
            // and ends in 1: row 1 is PAR at station 100.000, row 3 is CIR at 300.000 with -0.01.
            switch (i % 4) {
                case 1:
                    f << Row("PAR  %.3f  %.3f  %.2f  1\r\n", i * 100.0, h, 0.01);
                    break;
                case 3:
                    f << Row("CIR  %.3f  %.3f  %.2f  0\r\n", i * 100.0, h, -0.01);
                    break;
                default:
                    f << Row("LIN  %.3f  %.3f  %.2f  0\r\n", i * 100.0, h, 0.01);
                    break;
            }
        }
        return p;
    }();
    return path;
}

// The path is fetched before the loop, so generating the file is not timed. Whichever GDX
// benchmark runs first creates it, and both then read the same one.
void GdxHorizontal(benchmark::State& state) {
    const std::string& p = GdxFile();
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        // SkipWithError doesn't leave the loop body: the current pass runs to its end and the loop
        // stops after it. The following line must therefore cope with an empty result.
        if (!Gorvo::Entry::ImportHzAligment(hz, staEq, sName, p, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(hz.data());
    }
}
BENCHMARK(GdxHorizontal)->Unit(benchmark::kMillisecond);

void GdxVertical(benchmark::State& state) {
    const std::string& p = GdxFile();
    for (auto _ : state) {
        TVtElements vt;
        // The rule comes from the Arg values at the registration, 1 and then 2, each reported as a
        // benchmark of its own.
        if (!Gorvo::Entry::ImportVtAligment(vt, p, static_cast<int16_t>(state.range(0))))
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(vt.data());
    }
}
// Rule 1, and rule 2, which also runs the vertex rule on these rows.
BENCHMARK(GdxVertical)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void AscPlanImport(benchmark::State& state) {
    const std::string& p = AscPlan();
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        if (!Kelby::Entry::ImportHzAligment(hz, staEq, sName, p, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(hz.data());
    }
}
BENCHMARK(AscPlanImport)->Unit(benchmark::kMillisecond);

// The containers are declared inside the loop, so each pass starts empty and pays for its own
// allocations, as in the other imports here.
void AscProfileImport(benchmark::State& state) {
    const std::string& p = AscProfile();
    for (auto _ : state) {
        TVtElements vt;
        if (!Kelby::Entry::ImportVtAligment(vt, p, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(vt.data());
    }
}
BENCHMARK(AscProfileImport)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
