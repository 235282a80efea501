/*
 * Reports errors to the user and keeps the editor's two logs. ShowCurrentError turns the exception
 * being handled into a record, ShowError picks a box by its number, and numbers it does not list
 * also go through WriteErrorLog to the error log. Trace lines gather in one buffer shared by the
 * whole program and reach the disk only when WriteTraceLog is called with mode 2.
 */
#include "editors/cant/Global.h"

#include "framework/core/API.h"
#include "framework/core/clsAppModel.h"
#include "platform/LineFile.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

namespace Ulmar::Global {

namespace {

// A function-local static is built at first use, so tracing does not depend on the order in which
// static objects are initialised.
std::string& Buffer() {
    static std::string sTraceBuffer;
    return sTraceBuffer;
}

void Append(const std::string& path, std::initializer_list<std::string> lines) {
    try {
        Platform::LineWriter w;
        if (!w.Open(path, Platform::LineWriter::OpenMode::Append, Platform::TextEncoding::Utf8)) return;
        for (const auto& l : lines) w.WriteLine(l);
        w.Close();
    } catch (...) {
        // A log that cannot be written never stops the editor.
    }
}

std::string Header() { return "==== " + Platform::LogDate() + "  " + Platform::LogTime() + " ===="; }

}  // namespace

std::string ErrorLogName() { return API::GetTempDir() + "KTRN_Ulmar.log"; }
std::string TraceLogName() { return API::GetTempDir() + "KTRN_UlmarLOG.log"; }

void WriteErrorLog(const ErrRecord& err) {
    // The log entry is attempted before the box opens, so it does not wait for the user.
    Append(ErrorLogName(), {Header(), "Error: " + err.sDescription + " in " + err.sSource});
    Platform::ShowMessage("Error :  " + err.sDescription + " in " + err.sSource, Platform::MsgIcon::None,
                          Platform::MsgButtons::OK);
}

void ShowError(const ErrRecord& err) {
    using Platform::MsgIcon;
    auto warn = [](const std::string& text) { Platform::ShowMessage(text, MsgIcon::Exclamation); };
    switch (err.lNumber) {
        case 10000:
            // The description names the box to fill in, when there is one.
            warn(AppModel().GetToken("E_NOTFILLALL") + (err.sDescription.empty() ? "" : "\r\n" + err.sDescription));
            break;
        case 10002:
            warn(AppModel().GetToken("E_NOTFINDXMLELM"));
            break;
        case 10003:
            warn(AppModel().GetToken("E_OPENLANDXML") + "\r\n" + err.sDescription);
            break;
        case kElmExist:
            warn(AppModel().GetToken("E_ELMEXIT"));
            break;
        case 10011:
            warn(AppModel().GetToken("E_NOTVALIDFILE"));
            break;
        default:
            Platform::ShowMessage("Unhandler Error in " + err.sSource + "\r\n" + err.sDescription, MsgIcon::Critical);
            WriteErrorLog(err);
            break;
    }
}

void ShowCurrentError(std::string_view sSource) {
    ErrRecord err = API::CurrentError();
    err.sSource = std::string(sSource);
    ShowError(err);
}

void WriteTraceLog(std::string_view sText, int nMode) {
    std::string& b = Buffer();
    // Modes 2 and 3 ignore sText, and a mode outside 1 to 3 does nothing.
    if (nMode == 1) {
        b += "\r\n";
        b += sText;
    } else if (nMode == 2) {
        // The buffer begins with a line end, so an empty line follows the header.
        std::string body = b;
        // The log is opened for appending, so earlier text stays. Writing twice without mode 3 in
        // between repeats the same lines.
        Append(TraceLogName(), {Header(), body});
    } else if (nMode == 3) {
        b.clear();
    }
}

// The caller gets a live reference, so later trace calls change what it sees.
const std::string& TraceBuffer() { return Buffer(); }

}  // namespace Ulmar::Global
