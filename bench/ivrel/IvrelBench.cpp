// Ivrel's listing readers on large listings (Release: build/release/bin/kt_ivrel_bench).
//   horizontal: 100,000 element rows (straights, clothoids and arcs), version 2
//   vertical:   100,000 vertex rows, a parabola parameter on every other row
#include <benchmark/benchmark.h>

#include "bench/support/BenchFolder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <fstream>
#include <string>

#include "importers/ivrel/Entry.h"

namespace {

namespace fs = std::filesystem;

using BenchFolder::Folder;

// Times the two Ivrel readers on listings that the code writes into the folder given by
// BenchFolder. Each listing function writes its file only when it does not exist yet and returns
// the path, and it is called ahead of the timed loop. Besides the importer's own result, each
// benchmark checks the number of elements read, so a partly read listing counts as a failure.
// Since an existing file is reused whatever nRows says, a folder must serve one row count only.
std::string PlanListing(int nRows) {
    const fs::path p = Folder() / "planta.txt";
    if (!fs::exists(p)) {
        std::ofstream f(p, std::ios::binary);
        f << "Listado de alineaciones\r\nP.K.\tX\tY\tZ\tAcimut\tLongitud\tTipo\tRadio\tParametro\r\n";
        f << std::fixed << std::setprecision(3);
        for (int i = 0; i < nRows; ++i) {
            const long st = i * 20L;
            char station[32];
            // Splits metres into kilometres and a remainder padded to three digits: row 123 has st
            // = 2460 and prints 2+460.000, row 1 prints 0+020.000.
            std::snprintf(station, sizeof station, "%ld+%03ld.000", st / 1000, st % 1000);
            f << station << "\t" << 1000.0 + st << "\t2000.000\t0.000\t" << 100.0 + (i % 3) * 0.02 << "\t20.000\t";
            // The number of columns depends on the type: a straight ends after its name, a
            // clothoid adds radius and parameter, an arc adds the radius only.
            switch (i % 3) {
                case 0:
                    f << "Recta\r\n";
                    break;
                case 1:
                    f << "Clotoide\t500.000\t100.000\r\n";
                    break;
                default:
                    f << "Curva\t500.000\r\n";
                    break;
            }
        }
    }
    return p.string();
}

std::string ProfileListing(int nRows) {
    const fs::path p = Folder() / "alzado.txt";
    if (!fs::exists(p)) {
        std::ofstream f(p, std::ios::binary);
        f << "Listado de rasante\r\nP.K.\tCota terreno\tCota\tDiferencia\tPendiente (%)\tKv\r\n";
        f << std::fixed << std::setprecision(3);
        for (int i = 0; i < nRows; ++i) {
            // The station is an integer, so the fixed three-decimal format does not touch it.
            // Heights swing between 100.0 and 100.1 over 10 m, which agrees with the grade of +1
            // or -1 % leaving each vertex.
            f << i * 10 << "\t0.000\t" << 100.0 + (i % 2) * 0.1 << "\t0.000\t" << (i % 2 ? -1.0 : 1.0);
            // Only the high vertices, on odd rows, get a parameter; even rows end after the grade.
            if (i % 2) f << "\t-1000.000";
            f << "\r\n";
        }
    }
    return p.string();
}

void BM_Horizontal(benchmark::State& state) {
    const std::string path = PlanListing(100000);
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        // The expected size is 100,000 rows plus one extra slot. SkipWithError marks the run as
        // failed but does not leave the loop, so the line below still runs.
        if (!Ivrel::Entry::ImportHzAligment(hz, staEq, sName, path, 2) || hz.size() != 100001)
            state.SkipWithError("listing not read");
        benchmark::DoNotOptimize(hz.data());
    }
}
BENCHMARK(BM_Horizontal)->Unit(benchmark::kMillisecond);

void BM_Vertical(benchmark::State& state) {
    const std::string path = ProfileListing(100000);
    for (auto _ : state) {
        TVtElements vt;
        if (!Ivrel::Entry::ImportVtAligment(vt, path, 1) || vt.size() != 100001)
            state.SkipWithError("listing not read");
        benchmark::DoNotOptimize(vt.data());
    }
}
BENCHMARK(BM_Vertical)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchFolder::RunAndClean(argc, argv); }
