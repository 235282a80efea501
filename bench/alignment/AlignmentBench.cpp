// Point at a chainage and projection on a long alignment.
// Run: build/alignment-rel/bin/kt_alignment_bench
// Each iteration walks 200,000 increasing chainages, or projects 100,000
// points, over an alignment of 2,000 elements (about 190 km).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/BenchRun.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"

namespace {

// Repeats tangent, transition, arc, transition with alternating turns.
THzElements LongAlignment(int nElements) {
    // The vector starts with one blank element, so the real ones run from index 1 to nElements,
    // and back() is the last real element. The searches below are given the range 1 to UBound(hz)
    // for the same reason.
    THzElements hz(1);
    double x = 100000, y = 200000, az = 0.3, ch = 0;
    for (int i = 0; i < nElements; ++i) {
        // The sign holds for a whole group of four: elements 0 to 3 turn one way, 4 to 7 the
        // other.
        const double turn = ((i / 4) % 2 == 0) ? 1.0 : -1.0;
        THzElement e;
        e.dStartChainage = ch;
        e.dStartX = x;
        e.dStartY = y;
        e.dStartAzimuth = az;
        switch (i % 4) {
            case 0:
                e.dLength = 150;
                break;
            case 1:
                // An entry transition starts straight, so its start radius is the infinite one,
                // signed with the side it turns to. A squared is 60 * 600 = 36,000, which over a
                // length of 60 brings the radius to exactly 600, the radius of the arc that
                // follows.
                e.dRadius = turn * INFINITE_RADIUS;
                e.dA = std::sqrt(60.0 * 600);
                e.dLength = 60;
                break;
            case 2:
                e.dRadius = turn * 600;
                e.dLength = 90;
                break;
            default:
                // The exit transition starts at the arc's radius, and the same A and length bring
                // it back to straight for the next group.
                e.dRadius = turn * 600;
                e.dA = std::sqrt(60.0 * 600);
                e.dLength = 60;
                break;
        }
        hz.push_back(e);
        TPoint end;
        switch (Alg::GetHzElementType(e)) {
            case htLine:
                end = Alg::GetCoordOnLine(e.dLength, e);
                break;
            case htArc:
                end = Alg::GetCoordOnArc(e.dLength, e);
                break;
            default:
                // The end radius has to be passed in: signed 600 for the entry transition, 0 for
                // the exit, which ends straight.
                end = Alg::GetCoordOnSpiral(e.dLength, e, (i % 4 == 1) ? turn * 600 : 0, NO_VALUE);
                break;
        }
        // The computed end becomes the next element's start, so the chain has no gaps or kinks.
        // This must follow the switch, as e still holds the old start.
        x = end.dX;
        y = end.dY;
        az = end.dAzimuth;
        ch += e.dLength;
    }
    return hz;
}

// Built on the first call and shared by the benchmarks here. Each of them calls this before its
// timed loop, so the building is not measured.
const THzElements& Alignment() {
    static const THzElements hz = LongAlignment(2000);
    return hz;
}

// For 2,000 elements this is 500 groups of 150 + 60 + 90 + 60 = 360 m, so 180,000 m.
double EndChainage(const THzElements& hz) { return hz.back().dStartChainage + hz.back().dLength; }

void BM_PointAtChainage(benchmark::State& state) {
    const THzElements& hz = Alignment();
    // 180,000 / 200,000 gives a step of 0.9 m. The last chainage is one step short of the end, so
    // no call runs past the alignment.
    const double step = EndChainage(hz) / 200000;
    for (auto _ : state) {
        double sum = 0;
        TPoint p;
        for (int i = 0; i < 200000; ++i) {
            Alg::GetCoordFromHzAligment(hz, i * step, p);
            sum += p.dX;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PointAtChainage)->Unit(benchmark::kMillisecond);

void BM_PointAtChainageMovingIndex(benchmark::State& state) {
    const THzElements& hz = Alignment();
    const double step = EndChainage(hz) / 200000;
    for (auto _ : state) {
        double sum = 0;
        TPoint p;
        // The hint is kept from call to call within a pass, and starts again at 1 for the next
        // pass because the chainages start again at 0.
        int32_t hint = 1;
        for (int i = 0; i < 200000; ++i) {
            Alg::GetCoordFromHzAligment(hz, i * step, p, hint);
            sum += p.dX;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PointAtChainageMovingIndex)->Unit(benchmark::kMillisecond);

void BM_Projection(benchmark::State& state) {
    const THzElements& hz = Alignment();
    const double step = EndChainage(hz) / 100000;
    std::vector<TPoint> pts;
    pts.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        TPoint p;
        // With a step of 1.8 m, the shift of 0.3 keeps the points at least 0.3 m away from the
        // element joints, which lie at multiples of 30 m.
        Alg::GetCoordFromHzAligment(hz, i * step + 0.3, p);
        // Moves the point square to the alignment by -3 to +3 m in whole metres. Every seventh
        // point, where i % 7 is 3, stays on the line.
        pts.push_back(GM::PolarPoint(p, p.dAzimuth + GM::PI_HALF, (i % 7) - 3.0));
    }
    const int32_t n = UBound(hz);
    for (auto _ : state) {
        double sum = 0;
        int found = 0;
        for (const TPoint& p : pts) {
            double ch = 0, off = 0;
            found += Alg::GetChainageOffsetFromHz(ch, off, p, hz, 1, n);
            sum += ch + off;
        }
        benchmark::DoNotOptimize(sum);
        // Assigned, not added, so the counter shows the hits of one pass over the points, whatever
        // the number of iterations.
        state.counters["found"] = found;
    }
}
BENCHMARK(BM_Projection)->Unit(benchmark::kMillisecond);

void BM_ProjectionPreparedIndex(benchmark::State& state) {
    const THzElements& hz = Alignment();
    const double step = EndChainage(hz) / 100000;
    std::vector<TPoint> pts;
    pts.reserve(100000);
    // These are the same points as in BM_Projection, so the two timings differ only by how the
    // elements are searched.
    for (int i = 0; i < 100000; ++i) {
        TPoint p;
        Alg::GetCoordFromHzAligment(hz, i * step + 0.3, p);
        pts.push_back(GM::PolarPoint(p, p.dAzimuth + GM::PI_HALF, (i % 7) - 3.0));
    }
    for (auto _ : state) {
        // Building the index is part of the run.
        const Alg::clsHzStartIndex index(hz, 1, UBound(hz));
        double sum = 0;
        int found = 0;
        for (const TPoint& p : pts) {
            double ch = 0, off = 0;
            found += Alg::GetChainageOffsetFromHz(ch, off, p, hz, index);
            sum += ch + off;
        }
        benchmark::DoNotOptimize(sum);
        state.counters["found"] = found;
    }
}
BENCHMARK(BM_ProjectionPreparedIndex)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
