/*
 * Starts a converter: Main resets the application model, stores the converter's values, reads the
 * command line, loads the language file and runs the wizard, whose answer becomes the exit code.
 * CommandLineText first joins the arguments into one text, which ReadLineCommand splits again to
 * fill the model or write the registration file. The values live in one process-wide object behind
 * Values(), so SetConverterDefaults has to run before they are read. Failures are thrown and end
 * up reported in ReadLineCommand or Main.
 */
#include "framework/core/Intro.h"

#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "platform/LineFile.h"
#include "platform/SystemValues.h"
#include "platform/Ui.h"

namespace Intro {

namespace {

TConverterValues& Values() {
    static TConverterValues values;
    return values;
}

// Has to list the same words that ReadLineCommand compares with: an option missing here would be
// wrapped in quotes by CommandLineText and no longer recognised. Case matters.
bool IsOption(const std::string& s) { return s == "-o" || s == "-n" || s == "-reg" || s == "-OstrLandXml"; }

bool EndsWithQuote(const std::string& s) { return !s.empty() && s.back() == '"'; }

[[noreturn]] void NoValue() { Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range"); }

// Splits at every single blank: two blanks in a row give an empty token.
std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> tokens;
    // Without this, an empty text would give one empty token instead of none.
    if (text.empty()) return tokens;
    std::size_t start = 0;
    for (;;) {
        std::size_t blank = text.find(' ', start);
        // ReadOutputPath needs the empty tokens, because it puts one blank back between tokens: a
        // path part with two blanks between a and b becomes a, an empty token and b, and is joined
        // again with both blanks.
        tokens.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    return tokens;
}

// The -o value starting at tokens[i + 1]: the path in double quotes, split
// into tokens wherever it held blanks. i moves onto the last token used.
std::string ReadOutputPath(const std::vector<std::string>& tokens, std::size_t& i) {
    if (i + 1 >= tokens.size()) NoValue();
    if (EndsWithQuote(tokens[i + 1])) {
        ++i;
        return ST::GetStringBetween(tokens[i], "\"", "\"", 1);
    }
    std::string joined;
    // For -o "C:\my dir\a.xml" the tokens are -o, "C:\my and dir\a.xml", so i moves from 0 to 2
    // and the caller's loop goes on after the path.
    for (std::size_t j = i + 1;; ++j) {
        if (j >= tokens.size()) NoValue();  // the closing quote never came
        joined += tokens[j];
        if (EndsWithQuote(tokens[j])) {
            i = j;
            break;
        }
        joined += ' ';
    }
    return ST::GetStringBetween(joined, "\"", "\"", 1);
}

}  // namespace

void SetConverterDefaults(const TConverterValues& values) { Values() = values; }

const TConverterValues& ConverterValues() { return Values(); }

int16_t FormatsSupport() { return Values().nFormatsSupport; }

// Puts back the quotes the shell removed, since ReadOutputPath searches for a closing one: -o and
// C:\my dir\a.xml become -o "C:\my dir\a.xml". An empty argument becomes a pair of quotes.
std::string CommandLineText(const std::vector<std::string>& args) {
    std::string text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ' ';
        const std::string& a = args[i];
        if (IsOption(a) || a.find('"') != std::string::npos)
            text += a;
        else
            text += "\"" + a + "\"";
    }
    return text;
}

std::string FormatWords(int16_t nFormats) {
    static const char* const kWords[] = {"Road", "Tunnel", "Rail", "PLA", "DTM"};
    std::string out;
    for (int bit = 0; bit < 5; ++bit) {
        // For 18, which is 2 + 16, the result is Tunnel,DTM. Bits above 16 are ignored, and 0
        // gives an empty text.
        if (!(nFormats & (1 << bit))) continue;
        if (!out.empty()) out += ',';
        out += kWords[bit];
    }
    return out;
}

void WriteRegistrationFile(const std::string& sPath, const TConverterValues& values, int16_t nFormats) {
    Platform::CommittedFile file(sPath, Platform::TextEncoding::Cp1252);
    // The error's text names the folder or file and the reason.
    if (!file.IsOpen()) Err::Raise(Err::kPathFileAccess, "Path/File access error: " + file.ErrorText());
    file.WriteLine("[Info]");
    file.WriteLine("Name=" + values.sName);
    file.WriteLine("Description=" + values.sDescription);
    file.WriteLine("Format=" + FormatWords(nFormats));
    // The four writes are not checked one by one; success is taken from Commit.
    if (!file.Commit()) Err::Raise(Err::kPathFileAccess, "Path/File access error: " + file.ErrorText());
}

std::string DefaultOutputName() {
    return "out_v" + std::to_string(Platform::VersionMajor()) + "." + std::to_string(Platform::VersionMinor()) + "." +
           std::to_string(Platform::VersionRevision()) + ".xml";
}

// False has three causes: the dialog gave no path, the registration file was written, or an error
// was reported here. Options read before an error stay set in the model, and unknown tokens are
// skipped without a message.
bool ReadLineCommand(const std::string& sCommandLine) {
    try {
        bool bRegistration = false;
        clsAppModel& model = AppModel();
        const std::vector<std::string> tokens = SplitAtBlanks(sCommandLine);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            if (t == "-reg") {
                // Only noted for now, because the path to write to may still follow, as in -reg -o
                // "r.txt".
                bRegistration = true;
            } else if (t == "-o") {
                model.SetXmlFileToExport(ReadOutputPath(tokens, i));
            } else if (t == "-n") {
                if (i + 1 >= tokens.size()) NoValue();
                ++i;
                model.ConversionInfo().sJobName = ST::GetStringBetween(tokens[i], "\"", "\"", 1);
            } else if (t == "-OstrLandXml") {
                model.SetIsOstrXML(true);
            }
        }

        // A -reg run without -o gets here too; its registration file then goes to the path picked
        // in the dialog.
        if (model.XmlFileToExport().empty()) {
            Platform::FileDialogRequest request;
            request.eKind = Platform::FileDialogRequest::Kind::Save;
            request.sFilter = "File xml (*.XML)|*.XML|";
            request.sFileName = DefaultOutputName();
            Platform::FileDialogAnswer answer = Platform::FileDialogs().Show(request);
            if (answer.sPath.empty()) return false;
            model.SetXmlFileToExport(answer.sPath);
            model.SetOutputFromDialog(true);
        }

        if (bRegistration) {
            WriteRegistrationFile(model.XmlFileToExport(), Values(), FormatsSupport());
            return false;
        }
        return true;
    } catch (...) {
        API::ReportCurrentException("ReadLineCommand");
        return false;
    }
}

