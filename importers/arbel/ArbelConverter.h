#pragma once
// Arbel as one converter of the shared wizard: its importer and its values.
#include <memory>

#include "framework/wizard/IImporter.h"

namespace Arbel {

// The importer interface over Arbel's Entry procedures.
class clsArbelImporter : public IImporter {
public:
    bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                          int16_t nFilterIndex) override;
    bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) override;
    bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) override;
    int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex) override;
};

// Name "Arbel", type 3, tunnel jobs only, pages 1 3 4 5 6, plan, profile and
// third-slot files, Arbel's file filters.
TConverterDef ConverterDef();

}  // namespace Arbel
