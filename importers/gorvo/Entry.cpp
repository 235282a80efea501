#include "importers/gorvo/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/common/TextRows.h"
#include "importers/common/EntryTrap.h"

namespace Gorvo::Entry {

namespace {

// Header, axis and blocks of the file at sPath into hz and vt. False without a
// message for a file of no line or an axis without start station.
bool ReadGdxFile(const std::string& sPath, THzElements& hz, TVtElements& vt, int16_t nRule) {
    hz.assign(1, THzElement{});
    vt.assign(1, TVtElement{});
    Platform::LineReader reader;
    TextRows::OpenOrRaise(reader, sPath);
    if (reader.AtEnd()) return false;
    const std::string sSeparator = ReadGdxHeader(reader);
    std::string sAxisName;
    double dStation = 0.0;
    if (!ReadGdxAxis(reader, sAxisName, dStation, sPath)) return false;
    ReadGdxAlignments(reader, sPath, sSeparator, dStation, hz, vt, nRule);
    return true;
}

}  // namespace

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportHzAligment", [&]() -> bool {
        sName = ST::GetFileTitle(sPath);
        // The vertical rows are not wanted here: no rule runs on them, so a
        // fault in the profile never fails the plan.
        TVtElements scratch;
        ReadGdxFile(sPath, hz, scratch, kRuleNone);
        return UBound(hz) >= 1;
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex) {
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        THzElements scratch;
        ReadGdxFile(sPath, scratch, vt, nFilterIndex == kRule2 ? kRule2 : kRule1);
        return UBound(vt) >= 1;
    });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Gorvo::Entry
