#include "importers/cavik/Entry.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/cavik/EntryCavik.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/TextRows.h"

namespace Cavik::Entry {

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t /*nFilterIndex*/) {
    return CommonEntry::ImportPlan(hz, sName, sPath, [&](THzElements&) -> bool {
        if (!TextRows::HoldsText(sPath)) return false;  // an empty file: no message
        Platform::LineReader nFile;
        TextRows::OpenOrRaise(nFile, sPath);
        const TAxisChoice axis = EntryCavik::SelectCentreLine(nFile, sPath, "040");
        return ReadHz(nFile, axis, hz, sPath);
    });
}

bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t /*nFilterIndex*/) {
    vt.assign(1, TVtElement{});
    // A gradient file that cannot be opened or searched fails quietly (the
    // files page lets this slot name a missing file); the log says why.
    return CommonEntry::Trapped(
        "ImportVtAligment",
        [&]() -> bool {
            if (!TextRows::HoldsText(sPath)) return false;  // an empty file: no message
            TAxisChoice axis;
            {
                Platform::LineReader nFile;
                TextRows::OpenOrRaise(nFile, sPath);
                try {
                    axis = EntryCavik::SelectCentreLine(nFile, sPath, "021");
                } catch (const ErrRecord& e) {
                    // A record that does not read is the user's to know, as in the reading.
                    if (e.lNumber != Err::kTypeMismatch && e.lNumber != Err::kNoValidFile &&
                        e.lNumber != Err::kOwnMessage)
                        throw;
                    ErrRecord err = e;
                    err.sSource = "ImportVtAligment";
                    API::ErrHandler(err);
                    return false;
                }
            }
            TVtPoints points;
            ErrRecord err;
            const int32_t n = ReadVtFromFile(sPath, axis, points, &err);
            if (n < 0) {
                // The reader logged why; a file that is not a gradient file, or a
                // record whose field does not read, is also told to the user.
                if (err.lNumber == Err::kNoValidFile || err.lNumber == Err::kTypeMismatch ||
                    err.lNumber == Err::kOwnMessage) {
                    err.sSource = "ImportVtAligment";
                    API::ErrHandler(err);
                }
                return false;
            }
            if (n == 0) {
                API::ErrHandler(ErrRecord(Err::kNoValidFile, "Not valid file: no gradient record", "ImportVtAligment"));
                return false;
            }
            return ReadVt(points, vt);
        },
        &CommonEntry::LogCurrentException);
}

int16_t GetLinearUnitsDefault(const std::string& /*sPath*/, int16_t /*nFilterIndex*/) { return luMeter; }

}  // namespace Cavik::Entry
