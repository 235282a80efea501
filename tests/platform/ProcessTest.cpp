/*
 * Starts real programs, mostly /bin/sh with a short script, and checks what comes back: an exit
 * code, the signal that ended the child, or the reason it could not start. The scripts make the
 * child report on itself, by its exit code, by a signal it sends to itself, or by a file it
 * writes.
 */
#include "platform/Process.h"

#include <pthread.h>
#include <sys/stat.h>

#include <csignal>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace Platform;
using Outcome = ProcessResult::Outcome;

TEST(StartAndWait, ExitCodesAndCrashes) {
    // A child ended by a signal has no exit code, so code is -1 there; signal is 0 after a normal
    // exit.
    struct Case {
        std::string script;
        Outcome outcome;
        int code;
        int signal;
    } cases[] = {
        {"exit 0", Outcome::Started, 0, 0},         {"exit 3", Outcome::Started, 3, 0},
        {"exit 199", Outcome::Started, 199, 0},     {"kill -SEGV $$", Outcome::Crashed, -1, 11},
        {"kill -KILL $$", Outcome::Crashed, -1, 9},
    };
    for (const auto& c : cases) {
        ProcessResult r = StartAndWait("/bin/sh", {"-c", c.script});
        EXPECT_EQ(r.eOutcome, c.outcome) << c.script;
        EXPECT_EQ(r.nExitCode, c.code) << c.script;
        EXPECT_EQ(r.nSignal, c.signal) << c.script;
    }
}

TEST(StartAndWait, PathWithBlanksAndArgumentsArriveIntact) {
    ScratchFolder dir;
    const auto folder = dir / "program files (x86)";
    std::filesystem::create_directory(folder);
    const auto program = folder / "my shell";
    std::filesystem::copy_file("/bin/sh", program);
    const auto out = dir / "args out";
    // The started shell writes each argument it got, NUL-terminated.
    const std::vector<std::string> tricky = {
        "say \"hi\" there", "two  blanks", "", "'single'", "$HOME", "*", "a\\b", ";ls|cat&", "\u00E9t\u00E9", " lead",
    };
    // After -c and the script, sh takes the next argument as $0, here the output file, and the
    // rest as "$@". NUL ends each one because it cannot occur inside an argument.
    std::vector<std::string> args = {"-c", "printf '%s\\0' \"$@\" > \"$0\"", out.string()};
    args.insert(args.end(), tricky.begin(), tricky.end());
    ProcessResult r = StartAndWait(program, args);
    ASSERT_EQ(r.eOutcome, Outcome::Started) << r.sError;
    EXPECT_EQ(r.nExitCode, 0);
    std::string expected;
    // An empty argument must still arrive, as a lone NUL.
    for (const auto& a : tricky) expected += a + '\0';
    EXPECT_EQ(ReadBytes(out), expected);
}

TEST(StartAndWait, ChildStartsWithDefaultSignals) {
    // A program that ignores SIGPIPE or blocks SIGTERM must not pass that on.
    struct sigaction ignore {};
    // Ignored signals and the mask of blocked ones both survive exec, so the starter has to reset
    // them for the child.
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved {};
    ::sigaction(SIGTERM, &ignore, &saved);
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &block, &old);
    // If the signal were still ignored or blocked, the shell would live on to "exit 0" and the
    // outcome would be Started.
    ProcessResult term = StartAndWait("/bin/sh", {"-c", "kill -TERM $$; exit 0"});
    ProcessResult usr1 = StartAndWait("/bin/sh", {"-c", "kill -USR1 $$; exit 0"});
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ::sigaction(SIGTERM, &saved, nullptr);
    EXPECT_EQ(term.eOutcome, Outcome::Crashed);
    EXPECT_EQ(term.nSignal, SIGTERM);
    EXPECT_EQ(usr1.eOutcome, Outcome::Crashed);
    EXPECT_EQ(usr1.nSignal, SIGUSR1);
}

TEST(StartAndWait, ReportsWhatCannotStart) {
    ScratchFolder dir;
    WriteBytes(dir / "not executable", "#!/bin/sh\nexit 0\n");
    ::chmod((dir / "not executable").c_str(), 0644);
    // Executable by its mode but with no valid program header, so the failure comes from exec
    // itself. The literal is split because "E" would be read as part of the hex escape.
    WriteBytes(dir / "garbage",
               "\x7F"
               "ELF but not really");
    ::chmod((dir / "garbage").c_str(), 0755);
    const std::filesystem::path cases[] = {
        dir / "missing program",
        "sh",  // relative: no search path
        "bin/sh",
        dir.path,  // a folder
        dir / "not executable",
        dir / "garbage",
    };
    for (const auto& p : cases) {
        ProcessResult r = StartAndWait(p, {});
        EXPECT_EQ(r.eOutcome, Outcome::CouldNotStart) << p;
        EXPECT_FALSE(r.sError.empty()) << p;
    }
}
