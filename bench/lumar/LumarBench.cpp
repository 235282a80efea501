// Lumar's three readers on 100,000-row files.
// Run: build/release/bin/kt_lumar_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "importers/lumar/Entry.h"

namespace {

// Runs the three Lumar readers over generated files of this many rows each. Every path function
// writes its file on the first call and afterwards returns the stored path. The plan is a chain in
// which each row gives the start of an element and the loop then steps to the next one, while
// profile and section rows follow directly from the row index. Each iteration imports into new,
// empty containers.
constexpr int kRows = 100000;

std::filesystem::path File(const char* name) { return std::filesystem::temp_directory_path() / name; }

// Straights and arcs of 10 m alternating left and right, written as rows.
const std::string& EjeFile() {
    static const std::string path = [] {
        const auto p = File("kt_lumar_bench.eje");
        std::ofstream out(p, std::ios::binary);
        double x = 0, y = 0, az = 0.3;
        char buf[160];
        for (int i = 0; i < kRows; ++i) {
            // Even rows are straights, written with radius 0. Odd rows are arcs whose side changes
            // each time: i = 1 gives -800, i = 3 gives 800, i = 5 gives -800 again.
            const double R = (i % 2) ? ((i / 2) % 2 ? 800.0 : -800.0) : 0.0;
            // Only the written azimuth is scaled: 0.3 becomes 19.0985932. The running az stays in
            // radians, as sin and cos below need it.
            std::snprintf(buf, sizeof buf, "%.3f %.4f %.4f %.7f 0.000 %.3f\r\n", 10.0 * i, x, y, az / 0.015707963267949,
                          R);
            out << buf;
            // The change of direction over 10 m of arc, with the straight handled apart to avoid a
            // division by zero.
            const double d = R == 0 ? 0 : 10.0 / R;
            // Moves along the chord, whose direction is the azimuth plus half the change. The
            // chord is taken as the full 10 m, which at radius 800 is under 0.1 mm too long. az
            // must change last, since both coordinates need the old value.
            x += 10.0 * std::sin(az + d / 2), y += 10.0 * std::cos(az + d / 2), az += d;
        }
        return p.string();
    }();
    return path;
}

const std::string& RasFile() {
    static const std::string path = [] {
        const auto p = File("kt_lumar_bench.ras");
        std::ofstream out(p, std::ios::binary);
        char buf[120];
        for (int i = 0; i < kRows; ++i) {
            // The last vertex has an odd index too, so the second condition keeps it free of a
            // curve, for which it lacks a second grade.
            const bool bCurve = i % 2 == 1 && i + 1 < kRows;
            // Heights of 100 and 101 every 100 m give grades of 1 % up and down. The 25 matches
            // the radius: 2500 times half the grade change of 0.02.
            std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %.3f 0\r\n", 100.0 * i, 100.0 + (i % 2) * 1.0,
                          bCurve ? 2500.0 : 0.0, bCurve ? 25.0 : 0.0);
            out << buf;
        }
        return p.string();
    }();
    return path;
}

const std::string& TraFile() {
    static const std::string path = [] {
        const auto p = File("kt_lumar_bench.tra");
        std::ofstream out(p, std::ios::binary);
        // Offsets and codes are parallel arrays read with the same index, so both must keep seven
        // entries.
        const double offs[] = {-12, -8, -3.5, 0, 3.5, 8, 12};
        const int codes[] = {70, 30, 5, 5, 5, 30, 70};
        char buf[120];
        for (int i = 0; i < kRows; ++i) {
            // Integer division gives seven rows in turn the same station: i = 8 is station 20,
            // offset -8, height 99.2 and code 30. As 100,000 is not a multiple of 7, the last
            // section has only five points.
            std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %d\r\n", 20.0 * (i / 7), offs[i % 7],
                          100.0 - std::fabs(offs[i % 7]) * 0.1, codes[i % 7]);
            out << buf;
        }
        return p.string();
    }();
    return path;
}

void BM_EjeImport(benchmark::State& state) {
    for (auto _ : state) {
        THzElements hz;
        TStaEquations eq;
        std::string name;
        if (!Lumar::Entry::ImportHzAligment(hz, eq, name, EjeFile(), 1)) state.SkipWithError("EJE refused");
        benchmark::DoNotOptimize(hz.data());
    }
}
BENCHMARK(BM_EjeImport)->Unit(benchmark::kMillisecond);

void BM_RasImport(benchmark::State& state) {
    for (auto _ : state) {
        TVtElements vt;
        if (!Lumar::Entry::ImportVtAligment(vt, RasFile(), 1)) state.SkipWithError("RAS refused");
        benchmark::DoNotOptimize(vt.data());
    }
}
BENCHMARK(BM_RasImport)->Unit(benchmark::kMillisecond);

void BM_TraImport(benchmark::State& state) {
    for (auto _ : state) {
        TCrossSections cr;
        if (!Lumar::Entry::ImportCrAligment(cr, TraFile(), 1)) state.SkipWithError("TRA refused");
        benchmark::DoNotOptimize(cr.Sections.data());
    }
}
BENCHMARK(BM_TraImport)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
