// Coplanar double track: the right track's profile made from the centre line's
// every 0.5 m over 20 km, corrected against the left track across the tracks.
// The three parallel straight plans are cut into 100 or 10,000 elements; the time
// should not depend on that count.
// Run: build/<release>/bin/kt_coplanar_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/support/BenchRun.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/PageFakes.h"
#include "framework/core/clsAppModel.h"
#include "framework/crosssection/TrackProfile.h"
#include "framework/crosssection/clsSuperelevation.h"

namespace {

const double kLength = 20000;

// Straight north-east, dOffset to the right of the centre line, cut into n
// pieces. (Not along an axis: the start index splits by x and y in turn.)
THzElements NorthEast(double dOffset, int n) {
    THzElements hz(1);
    const double d = kLength / n;
    const double c = std::sqrt(0.5);
    for (int i = 0; i < n; ++i) {
        THzElement e;
        e.dStartChainage = i * d;
        e.dStartX = (i * d + dOffset) * c;
        e.dStartY = (i * d - dOffset) * c;
        e.dStartAzimuth = std::atan(1.0);
        e.dLength = d;
        hz.push_back(e);
    }
    return hz;
}

std::shared_ptr<clsSuperelevation> Cant() {
    const auto path = std::filesystem::temp_directory_path() / "kt_coplanar_bench_cant.xml";
    {
        std::ofstream f(path, std::ios::binary);
        f << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--Application Ulmar version='1.3.0'-->\r\n"
             "<Cant name=\"Cant\" gauge=\"1.435000\" superelevationBase=\"1.500000\" rotationPoint=\"center\" "
             "coPlane=\"true\" stationType=\"centreline\" widthExcessType=\"highestRail\" version=\"1.3.0\">\r\n"
             "<CantStation station=\"0.000000\" appliedCant=\"100.000000\" rotationPoint=\"leftRail\" "
             "cantInterpolation=\"linear\" widthExcess=\"0.000000\"/>\r\n"
             "</Cant>\r\n";
    }
    auto sup = std::make_shared<clsSuperelevation>();
    const bool bOk = sup->Import(path.string(), 3);
    std::filesystem::remove(path);
    return bOk && sup->IsCoplaneTrack() ? sup : nullptr;
}

void BM_CoplanarJob(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FakeWizardWindow wizard;
    wizard.files.nVtDef = 1;  // heights measured across to the other track
    ResetAppModel().SetWizard(&wizard);
    const std::shared_ptr<clsSuperelevation> sup = Cant();
    if (!sup) {
        state.SkipWithError("cant table not read");
        return;
    }
    TVtElements vt(2);
    vt[1].dHeight = 100;
    vt[1].dGrade = 0.01;
    vt[1].dLength = kLength;
    FakeProgress progress;
    size_t nPoints = 0;
    for (auto _ : state) {
        CAligmentsDatas::InitAligments();
        for (int i = 1; i <= 3; ++i) CAligmentsDatas::AddAligment();
        CAligmentsDatas::SetAligmentHz(1, NorthEast(0, n));
        CAligmentsDatas::SetAligmentHz(2, NorthEast(-2, n));
        CAligmentsDatas::SetAligmentHz(3, NorthEast(2, n));
        CAligmentsDatas::SetAligmentVt(1, vt);
        CAligmentsDatas::SetAligmentSup(1, sup);
        if (!CAligmentsDatas::CreateVtFromVt(3, 1, 1, 0.5, progress, true, false))
            state.SkipWithError("generation failed");
        nPoints = CAligmentsDatas::GetAligmentVtSize(3) - 1;
    }
    state.counters["points"] = static_cast<double>(nPoints);
    AppModel().SetWizard(nullptr);
}

}  // namespace

BENCHMARK(BM_CoplanarJob)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
KT_BENCH_MAIN()
