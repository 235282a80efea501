/*
 * Adapts the shared element-row readers and the local section reader to the importer's signatures,
 * turning what they read into a yes or no answer; the filter index plays no part.
 */
#include "importers/ordex/Entry.h"

#include "framework/core/API.h"
#include "importers/common/ElementRows.h"
#include "importers/common/EntryTrap.h"

namespace Ordex::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return ElementRows::ImportHzAligment(hz, staEq, sName, sPath);
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&]() -> bool {
        // The list is 1-based, so an upper bound of 1 already means one element.
        ElementRows::ReadVtRows(vt, sPath);
        return UBound(vt) >= 1;
    });
}

bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportCrAligment", [&]() -> bool {
        // Points before the first station count as a section at 0, so with one station that has
        // points they make two.
        ReadCrSections(cr, sPath);
        return cr.Sections.size() >= 2;
    });
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luNone; }

}  // namespace Ordex::Entry
