/*
 * Holds the one application model of the process and creates its parts on demand. The getters make
 * a missing part on first call, so callers get a reference without a null test. The road data name
 * is put together from the job name or the wizard's file pages, reached through the model.
 */
#include "framework/core/clsAppModel.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"

clsConverterInfo& clsAppModel::ConverterInfo() {
    if (!oConverterInfo) oConverterInfo = std::make_shared<clsConverterInfo>();
    return *oConverterInfo;
}

clsConversionInfo& clsAppModel::ConversionInfo() {
    if (!oConversionInfo) oConversionInfo = std::make_shared<clsConversionInfo>();
    return *oConversionInfo;
}

clsLanguageFile& clsAppModel::TokenFile() {
    if (!oLanguage) oLanguage = std::make_shared<clsLanguageFile>();
    return *oLanguage;
}

std::string clsAppModel::GetToken(std::string_view sToken) { return TokenFile().GetToken(sToken); }

namespace {
// A function-local static is built on first use, so the model does not depend on the order in
// which other statics start up.
std::unique_ptr<clsAppModel>& TheModel() {
    static std::unique_ptr<clsAppModel> model;
    return model;
}
}  // namespace

clsAppModel& AppModel() {
    auto& m = TheModel();
    if (!m) m = std::make_unique<clsAppModel>();
    return *m;
}

// The old model is destroyed here, so references taken from AppModel() earlier must not be used
// afterwards; wizard, output path and flags start empty again.
clsAppModel& ResetAppModel() {
    TheModel() = std::make_unique<clsAppModel>();
    return *TheModel();
}

std::string clsConversionInfo::GetCreator() const { return API::GetCurrentUserName(); }

// Pages and slots count from 1, and ticked files are joined in that order, for example "<a.txt +
// b.txt>". With no wizard or no ticked file the result is "<>".
std::string clsConversionInfo::GetRoadDataName() const {
    if (!sJobName.empty()) return sJobName;
    std::string list;
    if (IfrmWizard* wizard = AppModel().Wizard()) {
        IctlFiles& files = wizard->ctlFiles();
        const int16_t pages = files.PagesTot();
        for (int16_t page = 1; page <= pages; ++page)
            for (int16_t slot = 1; slot <= 4; ++slot) {
                if (!files.IsSelected(page, slot)) continue;
                if (!list.empty()) list += " + ";
                list += ST::GetFileName(files.GetFile(page, slot));
            }
    }
    // Raw text: the LandXML writer escapes what it writes.
    return "<" + list + ">";
}
