#include "importers/lumar/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/NumberRules.h"
#include "importers/common/TextRows.h"

namespace Lumar::Entry {

std::vector<std::string> Words(const std::string& sLine) { return TextRows::SplitWords(sLine, " "); }

double Number(const std::string& sWord) {
    double d = 0.0;
    TextRows::LeadingNumber(sWord, d);
    return d;
}

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    try {
        staEq.clear();
        sName = ST::GetFileTitle(sPath);
        return ReadEje(hz, sPath);
    } catch (...) {
        hz.clear();
        API::ReportCurrentException("ImportHzAligment");
        return false;
    }
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    try {
        return ReadRas(vt, sPath);
    } catch (...) {
        vt.clear();
        API::ReportCurrentException("ImportVtAligment");
        return false;
    }
}

bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    try {
        return ReadTra(cr, sPath, nFilterIndex);
    } catch (...) {
        API::ReportCurrentException("ImportCrAligment");
        return false;
    }
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

bool InsertCrPoint(int32_t n, const TCrSourcePoint& point, std::vector<TCrSourcePoint>& points) {
    if (n <= 0) return false;
    if (points.empty()) points.resize(1);  // slot 0 is not a point
    if (static_cast<std::size_t>(n) >= points.size()) points.push_back(point);
    else points.insert(points.begin() + n, point);
    return true;
}

}  // namespace Lumar::Entry
