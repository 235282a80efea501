#pragma once
// The main of every benchmark program. A benchmark that stops with
// SkipWithError (its generated input refused, a step that failed) has
// measured nothing: the program lists it at the end and exits with 1, so a
// refused input never passes for a timing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace BenchRun {

// Hands every report to the reporter the flags chose and keeps the names of
// the benchmarks that failed.
class FailureReporter : public benchmark::BenchmarkReporter {
public:
    explicit FailureReporter(benchmark::BenchmarkReporter* inner) : m_inner(inner) {}

    bool ReportContext(const Context& context) override { return m_inner->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) m_failed.push_back(run.benchmark_name() + ": " + run.error_message);
        m_inner->ReportRuns(runs);
    }
    void Finalize() override { m_inner->Finalize(); }

    const std::vector<std::string>& Failed() const { return m_failed; }

private:
    benchmark::BenchmarkReporter* m_inner;
    std::vector<std::string> m_failed;
};

// Runs the benchmarks the arguments select: 0 when every one of them ran,
// 1 when one failed (each named on stderr) or an argument is unknown.
inline int Run(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureReporter reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const std::string& s : reporter.Failed()) std::fprintf(stderr, "FAILED %s\n", s.c_str());
    return reporter.Failed().empty() ? 0 : 1;
}

}  // namespace BenchRun

#define KT_BENCH_MAIN() \
    int main(int argc, char** argv) { return BenchRun::Run(argc, argv); }
