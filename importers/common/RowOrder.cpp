/*
 * Refuses a row whose station does not advance past the row before. RefuseStationNotBeyond makes
 * the test and RaiseStationOutOfOrder words the error, which a reader can also raise directly
 * after a test of its own.
 */
#include "importers/common/RowOrder.h"

#include "framework/core/ErrNumbers.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"

namespace TextRows {

void RaiseStationOutOfOrder(const std::string& sPath, std::size_t nLine, std::string_view sRow, double dStation,
                            double dBefore, std::size_t nLineBefore) {
    const std::string sWhere = (sPath.empty() ? "Line " : ST::GetFileName(sPath) + " line ") + std::to_string(nLine);
    const std::string sOf = " the station " + ST::DblToStr(dBefore, 3) + " of the " + std::string(sRow) + " before it" +
                            (nLineBefore ? " (line " + std::to_string(nLineBefore) + ")" : "");
    Err::Raise(Err::kOwnMessage,
               sWhere + ": the " + std::string(sRow) + " at station " + ST::DblToStr(dStation, 3) +
                   (dStation < dBefore ? " lies behind" + sOf : " stands at" + sOf + " with other values") +
                   ": the file cannot be read.");
}

void RefuseStationNotBeyond(const std::string& sPath, std::size_t nLine, std::string_view sRow, double dStation,
                            double dBefore, std::size_t nLineBefore) {
    // Equal stations are refused here without comparing other values, so a reader that passes over
    // exact repeats must do so before this call. Written as a negation, the test refuses a NaN
    // station too.
    if (!(dStation > dBefore)) RaiseStationOutOfOrder(sPath, nLine, sRow, dStation, dBefore, nLineBefore);
}

}  // namespace TextRows
