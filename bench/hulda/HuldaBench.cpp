// Import of a 100,000-row horizontal report and of a vertical report and a
// GRD file of as many rows.
// Run: build/release/bin/kt_hulda_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchRun.h"
#include "framework/alignment/Alg.h"
#include "importers/hulda/Entry.h"

namespace {

// Times three importers over text files that the code generates for itself in the temporary
// folder. Each path function holds a function-local static set by a lambda that runs on the first
// call, writes the whole file and returns its path; later calls only hand back the stored string.
// The benchmarks fetch the path before their loop, so generating the file stays out of the
// measured time. Each iteration imports into new, empty containers. Files are opened in binary
// mode so that the written \r\n reaches the disk unchanged on every platform.
std::string Fixed(double v, int d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", d, v);
    return buf;
}

// Builds one tab-separated row from (column, text) pairs, columns counted from 1. The cells must
// come in ascending order, because tabs are added only while col is behind the wanted column. With
// {36, a}, {37, b} the row is 35 tabs, a, one tab, b; a column not above the previous one would be
// glued to the previous text.
std::string Row(std::initializer_list<std::pair<int, std::string>> cells) {
    std::string s;
    int col = 1;
    for (const auto& [c, text] : cells) {
        for (; col < c; ++col) s += '\t';
        s += text;
    }
    return s + "\r\n";
}

// End point and end azimuth of an element, by the kind that Alg derives from its fields.
// dNextRadius counts only for the spiral branch, where it is the radius at the far end; callers
// with a line or an arc pass 0.
TPoint EndOf(const THzElement& e, double dNextRadius) {
    switch (Alg::GetHzElementType(e)) {
        case htLine:
            return Alg::GetCoordOnLine(e.dLength, e);
        case htArc:
            return Alg::GetCoordOnArc(e.dLength, e);
        default:
            return Alg::GetCoordOnSpiral(e.dLength, e, dNextRadius, NO_VALUE);
    }
}

// Rows of straight, length, curve group: a design of straights of 150 m and
// groups (A 189.7, R 600, arc 90) with alternating turns.
const std::string& PlanReport() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_hulda_hz.txt").string();
        std::ofstream f(p, std::ios::binary);
        f << "Entry transition\r\nA\tL\r\n";
        double x = 100000, y = 200000, az = 0.3, ch = 0;
        // For a clothoid A squared is R times L, so sqrt(60 * 600) = 189.737 makes the radius
        // reach exactly 600 after 60 m.
        const double a = std::sqrt(60.0 * 600);
        // Starts at 2 for the two heading lines. Each group writes three rows, so the loop stops
        // after 33,333 groups with rows at 100,001, and the closing row comes on top.
        int rows = 2;
        for (int g = 0; rows < 100000; ++g) {
            const double turn = g % 2 ? -1 : 1;
            THzElement s;
            s.dStartX = x, s.dStartY = y, s.dStartAzimuth = az, s.dLength = 150, s.dStartChainage = ch;
            // The straight takes two rows: station and start point in columns 36 to 38, then its
            // length alone in column 41.
            f << Row({{36, Fixed(ch, 3)}, {37, Fixed(x, 6)}, {38, Fixed(y, 6)}}) << Row({{41, "150.000"}});
            TPoint e = EndOf(s, 0);
            THzElement t1 = s;
            t1.dStartX = e.dX, t1.dStartY = e.dY, t1.dStartChainage = ch + 150;
            // The entry clothoid starts from the infinite radius, which still carries the sign of
            // the turn, and runs to turn * 600 given as the next radius.
            t1.dRadius = turn * INFINITE_RADIUS, t1.dA = a, t1.dLength = 60;
            const TPoint e1 = EndOf(t1, turn * 600);
            THzElement c = t1;
            // Stations within a group are running sums of the lengths: 150, then 150 + 60 = 210,
            // then 210 + 90 = 300, and 360 for the next group.
            c.dStartX = e1.dX, c.dStartY = e1.dY, c.dStartAzimuth = e1.dAzimuth, c.dStartChainage = ch + 210;
            c.dRadius = turn * 600, c.dA = 0, c.dLength = 90;
            const TPoint e2 = EndOf(c, 0);
            // Copying the arc leaves the radius at turn * 600, which is the start radius of the
            // exit clothoid; the next radius of 0 below leads it out into the straight.
            THzElement t2 = c;
            t2.dStartX = e2.dX, t2.dStartY = e2.dY, t2.dStartAzimuth = e2.dAzimuth, t2.dStartChainage = ch + 300;
            t2.dA = a, t2.dLength = 60;
            const TPoint e3 = EndOf(t2, 0);
            // The radius is written without a sign and the side goes into column 15 as a word. The
            // row gives the start points of the two clothoids and the arc, but not the group's
            // end, which appears only as the start of the next straight.
            f << Row({{1, Fixed(a, 3)},
                      {2, "60.000"},
                      {8, "600.000"},
                      {9, "90.000"},
                      {15, turn > 0 ? "RIGHT" : "LEFT"},
                      {16, Fixed(a, 3)},
                      {17, "60.000"},
                      {23, Fixed(ch + 150, 3)},
                      {24, Fixed(e.dX, 6)},
                      {25, Fixed(e.dY, 6)},
                      {26, Fixed(ch + 210, 3)},
                      {27, Fixed(e1.dX, 6)},
                      {28, Fixed(e1.dY, 6)},
                      {33, Fixed(ch + 300, 3)},
                      {34, Fixed(e2.dX, 6)},
                      {35, Fixed(e2.dY, 6)}});
            // The chain continues from the unrounded end point and azimuth, so the rounding to six
            // decimals in the file does not add up over the groups.
            x = e3.dX, y = e3.dY, az = e3.dAzimuth, ch += 360;
            rows += 3;
        }
        // The last group has no following straight to show its end, so this row supplies the end
        // point.
        f << Row({{29, Fixed(x, 6)}, {30, Fixed(y, 6)}});
        return p;
    }();
    return path;
}

