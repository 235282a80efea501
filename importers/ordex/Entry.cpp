#include "importers/ordex/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/ElementRows.h"

namespace Ordex::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    try {
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        ElementRows::ReadHzRows(hz, sPath);
        return UBound(hz) >= 1;
    } catch (...) {
        API::ReportCurrentException("ImportHzAligment");
        return false;
    }
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    try {
        ElementRows::ReadVtRows(vt, sPath);
        return UBound(vt) >= 1;
    } catch (...) {
        API::ReportCurrentException("ImportVtAligment");
        return false;
    }
}

bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t /*nFilterIndex*/) {
    try {
        ReadCrSections(cr, sPath);
        return cr.Sections.size() >= 2;
    } catch (...) {
        API::ReportCurrentException("ImportCrAligment");
        return false;
    }
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luNone; }

}  // namespace Ordex::Entry
