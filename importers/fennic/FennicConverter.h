#pragma once
// Fennic as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"
#include "importers/elvar/ElvarConverter.h"

namespace Fennic {

// Elvar's importer with Fennic's own plan and stringline reads: the
// profile, the unit and the cross-section procedure are Elvar's.
class clsFennicImporter : public Elvar::clsElvarImporter {
public:
  bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                        int16_t nFilterIndex) override;
  bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
};

// Name "Fennic", type 16, road jobs, pages 1 3 4 5 6, a plan, a profile and a
// stringline file (in the third row), LandXML filters; its stringline layers
// name the stringlines made from alignments as excluded.
TConverterDef ConverterDef();

}  // namespace Fennic
