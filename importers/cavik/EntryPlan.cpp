// REB plan records (kind 040) into horizontal elements.
#include <cmath>

#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ST.h"
#include "importers/cavik/Entry.h"
#include "importers/common/RowFaults.h"
#include "importers/common/RowOrder.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/EntryTrap.h"

namespace Cavik::Entry {

namespace {

// Record lines shorter than this (blanks around not counted) hold no element.
constexpr std::size_t kPlanRecordMin = 40;

THzElement PlanElement(std::string_view sLine, std::size_t nLine, int32_t nNumber, double& dLengthBefore) {
    RequireRecordNumber(sLine, 6, 10, nLine, "station");
    // The first record's length belongs to no element: it may hold anything.
    if (nNumber > 1) RequireRecordNumber(sLine, 16, 8, nLine, "length");
    RequireRecordNumber(sLine, 24, 12, nLine, "radius");
    RequireRecordNumber(sLine, 36, 9, nLine, "parameter");
    RequireRecordNumber(sLine, 45, 12, nLine, "direction");
    RequireRecordNumber(sLine, 57, 12, nLine, "X");
    RequireRecordNumber(sLine, 69, 0, nLine, "Y");
    THzElement el;
    el.nNumber = nNumber;
    el.dStartChainage = RecordNumber(sLine, 6, 10, 1000.0);
    dLengthBefore = RecordNumber(sLine, 16, 8, 1000.0);
    el.dRadius = RecordNumber(sLine, 24, 12, 10000.0);
    el.dA = std::fabs(RecordNumber(sLine, 36, 9, 1000.0));
    el.dStartAzimuth = RecordNumber(sLine, 45, 12, 10000000.0) * GM::kGonToRad;
    el.dStartX = RecordNumber(sLine, 57, 12, 1000.0);
    el.dStartY = RecordNumber(sLine, 69, 0, 1000.0);
    return el;
}

}  // namespace

bool ReadHz(Platform::LineReader& nFile, const TAxisChoice& axis, THzElements& hz, const std::string& sPath) {
    if (hz.empty()) hz.assign(1, THzElement{});
    return CommonEntry::Trapped("ReadHz", [&]() -> bool {
        const std::size_t nFirst = hz.size();
        if (axis.bChosen && !PositionAtAxis(nFile, "040", axis.sAxis))
            Err::Raise(Err::kNoValidFile, "Not valid file: no plan record of the axis '" + axis.sAxis + "'");
        // A transition that leaves a straight turns to the side of the radius
        // of the record after it; it waits here for that record.
        std::size_t nWaiting = 0;
        std::string sLine, sBefore;  // the record before
        std::size_t nLineBefore = 0;
        SkippedLines::TSkipped pages, repeats;
        while (nFile.ReadLine(sLine)) {
            const ERecordLine eLine = RecordLineOf(sLine, "040", nFile.LineNumber(), hz.size() > nFirst);
            if (eLine == ERecordLine::Page) pages.Add(nFile.LineNumber());
            if (eLine != ERecordLine::Record && eLine != ERecordLine::End) continue;
            const std::string_view sKind = RecordKind(sLine);
            if (TextRows::TrimBlanks(sLine).size() < kPlanRecordMin) {
                if (hz.size() == nFirst) Err::Raise(Err::kNoValidFile, "Not valid file");
                // A short plan record would drop its element without a gap
                // when it is the last; a short "000" line only is passed over.
                if (sKind == "040")
                    TextRows::RaiseBadElementValue("", nFile.LineNumber(), "plan record", sLine,
                                                   "ends before its fields (fewer than 40 characters)");
                continue;
            }
            if (axis.bChosen && GetAxisName(sLine) != axis.sAxis) break;
            if (sKind == "000") break;

            // A record written twice adds nothing; one at or behind the
            // station of the record before cannot follow it.
            if (TextRows::TrimBlanks(sLine) == TextRows::TrimBlanks(sBefore)) {
                repeats.Add(nFile.LineNumber());
                continue;
            }
            double dLengthBefore = 0.0;
            THzElement el =
                PlanElement(sLine, nFile.LineNumber(), static_cast<int32_t>(hz.size() - nFirst + 1), dLengthBefore);
            if (hz.size() > nFirst)
                TextRows::RefuseStationNotBeyond(sPath, nFile.LineNumber(), "record", el.dStartChainage,
                                                 hz.back().dStartChainage, nLineBefore);
            sBefore = sLine;
            nLineBefore = nFile.LineNumber();
            // Each record carries the length of the element that ends at it.
            if (hz.size() > nFirst) hz.back().dLength = dLengthBefore;
            if (nWaiting) {
                hz[nWaiting].dRadius = el.dRadius < 0.0 ? -INFINITE_RADIUS : INFINITE_RADIUS;
                nWaiting = 0;
            }
            if (el.dRadius == 0.0001 || el.dRadius == -0.0001) {
                el.dRadius = el.dRadius > 0.0 ? INFINITE_RADIUS : -INFINITE_RADIUS;
            } else if (el.dRadius == 0.0 && el.dA != 0.0) {
                nWaiting = hz.size();
            }
            hz.push_back(std::move(el));
        }
        TextRows::RaiseIfReadFailed(nFile);
        pages.Log(sPath, "not a record");
        repeats.Log(sPath, "the record before written again");
        if (hz.size() == nFirst) Err::Raise(Err::kNoValidFile, "Not valid file: no plan record");
        if (nWaiting) {
            hz[nWaiting].dRadius = INFINITE_RADIUS;
            API::LogMsg("ReadHz: no plan record follows the transition at station " +
                        ST::DblToStr(hz[nWaiting].dStartChainage, 3) +
                        ", which leaves a straight; its start radius is taken as +0.001");
        }
        return true;
    });
}

}  // namespace Cavik::Entry
