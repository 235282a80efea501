#pragma once
// Bosko as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Bosko {

// The importer interface over Bosko's Entry procedures.
class clsBoskoImporter : public IImporter {
public:
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Bosko", type 8, rail jobs (single and double track), pages 1 3 4 7 5
// 6 (the stringline-selection page before the exporting page), one alignment
// file a track read as stringlines (input-file bit 8).
TConverterDef ConverterDef();

}  // namespace Bosko
