#pragma once
// Gorvo as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Gorvo {

// The importer interface over Gorvo's Entry procedures.
class clsGorvoImporter : public IImporter {
public:
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Gorvo", type 11, rail jobs, pages 1 3 4 5 6, plan, profile and
// third-slot files; the vertical slot's filter index picks the vertical rule.
TConverterDef ConverterDef();

}  // namespace Gorvo
