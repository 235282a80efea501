#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ErrNumbers.h"
#include "framework/core/ErrRecord.h"

// Error reporting, the converters' log, and thin wrappers over the system.
namespace API {

// The one error routine: shows the error by its number (message box and/or
// log entry) and returns; it never raises and never ends the process.
//   9999                  critical box with the description, logged
//   10000 10001 10002     exclamation box with the token's text, not logged
//   10011 20001 20002
//   10003                 exclamation box: E_OPENLANDXML text, CR LF, description
//   20000                 no box, logged
//   any other             critical box "Unhandler Error in " source CR LF description, logged
void ErrHandler(const ErrRecord& err);
// How many errors ErrHandler was given so far, and the text of the last one
// as its box says it (without the "Unhandler Error in" heading), so a caller
// can tell whether a step it called reported something and name the reason.
unsigned long ReportedCount();
std::string LastReportedText();

// While one lives, ErrHandler shows and logs nothing: it keeps the first
// error and counts them, so a loop that may fail at every step can report
// once when it is done. Collectors nest; the innermost collects.
class ErrorCollector {
public:
    ErrorCollector();
    ~ErrorCollector();
    ErrorCollector(const ErrorCollector&) = delete;
    ErrorCollector& operator=(const ErrorCollector&) = delete;
    unsigned long Count() const { return nCount; }
    const ErrRecord& First() const { return first; }
    void Add(const ErrRecord& err);

private:
    ErrorCollector* outer = nullptr;
    ErrRecord first;
    unsigned long nCount = 0;
};

// Sets the source of the exception being handled and hands it to ErrHandler.
// Call only inside a catch block. Exceptions that are not ErrRecords are
// reported under a run-time number (7 out of memory, 51 internal error).
void ReportCurrentException(std::string_view sSource);
// The exception being handled as an error record (inside a catch block only).
ErrRecord CurrentError();

// Appends an error entry to the log, no box:
//   "==== mm-dd-yyyy  hh:mm:ss ===="
//   "Error: <number> <description> in <source>"
// A log that cannot be written is passed over silently.
void LogError(const ErrRecord& err);
// Appends "Msg <text>" to the log.
void LogMsg(std::string_view sMsg);
// Full name of the log: the temporary folder followed by "KTRN_Converters.log".
std::string LogFileName();

// Trace hook (">> name" on entry, "<< name" on exit). Writes nothing.
void Trace(std::string_view sText, int nLevel = 1);

// True when the named file can be opened for reading; False for an empty
// name, a folder or any failure. Raises nothing.
bool FileExists(const std::string& sPath);

// Starts a program and waits for it without time-out. A relative program
// name is taken from the program's own folder; the arguments are handed over
// as they are (no shell, no search path). Answers False when the program
// could not be started (the start failure is logged with the command-line
// text); the caller shows its own message then.
bool ExecuteAndWait(const std::filesystem::path& program, const std::vector<std::string>& args);
// The command line as text, for the log: the program and each argument,
// blank-separated, an argument with a blank in double quotes.
std::string CommandLineText(const std::filesystem::path& program, const std::vector<std::string>& args);

// Logon name of the current user; empty when the system gives none.
std::string GetCurrentUserName();
// The temporary folder, ending in its separator; empty when there is none.
std::string GetTempDir();

}  // namespace API
