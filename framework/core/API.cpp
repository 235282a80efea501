/*
 * Turns error records into message boxes and log entries, and wraps a few system calls. A catch
 * block calls ReportCurrentException, which makes an ErrRecord of the active exception and passes
 * it to ErrHandler. ErrHandler gives it either to the thread's innermost ErrorCollector or to
 * Report, which picks box, log or both by the error number. The last record that went to Report
 * and the number of such records stay in file-level variables, which LastReportedText and
 * ReportedCount read. Log entries go through AppendToLog, which opens and closes the file on each
 * call.
 */
#include "framework/core/API.h"

#include <exception>
#include <new>

#include "framework/core/clsAppModel.h"
#include "platform/FileSystem.h"
#include "platform/LineFile.h"
#include "platform/Process.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

namespace API {

namespace {

void Box(const std::string& text, Platform::MsgIcon icon) {
    Platform::ShowMessage(text, icon, Platform::MsgButtons::OK);
}

std::string TokenText(std::string_view token) { return AppModel().GetToken(token); }

void Report(const ErrRecord& err) {
    using Platform::MsgIcon;
    switch (err.lNumber) {
        case Err::kOwnMessage:
            Box(err.sDescription, MsgIcon::Critical);
            LogError(err);
            Trace("<< ErrHandler", 2);
            break;
        case Err::kNotFillAll:
            Box(TokenText("E_NOTFILLALL"), MsgIcon::Exclamation);
            break;
        case Err::kSameName:
            Box(TokenText("E_SAMENAME"), MsgIcon::Exclamation);
            break;
        case Err::kNotFindXmlElm:
            Box(TokenText("E_NOTFINDXMLELM"), MsgIcon::Exclamation);
            break;
        case Err::kOpenLandXml:
            Box(TokenText("E_OPENLANDXML") + "\r\n" + err.sDescription, MsgIcon::Exclamation);
            break;
        case Err::kNoValidFile:
            Box(TokenText("E_NOVALIDFILE"), MsgIcon::Exclamation);
            break;
        case Err::kNotAvailable:
            LogError(err);
            break;
        case Err::kFileSuper:
            Box(TokenText("E_FILE_SUPER"), MsgIcon::Exclamation);
            break;
        case Err::kFileSuperVer:
            Box(TokenText("E_FILE_SUPER_VER"), MsgIcon::Exclamation);
            break;
        // Numbers without a case of their own land here, such as 9 from Checked::At. They have no
        // token text, so the box shows source and description.
        default:
            Box("Unhandler Error in " + err.sSource + "\r\n" + err.sDescription, MsgIcon::Critical);
            LogError(err);
            Trace("<< ErrHandler", 2);
            break;
    }
}

// Appends lines to the log in one go; a log that cannot be opened or
// written is passed over, so that reporting goes on.
void AppendToLog(std::initializer_list<std::string> lines) {
    try {
        Platform::LineWriter w;
        if (!w.Open(LogFileName(), Platform::LineWriter::OpenMode::Append, Platform::TextEncoding::Cp1252)) return;
        for (const auto& line : lines) w.WriteLine(line);
        w.Close();
    } catch (...) {
    }
}

}  // namespace

namespace {
ErrRecord g_lastReported;
unsigned long g_nReported = 0;
// Innermost collector of this thread, null when none lives. Errors reported on another thread do
// not reach it.
thread_local ErrorCollector* g_collector = nullptr;
}  // namespace

// Puts the new collector in front of the current one; the destructor puts the outer one back.
// Collectors must therefore end in reverse order of creation and on the thread that made them, as
// local objects do.
ErrorCollector::ErrorCollector() : outer(g_collector) { g_collector = this; }
ErrorCollector::~ErrorCollector() { g_collector = outer; }
void ErrorCollector::Add(const ErrRecord& err) {
    // Only the call that finds nCount at 0 stores its record: after three errors, first holds the
    // earliest and nCount is 3.
    if (nCount++ == 0) first = err;
}

void ErrHandler(const ErrRecord& err) {
    // Reporting must never fail the caller: the error was already handled.
    try {
        // A collected error stops here and changes neither g_lastReported nor g_nReported, so a
        // caller that compares ReportedCount before and after a step does not see it.
        if (g_collector) {
            g_collector->Add(err);
            return;
        }
        // Stored before Report runs, so count and text are up to date even when showing the box
        // throws.
        g_lastReported = err;
        ++g_nReported;
        Report(err);
    } catch (...) {
    }
}

unsigned long ReportedCount() { return g_nReported; }

// The cases have to follow those in Report, or this text would differ from the box. For 10003 a
// blank takes the place of the box's line break.
std::string LastReportedText() {
    const ErrRecord& err = g_lastReported;
    try {
        switch (err.lNumber) {
            case Err::kNotFillAll:
                return TokenText("E_NOTFILLALL");
            case Err::kSameName:
                return TokenText("E_SAMENAME");
            case Err::kNotFindXmlElm:
                return TokenText("E_NOTFINDXMLELM");
            case Err::kOpenLandXml:
                return TokenText("E_OPENLANDXML") + " " + err.sDescription;
            case Err::kNoValidFile:
                return TokenText("E_NOVALIDFILE");
            case Err::kFileSuper:
                return TokenText("E_FILE_SUPER");
            case Err::kFileSuperVer:
                return TokenText("E_FILE_SUPER_VER");
            default:
                return err.sDescription;
        }
    } catch (...) {
        return err.sDescription;
    }
}

// Rethrows the active exception to sort it by type; with none active, the bare throw ends the
// process through std::terminate. ErrRecord is caught before its base std::exception, otherwise
// its number and source would be lost.
ErrRecord CurrentError() {
    try {
        throw;
    } catch (const ErrRecord& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return ErrRecord(7, "Out of memory");
    } catch (const std::exception& e) {
        return ErrRecord(51, std::string("Internal error: ") + e.what());
    } catch (...) {
        return ErrRecord(51, "Internal error");
    }
}

void ReportCurrentException(std::string_view sSource) {
    ErrRecord err = CurrentError();
    // Replaces any source the record already carried, so box and log name the procedure that
    // trapped the error.
    err.sSource = std::string(sSource);
    ErrHandler(err);
}

std::string LogFileName() { return GetTempDir() + "KTRN_Converters.log"; }

void LogError(const ErrRecord& err) {
    std::string second = "Error: " + std::to_string(err.lNumber) + " " + err.sDescription + " in " + err.sSource;
    AppendToLog({"==== " + Platform::LogDate() + "  " + Platform::LogTime() + " ====", second});
    Trace(second, 1);
}

void LogMsg(std::string_view sMsg) {
    std::string line = "Msg " + std::string(sMsg);
    AppendToLog({line});
    Trace(line, 1);
}

void Trace(std::string_view, int) {}

bool FileExists(const std::string& sPath) {
    if (sPath.empty()) return false;
    try {
        return Platform::FileExists(sPath);
    } catch (...) {
        return false;
    }
}

std::string CommandLineText(const std::filesystem::path& program, const std::vector<std::string>& args) {
    // Empty arguments are quoted too, so that they stay visible: program x with the arguments -o,
    // an empty one and my file gives x -o "" "my file". Quotes inside an argument are not escaped.
    auto quoted = [](const std::string& s) {
        return (s.empty() || s.find(' ') != std::string::npos) ? "\"" + s + "\"" : s;
    };
    std::string text = quoted(program.string());
    for (const auto& a : args) text += " " + quoted(a);
    return text;
}

bool ExecuteAndWait(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::filesystem::path path = program.is_absolute() ? program : Platform::ProgramDir() / program;
    Platform::ProcessResult r = Platform::StartAndWait(path, args);
    // A failed start is the one outcome that answers False. The program's exit code is not looked
    // at, so True does not mean that it succeeded.
    if (r.eOutcome == Platform::ProcessResult::Outcome::CouldNotStart) {
        LogMsg("Cannot start " + CommandLineText(path, args) + (r.sError.empty() ? "" : ": " + r.sError));
        return false;
    }
    return true;
}

std::string GetCurrentUserName() { return Platform::CurrentUserName(); }

std::string GetTempDir() { return Platform::TempDir(); }

}  // namespace API
