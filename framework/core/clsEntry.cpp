/*
 * Connects a converter's page controller to the wizard. Factory packs a controller factory and
 * start values into a hook; calling the hook with a wizard builds a clsEntry, which creates the
 * controller, adds the pages and then forwards page events to it.
 */
#include "framework/core/clsEntry.h"

#include "framework/core/ErrRecord.h"
#include "framework/core/clsAppModel.h"

clsEntry::clsEntry(IfrmWizard& wizard, const ControllerFactory& makeController)
    : clsEntry(wizard, makeController, TValues{}) {}

clsEntry::clsEntry(IfrmWizard& wizard, const ControllerFactory& makeController, const TValues& values) {
    if (makeController) m_clsWizard = makeController(wizard);
    // Covers both an empty factory and one that returns null, so IntroPage and ExitPage can use
    // the controller without a test.
    if (!m_clsWizard) Err::Raise(91, "Object variable or With block variable not set", "clsEntry");
    for (ePage page : values.pages) wizard.AddPage(page);
    clsConversionInfo& info = AppModel().ConversionInfo();
    // The bits are added to those already set, so what the controller may have set while it was
    // created is kept.
    info.nFilesToRead = static_cast<int16_t>(info.nFilesToRead | values.nFilesToRead);
}

clsEntry::~clsEntry() = default;

bool clsEntry::IntroPage(int nPage) { return m_clsWizard->IntroPage(nPage); }

bool clsEntry::ExitPage(int nPage) { return m_clsWizard->ExitPage(nPage); }

HookFactory clsEntry::Factory(ControllerFactory makeController) {
    return Factory(std::move(makeController), TValues{});
}

HookFactory clsEntry::Factory(ControllerFactory makeController, TValues values) {
    // The lambda owns both values and passes them on unchanged, so one hook can build several
    // entries.
    return [makeController = std::move(makeController), values = std::move(values)](IfrmWizard& wizard) {
        return std::unique_ptr<IclsWizard>(new clsEntry(wizard, makeController, values));
    };
}
