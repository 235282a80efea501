#pragma once
// The start of a converter process: the start-up of the application core,
// then the wizard window with the converter's hook and controller, whose
// event loop runs the conversion to its end.
#include <functional>
#include <string>
#include <vector>

#include "framework/converter/IImporter.h"

class frmWizard;

namespace Wizard {

// Called once the window has loaded and is shown; whole-program tests work
// the window from here. Empty: nothing.
using ShownHook = std::function<void(frmWizard&)>;

// Runs a converter with the arguments after the program path and answers
// the process's exit code (0 Finish, 1223 Cancel or a close box before any
// output was written, 1 a failed start). A QApplication must exist; the
// converter's own dialogs are put in place first (def.installDialogs).
int RunConverter(const std::vector<std::string>& args, const TConverterDef& def, const ShownHook& onShown = {});

// The hook factory a converter's window uses: its own hook class or clsEntry.
HookFactory MakeHookFactory(const TConverterDef& def);

}  // namespace Wizard