int Main(const std::vector<std::string>& args, const TProgram& program) {
    try {
        ResetAppModel();
        // Has to come before ReadLineCommand, which writes these values on -reg.
        SetConverterDefaults(program.values);
        if (Platform::ProgramName().empty()) Platform::SetProgramName(program.values.sName);

        // Runs ahead of the language file, so a -reg run ends without needing one.
        if (!ReadLineCommand(CommandLineText(args))) return kExitFailed;

        if (!AppModel().TokenFile().ReadFile(program.sLanguageFile)) {
            Platform::ShowMessage("Cannot find 'KestrunV2.lng'. Please, reinstall this application.",
                                  Platform::MsgIcon::Critical);
            return kExitFailed;
        }
        // Calling an empty std::function would throw std::bad_function_call, so a missing runner
        // ends here with the failure code.
        if (!program.runWizard) return kExitFailed;
        return program.runWizard();
    } catch (...) {
        // Last resort: an error nobody trapped is reported, never a crash.
        ErrRecord err = API::CurrentError();
        // Keeps a source set deeper down, whereas ReportCurrentException replaces it.
        if (err.sSource.empty()) err.sSource = "Intro.Main";
        API::ErrHandler(err);
        return kExitFailed;
    }
}

int Main(int argc, const char* const* argv, const TProgram& program) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program path; with argc 0 or 1 the list stays empty.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Main(args, program);
}

}  // namespace Intro
