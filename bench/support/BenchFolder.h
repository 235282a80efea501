#pragma once
// A temporary folder for the large inputs a benchmark program generates,
// and its main, which removes the folder when the benchmarks are done and
// fails as BenchRun's does.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/BenchRun.h"

namespace BenchFolder {

inline std::filesystem::path Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("kt_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline int RunAndClean(int argc, char** argv) {
    const int nExit = BenchRun::Run(argc, argv);
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    return nExit;
}

}  // namespace BenchFolder
