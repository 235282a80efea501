/*
 * Picks the hook for a converter's window and runs the wizard inside the core's start-up.
 * RunConverter gives Intro::Main a callback that loads and shows the window, then waits in a local
 * event loop for Finished. The window's exit code is the callback's answer, or the cancel code if
 * it has none.
 */
#include "framework/wizard/WizardMain.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "framework/core/Intro.h"
#include "framework/wizard/clsWizard.h"
#include "framework/wizard/frmWizard.h"

namespace Wizard {

HookFactory MakeHookFactory(const TConverterDef& def) {
    ControllerFactory makeController = clsWizard::Factory(def);
    if (def.makeOwnHook) {
        return [own = def.makeOwnHook, makeController, values = def.hook](IfrmWizard& wizard) {
            return own(wizard, makeController, values);
        };
    }
    return clsEntry::Factory(makeController, def.hook);
}

int RunConverter(const std::vector<std::string>& args, const TConverterDef& def, const ShownHook& onShown) {
    if (def.installDialogs) def.installDialogs();
    Intro::TProgram program;
    program.values = def.values;
    program.runWizard = [&def, &onShown]() -> int {
        frmWizard window;
        QEventLoop loop;
        QObject::connect(&window, &frmWizard::Finished, &loop, [&loop](int) { loop.quit(); });
        window.Load(MakeHookFactory(def));
        window.show();
        if (onShown) QTimer::singleShot(0, &window, [&window, &onShown] { onShown(window); });
        // Load may already have set the code; a quit sent before exec would not end the loop.
        if (!window.ExitCode()) loop.exec();
        return window.ExitCode().value_or(Intro::kExitCancelled);
    };
    return Intro::Main(args, program);
}

}  // namespace Wizard
