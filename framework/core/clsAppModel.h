#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/PageServices.h"
#include "framework/core/clsConversionInfo.h"
#include "framework/core/clsConverterInfo.h"
#include "framework/core/clsLanguageFile.h"

// The application model: one instance lives for the whole run of a converter
// (AppModel()). Through it every subsystem reaches the wizard window, the
// output path, the extension-block flag, the converter's identity, the data
// of this conversion and the language table.
class clsAppModel {
public:
    // The wizard window; null until the page controller registers it. Not owned.
    IfrmWizard* Wizard() const { return oWizard; }
    void SetWizard(IfrmWizard* wizard) { oWizard = wizard; }

    // Output LandXML path (from -o or the Save dialog).
    const std::string& XmlFileToExport() const { return strFile; }
    void SetXmlFileToExport(std::string path) { strFile = std::move(path); }
    // The output path was chosen in the Save dialog (no -o): the user may
    // choose another when it cannot be written.
    bool OutputFromDialog() const { return bOutputFromDialog; }
    void SetOutputFromDialog(bool b) { bOutputFromDialog = b; }

    // Write the OstrellLandXML extension block (-OstrLandXml).
    bool IsOstrXML() const { return bValue; }
    void SetIsOstrXML(bool b) { bValue = b; }

    // Each of these is created empty on the first get and shared, not copied.
    clsConverterInfo& ConverterInfo();
    void SetConverterInfo(std::shared_ptr<clsConverterInfo> info) { oConverterInfo = std::move(info); }
    clsConversionInfo& ConversionInfo();
    void SetConversionInfo(std::shared_ptr<clsConversionInfo> info) { oConversionInfo = std::move(info); }
    clsLanguageFile& TokenFile();
    void SetTokenFile(std::shared_ptr<clsLanguageFile> file) { oLanguage = std::move(file); }

    // Language text of a token; the token itself when the table lacks it.
    std::string GetToken(std::string_view sToken);

private:
    IfrmWizard* oWizard = nullptr;
    std::string strFile;
    bool bOutputFromDialog = false;
    bool bValue = false;
    std::shared_ptr<clsConverterInfo> oConverterInfo;
    std::shared_ptr<clsConversionInfo> oConversionInfo;
    std::shared_ptr<clsLanguageFile> oLanguage;
};

// The one application model of the run, created on first use.
clsAppModel& AppModel();
// Replaces it by a fresh one (the start of a run; tests).
clsAppModel& ResetAppModel();
