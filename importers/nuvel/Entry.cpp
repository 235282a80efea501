#include "importers/nuvel/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"

namespace Nuvel::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    try {
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        return ReadHoz(hz, sPath);
    } catch (...) {
        hz.clear();
        API::ReportCurrentException("ImportHzAligment");
        return false;
    }
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    try {
        return ReadVer(vt, sPath);
    } catch (...) {
        vt.clear();
        API::ReportCurrentException("ImportVtAligment");
        return false;
    }
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Nuvel::Entry
