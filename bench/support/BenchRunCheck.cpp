// The benchmark main's own check (BenchRunCheck.cmake): a benchmark that
// stops with an error fails the program, sound ones leave it passing.
#include <benchmark/benchmark.h>

#include "bench/support/BenchRun.h"

namespace {

void BM_Sound(benchmark::State& state) {
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(++n);
}
BENCHMARK(BM_Sound)->Iterations(1);

// As a reader's benchmark does when its generated input is refused.
void BM_Refused(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("not read");
}
BENCHMARK(BM_Refused)->Iterations(1);

}  // namespace

KT_BENCH_MAIN()
