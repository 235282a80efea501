// Cavik's REB readers on large files (Release: build/release/bin/kt_cavik_bench).
//   plan, one axis:  100,000 plan records read whole (no dialog)
//   plan, two axes:  100,000 plan records in two axes of 50,000; the axis
//                    search lists both in one pass, axis 2 is chosen and read
//   gradient:        100,000 gradient records with a parabola at every other point
#include <benchmark/benchmark.h>

#include "bench/support/BenchFolder.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "importers/cavik/Entry.h"
#include "importers/cavik/EntryCavik.h"

namespace {

namespace fs = std::filesystem;

using BenchFolder::Folder;

// Pads with blanks on the left: 42 in a width of 5 gives three blanks and the digits. A number
// wider than the field is written whole and would shift the fields after it, so callers must keep
// values within the width.
std::string Field(long long v, int width) {
    std::string s = std::to_string(v);
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
}

// Integer-coded plan records along a straight line eastwards.
std::string PlanFile(int nRecords, int nAxes) {
    // The name carries the number of axes but not of records, and an existing file is used as it
    // is. Calls with the same nAxes must therefore ask for the same nRecords.
    const fs::path p = Folder() / ("plan_" + std::to_string(nAxes) + ".040");
    if (!fs::exists(p)) {
        std::ofstream f(p, std::ios::binary);
        const int perAxis = nRecords / nAxes;
        for (int a = 1; a <= nAxes; ++a) {
            for (int i = 0; i < perAxis; ++i) {
                // Stations start again at 0 for each axis. The largest, 99,999 * 10,000 =
                // 999,990,000, has nine digits and fits the field of ten.
                const long long st = i * 10000LL;
                const bool transition = i % 4 == 1;
                // Records go in fours: i % 4 == 1 is a transition with 0 in the 12-wide field and
                // 100000 in the 9-wide one, i % 4 == 2 has 5000000 and 0, and the other two have 0
                // in both. The first record of an axis has length 0.
                f << "040" << Field(a, 2) << Field(st, 10) << Field(i ? 10000 : 0, 8)
                  << Field(transition ? 0 : (i % 4 == 2 ? 5000000 : 0), 12) << Field(transition ? 100000 : 0, 9)
                  << Field(1000000000, 12) << Field(1000000 + st, 12) << 2000000 << "\r\n";
            }
        }
    }
    return p.string();
}

std::string GradientFile(int nRecords) {
    const fs::path p = Folder() / "gradient.021";
    if (!fs::exists(p)) {
        std::ofstream f(p, std::ios::binary);
        for (int i = 0; i < nRecords; ++i) {
            // The last station is 99,999 * 20,000 = 1,999,980,000, which fills the ten-wide field
            // completely. More records would break the layout.
            const long long st = i * 20000LL;
            const long long h = 100000 + (i % 2) * 200;  // grades of +-1 %
            f << "021" << Field(1, 2) << Field(st, 10) << Field(h, 9) << Field(i % 2 ? 100000 : 0, 9) << " 0\r\n";
        }
    }
    return p.string();
}

// Stands in for the dialog, so that the import of a file with two axes runs without a user.
class ChooseSecond : public Cavik::ICentreLineChooser {
public:
    std::optional<std::string> ChooseCentreLine(const Cavik::Entry::TAxisList& list, const std::string&,
                                                IfrmWizard*) override {
        // Reads index 2 without a check, so this chooser fits only files in which the search lists
        // a second axis.
        return list.Entries[2].sName;
    }
};

void BM_PlanOneAxis(benchmark::State& state) {
    const std::string path = PlanFile(100000, 1);
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        // One element per record plus the blank one at index 0 makes 100,001.
        if (!Cavik::Entry::ImportHzAligment(hz, staEq, sName, path, 1) || hz.size() != 100001)
            state.SkipWithError("plan not read");
        benchmark::DoNotOptimize(hz.data());
    }
}
BENCHMARK(BM_PlanOneAxis)->Unit(benchmark::kMillisecond);

void BM_PlanSecondOfTwoAxes(benchmark::State& state) {
    const std::string path = PlanFile(100000, 2);
    // The chooser is handed over by unique_ptr and must be in place before the first import, which
    // finds two axes and has to pick one.
    Cavik::EntryCavik::SetCentreLineChooser(std::make_unique<ChooseSecond>());
    for (auto _ : state) {
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        // Each axis has 50,000 records, so 50,001 elements show that one axis alone was read.
        if (!Cavik::Entry::ImportHzAligment(hz, staEq, sName, path, 1) || hz.size() != 50001)
            state.SkipWithError("axis 2 not read");
        benchmark::DoNotOptimize(hz.data());
    }
    // The chooser is held outside this function, so it is taken out again to keep it from
    // answering in later benchmarks.
    Cavik::EntryCavik::SetCentreLineChooser(nullptr);
}
BENCHMARK(BM_PlanSecondOfTwoAxes)->Unit(benchmark::kMillisecond);

void BM_AxisSearch(benchmark::State& state) {
    const std::string path = PlanFile(100000, 2);
    for (auto _ : state) {
        // The search reads through the file, so every pass opens it anew to start at the first
        // line. Opening is thus part of the time.
        Platform::LineReader file(path);
        Cavik::Entry::TAxisList list;
        if (Cavik::Entry::SearchAllAligmentInFile(file, "040", list) != 2) state.SkipWithError("two axes expected");
    }
}
BENCHMARK(BM_AxisSearch)->Unit(benchmark::kMillisecond);

void BM_Gradient(benchmark::State& state) {
    const std::string path = GradientFile(100000);
    for (auto _ : state) {
        TVtElements vt;
        // Only the success of the import is checked here, not the number of elements.
        if (!Cavik::Entry::ImportVtAligment(vt, path, 1)) state.SkipWithError("gradient not read");
        benchmark::DoNotOptimize(vt.data());
    }
}
BENCHMARK(BM_Gradient)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchFolder::RunAndClean(argc, argv); }
