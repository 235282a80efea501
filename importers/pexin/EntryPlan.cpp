// Pexin's plan reader (PTC) and profile reader (LON).
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/ErrNumbers.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/EntryTrap.h"
#include "importers/common/PrintedRounding.h"
#include "importers/common/ProfileSteps.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/VtElements.h"
#include "importers/pexin/Entry.h"
#include "importers/pexin/EntryRecords.h"

namespace Pexin::Entry {

using Detail::NumberOf;

namespace {

constexpr std::string_view kPtcKeys[] = {"AO", "X", "Y", "G", "L", "R", "A", "LR"};
constexpr std::string_view kLonKeys[] = {"S", "Z", "P", "SL", "RP", "RC"};

// A record with none of the reader's keys holds no element of this file
// (a note, a line of another file): it is passed over with a line in the log.
template <std::size_t N>
bool HasKeyOf(const KeyValueRecord::TRecord& rec, const std::string_view (&keys)[N], SkippedLines::TSkipped& skipped,
              std::size_t nLine) {
    for (const KeyValueRecord::TField& f : rec.Fields)
        for (std::string_view k : keys)
            if (f.sKey == k) return true;
    skipped.Add(nLine);
    return false;
}

bool SameElement(const THzElement& a, const THzElement& b) {
    return a.dStartChainage == b.dStartChainage && a.dStartX == b.dStartX && a.dStartY == b.dStartY &&
           a.dStartAzimuth == b.dStartAzimuth && a.dLength == b.dLength && a.dRadius == b.dRadius && a.dA == b.dA;
}

bool SameElement(const TVtElement& a, const TVtElement& b) {
    return a.dChainage == b.dChainage && a.dHeight == b.dHeight && a.dGrade == b.dGrade && a.dLength == b.dLength &&
           a.dRadius == b.dRadius;
}

}  // namespace

bool ReadPtc(THzElements& hz, const std::string& sPath) {
    hz.assign(1, THzElement{});
    SkippedLines::TSkipped skipped;
    const std::size_t nRecords = Detail::ForEachRecord(sPath, [&](const KeyValueRecord::TRecord& rec, std::size_t n) {
        if (!HasKeyOf(rec, kPtcKeys, skipped, n)) return;
        THzElement el;
        el.nNumber = UBound(hz) + 1;
        std::string_view sAText;
        bool bParabola = false;
        double dParabola = 0.0;
        for (const KeyValueRecord::TField& f : rec.Fields) {
            if (f.sKey == "AO")
                el.dStartChainage = NumberOf(f, n);
            else if (f.sKey == "X")
                el.dStartX = NumberOf(f, n);
            else if (f.sKey == "Y")
                el.dStartY = NumberOf(f, n);
            else if (f.sKey == "G")
                el.dStartAzimuth = NumberOf(f, n) * GM::kGonToRad;
            else if (f.sKey == "L")
                el.dLength = NumberOf(f, n);
            else if (f.sKey == "R")
                el.dRadius = -NumberOf(f, n);  // the file turns the other way round
            else if (f.sKey == "A") {
                el.dA = std::fabs(NumberOf(f, n));
                sAText = f.sValue;
            } else if (f.sKey == "LR") {
                bParabola = true;
                dParabola = NumberOf(f, n);
            }
        }
        // A cubic parabola keeps the file's sign of the radius, wherever LR stands.
        if (bParabola) {
            el.dA = -std::fabs(dParabola);
            el.dRadius = -el.dRadius;
        }
        if (el.dRadius == 0.0) el.dRadius = 0.0;  // no "-0"
        // A transition without a radius starts at an infinite one that keeps its turn.
        if (rec.sType == "A" && el.dRadius == 0.0)
            el.dRadius = TextRows::TrimBlanks(sAText).starts_with('-') ? INFINITE_RADIUS : -INFINITE_RADIUS;
        if (UBound(hz) >= 1) {
            const THzElement& before = hz.back();
            // A record written twice adds nothing.
            if (SameElement(el, before)) {
                API::LogMsg("Line " + std::to_string(n) + " of " + sPath +
                            ": repeats the record before and is passed over");
                return;
            }
            // Elements follow one another: one starting before the one
            // before, or at its start when that one has some length, would
            // overlap it.
            if (el.dStartChainage < before.dStartChainage ||
                (el.dStartChainage == before.dStartChainage && before.dLength != 0.0))
                Err::Raise(Err::kOwnMessage, "Line " + std::to_string(n) + ": the element starts at " +
                                                 ST::DblToStr(el.dStartChainage, 3) + ", not beyond the start " +
                                                 ST::DblToStr(before.dStartChainage, 3) + " of the element before it.");
        }
        hz.push_back(el);
    });
    skipped.Log(sPath, "none of the file's keys");
    return UBound(hz) >= 1 || CommonEntry::NothingStored(nRecords);
}

namespace {

// A record starts beyond the start of the one before, and not before its end
// by more than the printed values of both records make (dRounding); within
// that, the record before is cut to end where this one starts, so that
// stations never go back.
void MeetTheRecordBefore(TVtElement& before, const TVtElement& el, double dRounding, std::size_t nLine) {
    const std::string sWhere = "Line " + std::to_string(nLine);
    const double dEnd = before.dChainage + std::fabs(before.dLength);
    // A record of no length is a point: the next one at its station starts
    // at its height.
    if (before.dLength == 0.0)
        ProfileSteps::RefuseStep(sWhere, before.dChainage, before.dHeight, el.dChainage, el.dHeight);
    if (el.dChainage >= dEnd) return;
    if (el.dChainage < before.dChainage || dEnd - el.dChainage > std::max(0.001, TextRows::Allowance(dRounding)))
        Err::Raise(Err::kOwnMessage, sWhere + ": the element starts at " + ST::DblToStr(el.dChainage, 3) +
                                         ", before the end " + ST::DblToStr(dEnd, 3) + " of the element before it.");
    const double dLength = el.dChainage - before.dChainage;
    before.dLength = before.dLength < 0.0 ? -dLength : dLength;
}

}  // namespace

bool ReadLon(TVtElements& vt, const std::string& sPath) {
    vt.assign(1, TVtElement{});
    SkippedLines::TSkipped skipped;
    double dBeforeRounding = 0.0;  // of the start and the length of the record before
    TVtElement before;             // the record before, as read
    const std::size_t nRecords = Detail::ForEachRecord(sPath, [&](const KeyValueRecord::TRecord& rec, std::size_t n) {
        if (!HasKeyOf(rec, kLonKeys, skipped, n)) return;
        TVtElement el;
        el.nNumber = UBound(vt) + 1;
        bool bCircle = false;
        double dRounding = 0.0;  // of this record's start and length
        for (const KeyValueRecord::TField& f : rec.Fields) {
            if (f.sKey == "S" || f.sKey == "SL") dRounding += TextRows::PrintedRounding(f.sValue);
            if (f.sKey == "S")
                el.dChainage = NumberOf(f, n);
            else if (f.sKey == "Z")
                el.dHeight = NumberOf(f, n);
            else if (f.sKey == "P")
                el.dGrade = NumberOf(f, n) / 100.0;
            else if (f.sKey == "SL")
                el.dLength = NumberOf(f, n);
            else if (f.sKey == "RP")
                el.dRadius = NumberOf(f, n);
            else if (f.sKey == "RC") {
                el.dRadius = NumberOf(f, n);
                bCircle = true;
            }
        }
        // A negative length would read as a circular curve in the store.
        if (el.dLength < 0.0)
            Err::Raise(Err::kOwnMessage, AppModel().GetToken("E_PEXIN_NEGATIVE_LENGTH") + " " + std::to_string(n));
        if (bCircle && el.dLength != 0.0) el.dLength = -el.dLength;
        // A record written twice adds nothing (the one before is compared
        // as read: it is cut only to meet a record that starts within it).
        if (UBound(vt) >= 1 && SameElement(el, before)) {
            API::LogMsg("Line " + std::to_string(n) + " of " + sPath +
                        ": repeats the record before and is passed over");
            return;
        }
        before = el;
        if (UBound(vt) >= 1) MeetTheRecordBefore(vt.back(), el, dBeforeRounding + dRounding, n);
        dBeforeRounding = dRounding;
        vt.push_back(el);
    });
    skipped.Log(sPath, "none of the file's keys");
    if (UBound(vt) < 1) return CommonEntry::NothingStored(nRecords);
    VtElements::AppendClosingVertex(vt);
    return true;
}

}  // namespace Pexin::Entry
