#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/core/PageServices.h"

// Makes the shared page controller (clsWizard) for a wizard window. The
// wizard library supplies it; tests pass a fake.
using ControllerFactory = std::function<std::unique_ptr<IclsWizard>(IfrmWizard&)>;
// Makes a converter's hook object for a wizard window. The window calls it
// while it loads, after it has put page 0 in its page list, and holds the
// result only through the page-controller interface.
using HookFactory = std::function<std::unique_ptr<IclsWizard>(IfrmWizard&)>;

// The base hook class through which the wizard window reaches the page work.
// Most converters use it unchanged with their own page list and input-file
// mask; a converter with pages of its own derives from it and handles those
// page ids before forwarding the rest.
class clsEntry : public IclsWizard {
public:
    // Per-converter values of the hook.
    struct TValues {
        std::vector<ePage> pages{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
        int16_t nFilesToRead = 1 | 2 | 4;  // eFilesToRead bits ORed into clsConversionInfo.nFilesToRead
    };

    // Creates the controller, appends the pages to the window's page list and
    // ORs the input-file bits into the conversion data, in that order.
    clsEntry(IfrmWizard& wizard, const ControllerFactory& makeController);
    clsEntry(IfrmWizard& wizard, const ControllerFactory& makeController, const TValues& values);
    ~clsEntry() override;  // releases the controller, which saves the settings

    // Both forward to the owned controller and answer what it answers.
    bool IntroPage(int nPage) override;
    bool ExitPage(int nPage) override;

    // A hook factory for the base class with the given values.
    static HookFactory Factory(ControllerFactory makeController);
    static HookFactory Factory(ControllerFactory makeController, TValues values);

protected:
    IclsWizard& Controller() { return *m_clsWizard; }

private:
    std::unique_ptr<IclsWizard> m_clsWizard;
};
