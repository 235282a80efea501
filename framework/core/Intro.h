#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Start-up of a converter process: application model, supported job
// families, command line (with the registration file of -reg), language file,
// then the wizard window.
namespace Intro {

// Exit codes of a converter. 1223 (Cancel) is seen on Linux as 199.
inline constexpr int kExitFinished = 0;
inline constexpr int kExitFailed = 1;  // also after -reg wrote the registration file
inline constexpr int kExitCancelled = 1223;

inline constexpr const char* kLanguageFileName = "KestrunV2.lng";

// The per-converter values the start-up needs.
struct TConverterValues {
    int32_t eType = 0;
    std::string sName;            // registration "Name=", window caption
    std::string sDescription;     // registration "Description="
    int16_t nFormatsSupport = 0;  // eFormatsSupport bits
};

// Loads the wizard window, shows it and runs its event loop; answers the
// process's exit code (0 Finish, 1223 Cancel). The program supplies it, so the
// start-up stays free of any window toolkit.
using WizardRunner = std::function<int()>;

struct TProgram {
    TConverterValues values;
    WizardRunner runWizard;
    std::string sLanguageFile = kLanguageFileName;  // in the program's folder, or an absolute path
};

// The process entry: answers the exit code for main() to return.
int Main(int argc, const char* const* argv, const TProgram& program);
// The same with the arguments after the program path.
int Main(const std::vector<std::string>& args, const TProgram& program);

// Fixes the converter's values for the run; the supported-formats value is
// then FormatsSupport().
void SetConverterDefaults(const TConverterValues& values);
const TConverterValues& ConverterValues();
int16_t FormatsSupport();

// The command-line text the hosts send, rebuilt from arguments the shell has
// already split: joined by single blanks, every argument that is not one of
// the options -o, -n, -reg, -OstrLandXml and holds no double quote wrapped in
// double quotes.
std::string CommandLineText(const std::vector<std::string>& args);

// Reads the options of the command-line text into the application model,
// shows the Save dialog when no output path was given, writes the
// registration file on -reg. True: go on; False: end with exit code 1.
bool ReadLineCommand(const std::string& sCommandLine);

// "Road,Rail" for the bits 1 and 4; bit order 1, 2, 4, 8, 16.
std::string FormatWords(int16_t nFormats);
// Writes the four lines of the registration file ([Info], Name=,
// Description=, Format=) in the single-byte code page with CR LF; raises an
// error when the file cannot be written (an existing file stays as it was).
void WriteRegistrationFile(const std::string& sPath, const TConverterValues& values, int16_t nFormats);

// The Save dialog's preset file name: "out_v" + major.minor.revision + ".xml".
std::string DefaultOutputName();

}  // namespace Intro
