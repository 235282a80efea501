// Start azimuths from end points: 100,000 elements (a quarter each of entry
// and exit transitions, curve-to-curve transitions and arcs) per iteration.
// Run: build/release/bin/kt_start_azimuth_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/support/BenchRun.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/StartAzimuth.h"

namespace {

// One solved element: p and q are its start and end points, rs and re its start and end radius. An
// a of exactly 0 marks an arc and decides which solver is called.
struct TCase {
    TPoint p, q;
    double rs, re, len, a;
};

// End points of real transitions and arcs, made once with the element
// geometry so that every answer is a computed one.
const std::vector<TCase>& Cases() {
    static const std::vector<TCase> cases = [] {
        std::vector<TCase> v;
        v.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            // The sign changes every four cases, so each of the four kinds occurs in both turning
            // directions.
            const double turn = (i % 8 < 4) ? 1.0 : -1.0;
            THzElement e;
            e.dStartX = 1000 + i;
            e.dStartY = 2000 - i;
            // Runs from 0 to 5.999 radians, just under a full circle, then repeats.
            e.dStartAzimuth = 0.001 * (i % 6000);
            e.dA = 0;
            double re = 0;
            switch (i % 4) {
                case 0:
                    e.dRadius = turn * INFINITE_RADIUS;
                    e.dA = 200;
                    e.dLength = 80;
                    // A squared over the length, 40,000 / 80, gives the end radius of 500.
                    re = turn * 500;
                    break;
                case 1:
                    e.dRadius = turn * 500;
                    e.dA = 200;
                    e.dLength = 80;
                    re = 0;
                    break;
                case 2:
                    e.dRadius = turn * 500;
                    e.dA = 200;
                    e.dLength = 30;
                    // At radius 500 the spiral is 40,000 / 500 = 80 m from its straight end. After
                    // 30 m there are 50 m left, so the radius has grown to 40,000 / 50 = 800.
                    re = turn * 200 * 200 / 50.0;
                    break;
                default:
                    // dA keeps the 0 set above, which sends this case down the arc branch both
                    // here and in the timed loop.
                    e.dRadius = turn * 500;
                    e.dLength = 120;
                    break;
            }
            const TPoint q =
                e.dA == 0 ? Alg::GetCoordOnArc(e.dLength, e) : Alg::GetCoordOnSpiral(e.dLength, e, re, NO_VALUE);
            TPoint p;
            p.dX = e.dStartX;
            p.dY = e.dStartY;
            v.push_back({p, q, e.dRadius, re, e.dLength, e.dA});
        }
        return v;
    }();
    return cases;
}

void BM_StartAzimuths(benchmark::State& state) {
    // Fetched before the loop, so computing the end points is not part of the timing.
    const std::vector<TCase>& cases = Cases();
    for (auto _ : state) {
        double sum = 0;
        for (const TCase& c : cases) {
            // Comparing with 0 exactly is sound here, since a is either the assigned 0 or 200. The
            // arc call needs neither the end radius nor A.
            const std::optional<double> az = c.a == 0 ? Alg::ArcStartAzimuthByLength(c.p, c.q, c.rs, c.len)
                                                      : Alg::ClothoidStartAzimuth(c.p, c.q, c.rs, c.re, c.len, c.a);
            // A case without an answer adds 0 to the sum and does not stop the run.
            sum += az.value_or(0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cases.size()));
}
BENCHMARK(BM_StartAzimuths)->Unit(benchmark::kMillisecond);

}  // namespace

KT_BENCH_MAIN()
