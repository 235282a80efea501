// Import of a TRF file with 50,000 plan elements (100,000 lines), and of a
// profile block of 9,999 lines (its count has four digits).
// Run: build/release/bin/kt_jasko_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "framework/alignment/Alg.h"
#include "importers/jasko/Entry.h"

namespace {

// Times the import of a plan block and of a profile block from TRF files that are generated once
// per process, on the first call of their path functions. The format has fixed columns, so numbers
// go through this helper, which pads them on the left to width w; a longer number is written whole
// and would push the later columns to the right. The plan is a chain in which each element starts
// at the end that Alg computes for the one before, and the profile keeps a running station and
// height in the same way.
std::string Right(double v, int d, std::size_t w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", d, v);
    std::string s = buf;
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

// Straights of 150 m and groups (clothoid A 189.7, arc R 600 of 90 m,
// clothoid) with alternating turns; grade lines and parabolas in the profile.
const std::string& TrfFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_jasko.trf").string();
        std::ofstream f(p, std::ios::binary);
        f << "  3   320\r\n";
        // One element object is carried through the whole loop. Radius, A and length survive from
        // the previous pass, so every case has to set all three.
        THzElement e;
        e.dStartX = 100000, e.dStartY = 200000, e.dStartAzimuth = 0.3;
        const double a = std::sqrt(60.0 * 600);
        for (int i = 0; i < 50000; ++i) {
            // i / 4 is the group number, so the four elements of a group share one sign: 0 to 3
            // turn one way, 4 to 7 the other.
            const double turn = (i / 4) % 2 ? -1 : 1;
            std::string line1;
            TPoint end;
            switch (i % 4) {
                case 0:
                    e.dRadius = 0, e.dA = 0, e.dLength = 150;
                    line1 = "1";
                    end = Alg::GetCoordOnLine(e.dLength, e);
                    break;
                case 1:
                    e.dRadius = turn * INFINITE_RADIUS, e.dA = a, e.dLength = 60;
                    // Column 9 holds the side, 0 for a positive turn and 1 for a negative one, and
                    // A ends in column 32. The exit clothoid below leaves column 9 blank but keeps
                    // A in the same place.
                    line1 = std::string("3       ") + (turn > 0 ? "0" : "1") + Right(a, 6, 23);
                    end = Alg::GetCoordOnSpiral(e.dLength, e, turn * 600, NO_VALUE);
                    break;
                case 2:
                    e.dRadius = turn * 600, e.dA = 0, e.dLength = 90;
                    // The radius is right-aligned to column 78 and has the opposite sign to
                    // dRadius: a positive turn is written as -600.0000.
                    line1 = "2" + std::string(54, ' ') + Right(-turn * 600, 4, 23);
                    end = Alg::GetCoordOnArc(e.dLength, e);
                    break;
                default:
                    // The exit clothoid starts at the arc's radius, and the next radius of 0
                    // passed below makes it end in a straight.
                    e.dRadius = turn * 600, e.dA = a, e.dLength = 60;
                    line1 = "3        " + Right(a, 6, 23);
                    end = Alg::GetCoordOnSpiral(e.dLength, e, 0, NO_VALUE);
                    break;
            }
            // The second line has 19 blanks and six fields of 18 characters: station, X and Y of
            // the start, then of the end. Each end is repeated as the start of the next element.
            f << line1 << "\r\n"
              << std::string(19, ' ') << Right(e.dStartChainage, 4, 18) << Right(e.dStartX, 6, 18)
              << Right(e.dStartY, 6, 18) << Right(e.dStartChainage + e.dLength, 4, 18) << Right(end.dX, 6, 18)
              << Right(end.dY, 6, 18) << "\r\n";
            // Must come after the write, which still needs the old start. The azimuth is carried
            // too, as otherwise the elements would not join tangentially.
            e.dStartChainage += e.dLength;
            e.dStartX = end.dX, e.dStartY = end.dY, e.dStartAzimuth = end.dAzimuth;
        }
        // Same layout as the heading of the profile file: the count takes the last four columns
        // and is 0 here.
        f << "  4   320   0\r\n";
        return p;
    }();
    return path;
}

const std::string& TrfProfile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_jasko_profile.trf").string();
        std::ofstream f(p, std::ios::binary);
        // Counts of four digits at most: blocks of 9,999 lines, read up to the end of the first.
        f << "  4   3209999\r\n";
        double ch = 0, h = 100;
        for (int i = 0; i < 9999; ++i) {
            if (i % 2 == 0) {  // grade 1 %, 100 m
                // The station and height are moved on before the write, so a line describes the
                // end of its element: the first one gives 100 and 101.
                ch += 100, h += 1;
                f << "1    " << Right(ch, 4, 23) << Right(h, 4, 13) << Right(100, 4, 23) << Right(1, 6, 23) << "\r\n";
            } else {  // a sag parabola of parameter 20000 whose vertex lies 200 m before it
                // Since ch is already at the end, ch - 50 is the start of the parabola. The 200 m
                // fit the 1 % of the grade line before it: 200 / 20000 = 0.01. The first parabola
                // ends at 150 and has its vertex at -100.
                ch += 50, h += 0.5;
                f << "2    " << Right(ch, 4, 23) << Right(h, 4, 13) << Right(50, 4, 23) << Right(20000, 6, 23) << ' '
                  << Right(ch - 50 - 200, 4, 23) << "\r\n";
            }
        }
        return p;
    }();
    return path;
}

void BM_PlanBlock100kLines(benchmark::State& state) {
    const std::string& path = TrfFile();
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        if (!Jasko::Entry::ImportHzAligment(hz, staEq, sName, path, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(hz.data());
        state.counters["elements"] = static_cast<double>(hz.size() - 1);
    }
}
BENCHMARK(BM_PlanBlock100kLines)->Unit(benchmark::kMillisecond);

void BM_ProfileBlock(benchmark::State& state) {
    const std::string& path = TrfProfile();
    for (auto _ : state) {
        TVtElements vt;
        if (!Jasko::Entry::ImportVtAligment(vt, path, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(vt.data());
        state.counters["elements"] = static_cast<double>(vt.size() - 1);
    }
}
BENCHMARK(BM_ProfileBlock)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
