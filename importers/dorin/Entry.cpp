/*
 * Stands between the wizard and the listing readers: each import runs its reader inside a trap, so
 * a raise becomes a reported failure and the answer false. A file without text is turned away
 * before its reader runs.
 */
#include "importers/dorin/Entry.h"

#include "framework/core/ST.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"

namespace Dorin::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    // Reset ahead of the trap, so an empty file leaves no elements of an earlier import behind.
    // The reader stores elements as it goes, so the list counts only when the answer is true.
    hz.assign(1, THzElement{});
    staEq.clear();
    sName = ST::GetFileTitle(sPath);
    return CommonEntry::Trapped("ImportHzAligment", [&] {
        if (!TextRows::HoldsText(sPath)) return false;  // an empty file: no message
        ReadAlignmentListing(hz, sPath);
        return true;
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    vt.assign(1, TVtElement{});
    return CommonEntry::Trapped("ImportVtAligment", [&] {
        if (!TextRows::HoldsText(sPath)) return false;  // an empty file: no message
        ReadGradeListing(vt, sPath);
        return true;
    });
}

bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex) {
    // An empty file: no message.
    if (!CommonEntry::Trapped("ImportCrAligment", [&] { return TextRows::HoldsText(sPath); })) return false;
    // Trapped under the reader's own name, so that a report tells which of the two listings
    // failed.
    if (nFilterIndex == 1)
        return CommonEntry::Trapped("SeccionTransversalCompleta",
                                    [&] { return SeccionTransversalCompleta(cr, sPath); });
    if (nFilterIndex == 2)
        return CommonEntry::Trapped("SeccionTransversal", [&] { return SeccionTransversal(cr, sPath); });
    return false;
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Dorin::Entry
