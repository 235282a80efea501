#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

struct ProcessResult {
    enum class Outcome {
        Started,        // ran and ended; nExitCode holds its exit code (0..255)
        CouldNotStart,  // not found, not executable, relative path...; sError says why
        Crashed         // ended by a signal; nSignal holds it
    };
    Outcome eOutcome = Outcome::CouldNotStart;
    int nExitCode = -1;
    int nSignal = 0;
    std::string sError;
};

// Starts the program at an absolute path with the given arguments (argv[1..];
// argv[0] is the program path) and waits for it without time-out. No shell,
// no search path: each argument arrives exactly as given. The child inherits
// the environment and the current folder.
ProcessResult StartAndWait(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace Platform
