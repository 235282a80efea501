#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace Platform {

// The program's own version as "major.minor.revision".
std::string ProgramVersion();
int VersionMajor();
int VersionMinor();
int VersionRevision();

// The temporary folder, ending in the separator ("/tmp/"): $TMPDIR when it
// names an existing folder, else /tmp/.
std::string TempDir();
// Logon name of the user running the program; empty when there is none.
std::string CurrentUserName();
// Folder of the running executable (no trailing separator).
std::filesystem::path ProgramDir();

// Local date and time as the clock gives them.
struct LocalDateTime {
    int nYear = 1970;
    int nMonth = 1;  // 1..12
    int nDay = 1;    // 1..31
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
};
LocalDateTime LocalNow();
// Replaces the clock (tests); an empty function restores the system clock.
void SetLocalClock(std::function<LocalDateTime()> clock);

// "mm-dd-yyyy" and "hh:mm:ss" (24 hours) of the local clock, as the logs write them.
std::string LogDate();
std::string LogTime();
std::string LogDate(const LocalDateTime& t);
std::string LogTime(const LocalDateTime& t);

}  // namespace Platform
