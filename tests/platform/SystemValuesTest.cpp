/*
 * Checks the version, the temp folder, the account name, the program folder and the log's date and
 * time texts against values got by another route. The temp folder test changes the TMPDIR variable
 * and the log test replaces the local clock. Both are shared by the whole process, so each test
 * puts its own back before it ends.
 */
#include "platform/SystemValues.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Version.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

TEST(SystemValues, VersionMatchesTheBuild) {
    EXPECT_EQ(ProgramVersion(), std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                                    std::to_string(kVersionRevision));
    EXPECT_EQ(ProgramVersion(), std::to_string(VersionMajor()) + "." + std::to_string(VersionMinor()) + "." +
                                    std::to_string(VersionRevision()));
}

TEST(SystemValues, TempDirEndsInTheSeparatorAndFollowsTmpdir) {
    const char* saved = std::getenv("TMPDIR");
    // Copied because a later setenv may make the pointer from getenv invalid.
    std::string savedValue = saved ? saved : "";
    ScratchFolder dir;
    struct Case {
        std::string tmpdir;
        std::string expected;
    } cases[] = {
        {dir.path.string(), dir.path.string() + "/"},
        {dir.path.string() + "/", dir.path.string() + "/"},
        {(dir / "missing").string(), "/tmp/"},  // a stale setting is not used
        {"", "/tmp/"},
    };
    for (const auto& c : cases) {
        ::setenv("TMPDIR", c.tmpdir.c_str(), 1);
        EXPECT_EQ(TempDir(), c.expected) << c.tmpdir;
    }
    if (saved)
        ::setenv("TMPDIR", savedValue.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

TEST(SystemValues, UserNameIsTheProcessAccount) {
    // The effective user id decides, not a variable such as USER. getpwuid gives null for an id
    // without an account, so the test stops before reading it.
    struct passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(CurrentUserName(), pw->pw_name);
}

TEST(SystemValues, ProgramDirIsTheFolderOfTheExecutable) {
    EXPECT_EQ(std::filesystem::weakly_canonical(ProgramDir()), std::filesystem::weakly_canonical(KT_BIN_DIR));
}

TEST(SystemValues, LogDateAndTimeFormats) {
    struct Case {
        LocalDateTime t;
        const char* date;
        const char* time;
    } cases[] = {
        {{2026, 1, 5, 7, 3, 9}, "01-05-2026", "07:03:09"},
        {{1999, 12, 31, 23, 59, 59}, "12-31-1999", "23:59:59"},
        {{2000, 2, 29, 0, 0, 0}, "02-29-2000", "00:00:00"},
    };
    for (const auto& c : cases) {
        // The clock refers to c, which lives only for this round, so it must be replaced before
        // anything asks for the time later.
        SetLocalClock([&] { return c.t; });
        EXPECT_EQ(LogDate(), c.date);
        EXPECT_EQ(LogTime(), c.time);
    }
    // An empty function brings back the real clock, as the year check below shows.
    SetLocalClock({});
    LocalDateTime now = LocalNow();
    EXPECT_GE(now.nYear, 2024);
    EXPECT_EQ(LogDate().size(), 10u);
    EXPECT_EQ(LogTime().size(), 8u);
}