const std::string& ProfileReport() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_hulda_vt.txt").string();
        std::ofstream f(p, std::ios::binary);
        f << "VPI\t\tRv   [m]\tV/Curve\tV/Curve start station\tV/Curve end St.\r\n"
             "Station [m]\tElev.[m]\tRvsmin [m]\ttype\tStation [m]\tStation [m]\r\n";
        for (int i = 0; i < 100000; ++i) {
            const double ch = 200.0 * i, h = 100 + (i % 2 ? 2 : 0);
            // The first and last vertices have a grade on one side only and so get no curve. For
            // the others 49.9975 is the horizontal length of a 50 m tangent on a 1 % grade, so the
            // vertex at 200 has its curve from 150.0025 to 249.9975.
            if (i == 0 || i == 99999)
                f << Fixed(ch, 3) << '\t' << Fixed(h, 3) << "\r\n";
            else  // grades +-1 %, a curve of radius 5000 at every vertex: tangents of 50 m
                f << Fixed(ch, 3) << '\t' << Fixed(h, 3) << "\t5000\tc\t" << Fixed(ch - 49.9975, 4) << '\t'
                  << Fixed(ch + 49.9975, 4) << "\r\n";
        }
        return p;
    }();
    return path;
}

const std::string& Sections() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kt_bench_hulda.grd").string();
        std::ofstream f(p, std::ios::binary);
        // A section is ten lines: the asterisk, number and station, and eight points with offsets
        // from -7 to 7 in steps of 2.
        for (int s = 0; s < 10000; ++s) {
            f << "*\r\n" << s + 1 << ' ' << Fixed(10.0 * s, 3) << "\r\n";
            for (int k = 0; k < 8; ++k) f << Fixed(-7.0 + 2.0 * k, 3) << ' ' << Fixed(100 + 0.01 * k, 3) << "\r\n";
        }
        return p;
    }();
    return path;
}

void BM_HorizontalReport100k(benchmark::State& state) {
    const std::string& path = PlanReport();
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        if (!Hulda::Entry::ImportHzAligment(hz, staEq, sName, path, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(hz.data());
        // The container holds one slot more than there are elements, hence the minus one. The
        // counter is overwritten in each iteration, so the last import's value is reported.
        state.counters["elements"] = static_cast<double>(hz.size() - 1);
    }
}
BENCHMARK(BM_HorizontalReport100k)->Unit(benchmark::kMillisecond);

void BM_VerticalReport100k(benchmark::State& state) {
    const std::string& path = ProfileReport();
    for (auto _ : state) {
        TVtElements vt;
        if (!Hulda::Entry::ImportVtAligment(vt, path, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(vt.data());
    }
}
BENCHMARK(BM_VerticalReport100k)->Unit(benchmark::kMillisecond);

void BM_Grd90kLines(benchmark::State& state) {
    const std::string& path = Sections();
    for (auto _ : state) {
        TCrossSections cr;
        if (!Hulda::Entry::ImportCrAligment(cr, path, 1)) state.SkipWithError("import failed");
        benchmark::DoNotOptimize(cr.Sections.data());
    }
}
BENCHMARK(BM_Grd90kLines)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
