#pragma once
#include <string>
#include <vector>

namespace TovinApp {
// Start-up: language file, main window, the file named by "-l"; the event
// loop until the window closes. Answers the exit code.
int Run(int argc, char** argv);
// The start-up after the application object exists (tests): false when the
// language file is missing (the fixed message was shown).
bool LoadLanguage();
}  // namespace TovinApp
