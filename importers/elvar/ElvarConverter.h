#pragma once
// Elvar as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Elvar {

// The importer interface over Elvar's Entry procedures.
class clsElvarImporter : public IImporter {
public:
  bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                        int16_t nFilterIndex) override;
  bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
  bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
  bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
  int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Elvar", type 15, rail jobs (single and double track), pages 1 3 4 5
// 6, a plan and a profile file on each files page, LandXML filters.
TConverterDef ConverterDef();

}  // namespace Elvar
