#pragma once
// Ivrel as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Ivrel {

// The importer interface over Ivrel's Entry procedures.
class clsIvrelImporter : public IImporter {
public:
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Ivrel", type 2, tunnel jobs only, pages 1 3 4 5 6, plan, profile and
// third-slot files; the plan slot's filter index is the listing version.
TConverterDef ConverterDef();

}  // namespace Ivrel
