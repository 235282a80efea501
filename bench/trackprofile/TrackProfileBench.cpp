// Profile of a track made from a centre line of 200 or 2,000 elements (line
// and arc by turns, 10 or 100 km), the track 4 m to its left, sampled every
// 0.5 m; in a metre job and the same geometry in a millimetre job. Arguments:
// walk the source (1) or the target (0), element count.
// Run: build/<release>/bin/kt_trackprofile_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/support/BenchRun.h"
#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/PageServices.h"
#include "framework/crosssection/TrackProfile.h"
#include "framework/crosssection/clsSuperelevation.h"

namespace {

class NoProgress : public IctlProgress {
public:
    void SetRanges(double, double) override {}
    void SetValue(double) override {}
    void Info(const std::string&) override {}
    bool CancelPressed() const override { return false; }
};

// Centre line and the parallel track dOffset to its left, scaled by s.
void MakeTracks(double s, int nElements, THzElements& centre, THzElements& track) {
    const double dOffset = 4;
    centre.assign(1, THzElement{});
    track.assign(1, THzElement{});
    double ch = 0, chT = 0;
    TPoint p;
    for (int i = 0; i < nElements; ++i) {
        THzElement e;
        e.dStartChainage = ch * s;
        e.dStartX = p.dX * s;
        e.dStartY = p.dY * s;
        e.dStartAzimuth = p.dAzimuth;
        const bool bArc = i % 2 == 1;
        const double R = (i % 4 == 1) ? 1000 : -1000;
        e.dLength = (bArc ? 40 : 60) * s;
        e.dRadius = bArc ? R * s : 0;
        centre.push_back(e);

        THzElement t = e;
        const double az = p.dAzimuth - M_PI / 2;  // to the left
        t.dStartX = (p.dX + dOffset * std::sin(az)) * s;
        t.dStartY = (p.dY + dOffset * std::cos(az)) * s;
        t.dStartChainage = chT * s;
        if (bArc) {
            // Centre on the right (R > 0): the left track is farther from it; on the left: nearer.
            const double Rt = R + dOffset;
            t.dRadius = Rt * s;
            t.dLength = 40 * std::fabs(Rt / R) * s;
        }
        track.push_back(t);
        chT += t.dLength / s;
        // Next start from our own evaluation of the element.
        THzElement unit = e;
        unit.dStartX = p.dX;
        unit.dStartY = p.dY;
        unit.dLength = e.dLength / s;
        unit.dRadius = bArc ? R : 0;
        p = bArc ? Alg::GetCoordOnArc(unit.dLength, unit) : Alg::GetCoordOnLine(unit.dLength, unit);
        ch += unit.dLength;
    }
}

void Run(benchmark::State& state, double s) {
    THzElements centre, track;
    MakeTracks(s, static_cast<int>(state.range(1)), centre, track);
    TVtElements vt(1);
    for (int i = 0; i <= 200; ++i) {
        TVtElement v;
        v.dChainage = i * 500 * s;
        v.dHeight = (100 + (i % 2 ? 2.5 : 0)) * s;
        v.dGrade = i % 2 ? -0.005 : 0.005;
        v.dLength = i < 200 ? 500 * s : 0;
        vt.push_back(v);
    }
    NoProgress progress;
    size_t nPoints = 0;
    for (auto _ : state) {
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        CAligmentsDatas::AddAligment();
        CAligmentsDatas::SetAligmentHz(1, centre);
        CAligmentsDatas::SetAligmentVt(1, vt);
        CAligmentsDatas::SetAligmentHz(2, track);
        CAligmentsDatas::SetAligmentSup(1, std::make_shared<clsSuperelevation>());
        if (!CAligmentsDatas::CreateVtFromVt(2, 1, 1, 0.5, progress, true, state.range(0) != 0, s))
            state.SkipWithError("generation failed");
        nPoints = CAligmentsDatas::GetAligmentVtSize(2) - 1;
    }
    state.counters["points"] = static_cast<double>(nPoints);
}

void BM_MetreJob(benchmark::State& state) { Run(state, 1.0); }
void BM_MillimetreJob(benchmark::State& state) { Run(state, 1000.0); }

}  // namespace

BENCHMARK(BM_MetreJob)->ArgsProduct({{0, 1}, {200, 2000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillimetreJob)->ArgsProduct({{0, 1}, {200, 2000}})->Unit(benchmark::kMillisecond);
KT_BENCH_MAIN()
