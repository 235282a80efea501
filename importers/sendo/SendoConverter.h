#pragma once
// Sendo as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Sendo {

// The importer interface over Sendo's Entry procedures.
class clsSendoImporter : public IImporter {
public:
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Sendo", type 13, rail jobs (single and double track), pages 1 3 4 5 6,
// plan and profile files (and the cant file the framework reads), SAL filters.
TConverterDef ConverterDef();

}  // namespace Sendo
