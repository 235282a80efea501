/*
 * Answers questions about the process's surroundings: version, temporary folder, user, program
 * folder and local time. The time functions share one replaceable clock behind a mutex, and the
 * log formatters without an argument read it through LocalNow(), so a clock set by a test also
 * shows in the log text.
 */
#include "platform/SystemValues.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>

#include "platform/Version.h"

namespace Platform {

std::string ProgramVersion() { return kVersionText; }
int VersionMajor() { return kVersionMajor; }
int VersionMinor() { return kVersionMinor; }
int VersionRevision() { return kVersionRevision; }

std::string TempDir() {
    std::string dir;
    // An empty TMPDIR counts as unset. stat() follows links, so a link to a folder is accepted.
    if (const char* env = std::getenv("TMPDIR"); env && *env) {
        struct stat st {};
        if (::stat(env, &st) == 0 && S_ISDIR(st.st_mode)) dir = env;
    }
    if (dir.empty()) dir = "/tmp";
    // dir cannot be empty here, so back() is valid. "/var/tmp" becomes "/var/tmp/", while "/tmp/"
    // stays as it is.
    if (dir.back() != '/') dir += '/';
    return dir;
}

std::string CurrentUserName() {
    // The account of the process first: $USER can be missing or stale in
    // services and containers.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when it has no size to suggest; 16384 bytes are used then.
    std::string buf(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    struct passwd pw {};
    struct passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested. pw_name points
    // into buf and is copied into the result before buf goes away.
    if (::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    if (const char* env = std::getenv("USER"); env) return env;
    if (const char* env = std::getenv("LOGNAME"); env) return env;
    return {};
}

std::filesystem::path ProgramDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Without a readable link the current folder stands in; should that fail too, the path is
    // empty.
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

namespace {
std::mutex clockMutex;
std::function<LocalDateTime()> testClock;

LocalDateTime SystemNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string TwoDigits(int n) {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", n);
    return s;
}
}  // namespace

LocalDateTime LocalNow() {
    std::function<LocalDateTime()> clock;
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        // The function is copied under the lock and called after it is released, so a clock may
        // itself call SetLocalClock() without a deadlock.
        clock = testClock;
    }
    return clock ? clock() : SystemNow();
}

void SetLocalClock(std::function<LocalDateTime()> clock) {
    std::lock_guard<std::mutex> lock(clockMutex);
    testClock = std::move(clock);
}

std::string LogDate(const LocalDateTime& t) {
    char s[32];
    std::snprintf(s, sizeof s, "%02d-%02d-%04d", t.nMonth, t.nDay, t.nYear);
    return s;
}

std::string LogTime(const LocalDateTime& t) {
    return TwoDigits(t.nHour) + ":" + TwoDigits(t.nMinute) + ":" + TwoDigits(t.nSecond);
}

std::string LogDate() { return LogDate(LocalNow()); }
// Each call reads the clock anew. For a date and time of the same instant, take LocalNow() once
// and pass it to both overloads.
std::string LogTime() { return LogTime(LocalNow()); }

}  // namespace Platform
