#include "importers/pexin/Entry.h"

#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/CommonEntry.h"
#include "importers/common/EntryTrap.h"
#include "importers/pexin/EntryRecords.h"

namespace Pexin::Entry {

namespace {

// The file holds a record with a key of a cross profile's side; nRecords gets
// the count of its lines that are not blank.
bool HoldsProRecord(const std::string& sPath, std::size_t& nRecords) {
    bool bAny = false;
    nRecords = Detail::ForEachRecord(sPath, [&](const KeyValueRecord::TRecord& rec, std::size_t) {
        for (const KeyValueRecord::TField& f : rec.Fields)
            if (f.sKey == "L" || f.sKey == "PMDEV" || f.sKey == "N") bAny = true;
    });
    return bAny;
}

}  // namespace

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    sName = ST::GetFileTitle(sPath);
    return CommonEntry::Trapped("ImportHzAligment", [&] { return ReadPtc(hz, sPath); });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    return CommonEntry::Trapped("ImportVtAligment", [&] { return ReadLon(vt, sPath); });
}

bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t /*nFilterIndex*/) {
    const bool bRead = CommonEntry::Trapped("ImportCrAligment", [&] {
        // The heights hang on the profile of the alignment being imported;
        // without one every height would be made up.
        const int nAligment = CAligmentsDatas::GetAligmentsCount();
        std::size_t nRecords = 0;
        TVtElements vt;
        // A profile file was chosen when the store has the part, even empty.
        const bool bChosen = nAligment >= 1 && CAligmentsDatas::ExistAlignment(atVertical, nAligment);
        if (bChosen) vt = CAligmentsDatas::GetAligmentVt(nAligment);
        if (UBound(vt) < 1) {
            // Whether a profile is missing matters only for a file of cross profiles.
            if (!HoldsProRecord(sPath, nRecords)) return CommonEntry::NothingStored(nRecords);
            Err::Raise(Err::kOwnMessage, AppModel().GetToken(bChosen ? "E_PEXIN_EMPTY_PROFILE" : "E_PEXIN_NO_PROFILE"));
        }
        cr.LayerDefs.assign(1, TCrLayerDef{});
        cr.LayerDefs[0].sName = "Layer";
        return ReadPro(cr, vt, sPath);
    });
    // Nothing of a refused file stays: the sections stored before its fault
    // are no more sound than the rest.
    if (!bRead) cr = TCrossSections{};
    return bRead;
}

bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath) {
    return CommonEntry::ImportStrLnAligment(strLns, sPath);
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Pexin::Entry
