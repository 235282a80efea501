/*
 * Runs one program to its end through posix_spawn and waitpid. The result starts as CouldNotStart
 * and changes only once waitpid has delivered the child's status, so an early return leaves its
 * reason in sError. The calling thread blocks while the child runs.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace Platform {

ProcessResult StartAndWait(const std::filesystem::path& program, const std::vector<std::string>& args) {
    ProcessResult result;
    if (!program.is_absolute()) {
        result.sError = "Not an absolute program path: " + program.string();
        return result;
    }
    std::string path = program.string();
    std::vector<char*> argv;
    argv.reserve(args.size() + 2);
    argv.push_back(path.data());
    // posix_spawn wants writable char pointers, hence the copy. It has its full size before
    // pointers into it are taken; growing it later would leave argv dangling.
    std::vector<std::string> copies(args);
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child starts with default signal handling and nothing blocked,
    // whatever this process (a Qt program) set up for itself.
    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attr, &all);
    ::posix_spawnattr_setsigmask(&attr, &none);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    pid_t pid = 0;
    // posix_spawn, not posix_spawnp: the path is taken as given, never searched.
    int rc = ::posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    // The spawn call returns the error number itself, so errno is not used.
    if (rc != 0) {
        result.sError = "Cannot start " + path + ": " + std::strerror(rc);
        return result;
    }
    int status = 0;
    // A signal can interrupt the wait (EINTR) while the child still runs, so waiting starts again.
    for (;;) {
        pid_t w = ::waitpid(pid, &status, 0);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) {
            result.sError = std::string("Lost the started program: ") + std::strerror(errno);
            return result;
        }
    }
    if (WIFEXITED(status)) {
        result.eOutcome = ProcessResult::Outcome::Started;
        result.nExitCode = WEXITSTATUS(status);
    } else {
        result.eOutcome = ProcessResult::Outcome::Crashed;
        result.nSignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return result;
}

}  // namespace Platform
