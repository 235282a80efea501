#pragma once
// Ordex as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Ordex {

// The importer interface over Ordex's Entry procedures.
class clsOrdexImporter : public IImporter {
public:
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Ordex", type 1, road jobs only, pages 1 3 4 5 6, plan, profile and
// cross-section files, the same TXT filter in every slot.
TConverterDef ConverterDef();

}  // namespace Ordex
