#pragma once
// Fennic as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Fennic {

// The importer interface over Fennic's Entry procedures (and Elvar's, which
// Fennic shares for the profile, the unit and the cross sections).
class clsFennicImporter : public IImporter {
public:
  bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                        int16_t nFilterIndex) override;
  bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
  bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
  bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
  int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Fennic", type 16, road jobs, pages 1 3 4 5 6, a plan, a profile and a
// stringline file (in the third row), LandXML filters; its stringline layers
// name the stringlines made from alignments as excluded.
TConverterDef ConverterDef();

}  // namespace Fennic
