// Kelby's plan reader: element rows, the transition mode lines, and the
// completion of the transitions from their neighbours.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "framework/alignment/Alg.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ST.h"
#include "framework/core/clsAppModel.h"
#include "importers/common/RowFaults.h"
#include "importers/common/NumberRules.h"
#include "importers/common/PageLines.h"
#include "importers/common/SkippedLines.h"
#include "importers/common/TextRows.h"
#include "importers/common/TransitionLength.h"
#include "importers/kelby/Entry.h"
#include "importers/kelby/EntryText.h"
#include "importers/common/EntryTrap.h"

namespace Kelby::Entry {

namespace {

// What words 2 to 7 of an element row hold, for the report of a bad one.
constexpr const char* kPlanWords[7] = {"", "start chainage", "radius", "X", "Y", "azimuth", "length or parameter"};

// Word 7 of a row: the element's length, or the transition's parameter.
enum class eSpiralMode { Length, Constant };

double Azimuth(const std::string& sPath, std::size_t nLine, const std::string& sWord, int16_t nUnit) {
    if (nUnit == auDms) {
        const double d = DmsToRadians(sWord);  // a missing mark raises on its own
        if (!Detail::IsWholeDms(sWord)) TextRows::RaiseBadElementField(sPath, nLine, "azimuth", sWord);
        return d;
    }
    const double d = Detail::NumberOrRaise(sPath, nLine, "azimuth", sWord);
    switch (nUnit) {
        case auDegrees:
            return d * kDegToRad;
        case auRadians:
            return d;
        default:
            return d * GM::kGonToRad;
    }
}

// How a row printed its station, radius and word 7 (length or parameter).
struct TRowRounding {
    double dStation = 0.0;
    double dRadius = 0.0;
    double dWord7 = 0.0;
};

// Radius at the end of the element before a transition. A transition out
// of an arc whose parameter and length agree with ending on a straight, to
// the rounding of the printed values, ends there: an integer parameter
// leaves A^2/R - L centimetres off 0, which is no radius of hundreds of
// kilometres.
double PreviousRadius(const THzElements& hz, std::size_t i, const std::vector<TRowRounding>& rounding, bool bConstant) {
    if (i == 1) return 0.0;
    const THzElement& prev = hz[i - 1];
    if (prev.dA == 0.0) return prev.dRadius;
    if (bConstant && !IsInfiniteRadius(prev.dRadius) && rounding.size() > i) {
        const TRowRounding& r = rounding[i - 1];
        const TextRows::TPrinted radius{prev.dRadius, r.dRadius};
        const std::string sWhy = CommonEntry::TransitionFault({prev.dA, r.dWord7}, TextRows::CurvatureOf(radius), {},
                                                              {prev.dLength, r.dStation + rounding[i].dStation});
        if (sWhy.empty()) return 0.0;
    }
    return Alg::GetSpiralEndRadius(prev, NO_VALUE, NO_VALUE, true);
}

// Between arcs that turn opposite ways (the rows print their radii signed) a
// transition either leaves the first towards a straight or enters the
// second from one, and the way it turns says which: the size of the turn
// alone cannot tell them apart where the two radii are alike. Where the turn
// is too small for its sense to be sure, dSolved (by its size) stands.
double SCurveStartRadius(const THzElement& el, const THzElement& next, double rp, double dSolved) {
    const double rn = next.dRadius;
    if (IsInfiniteRadius(rp) || IsInfiniteRadius(rn) || rp * rn > 0.0) return dSolved;
    const double dTurn = std::sin(next.dStartAzimuth - el.dStartAzimuth);
    const double a2 = el.dA * el.dA;
    const double dLeast = std::min(a2 / (2.0 * rp * rp), a2 / (2.0 * rn * rn));
    if (std::fabs(dTurn) < 0.5 * dLeast) return dSolved;
    return dTurn * rp > 0.0 ? rp : std::copysign(INFINITE_RADIUS, rn);
}

// Length mode: the parameter from the length and the radii at both ends, the
// start radius, and the turn the azimuths show.
void CompleteByLength(THzElements& hz, std::size_t i) {
    THzElement& el = hz[i];
    const double rp = PreviousRadius(hz, i, {}, false);
    const double rn = hz[i + 1].dRadius;
    const double l = el.dLength;
    if (rp != 0.0 && rn != 0.0) {
        const double big = std::fabs(rn) > std::fabs(rp) ? std::fabs(rn) : std::fabs(rp);
        const double small = std::fabs(rn) > std::fabs(rp) ? std::fabs(rp) : std::fabs(rn);
        if (big == small)
            Err::Raise(Err::kOwnMessage,
                       AppModel().GetToken("E_KELBY_EQUAL_RADII") + "\r\n" + ST::DblToStr(el.dStartChainage, 3));
        el.dA = Checked::Sqrt(Checked::Div(big * l, big - small) * small);
    } else if (rp == 0.0 && rn == 0.0) {
        // Between two straights a transition has no radius to reach: A would be 0.
        Err::Raise(Err::kOwnMessage,
                   AppModel().GetToken("E_KELBY_STRAIGHTS") + "\r\n" + ST::DblToStr(el.dStartChainage, 3));
    } else if (rp != 0.0) {
        el.dA = Checked::Sqrt(std::fabs(rp) * l);
    } else {
        el.dA = Checked::Sqrt(l * std::fabs(rn));
    }
    double r = rp != 0.0 ? std::fabs(rp) : INFINITE_RADIUS;
    if (std::sin(hz[i + 1].dStartAzimuth - el.dStartAzimuth) < 0.0) r = -r;
    el.dRadius = r;
}

}  // namespace

bool ImportHzAligment(THzElements& hz, TStaEquations& /*staEq*/, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex) {
    return CommonEntry::ImportPlan(hz, sName, sPath, [&](THzElements&) -> bool {
        eSpiralMode mode = eSpiralMode::Length;
        std::vector<bool> spiral(1, false);  // per element: read from an "SPI" row
        std::vector<TRowRounding> rounding(1);
        TextRows::TDecimalMark decimals;
        Platform::LineReader reader;
        TextRows::OpenOrRaise(reader, sPath);
        std::string sLine;
        SkippedLines::TSkipped notRows, repeats;
        std::vector<std::string> before;  // the row before, as read
        eSpiralMode modeBefore = mode;
        // A line of a kind word, or of a row's shape under another word, is a row.
        // "{" lines short of a mode line's eight words are notes.
        const TextRows::TRowForm form{.kinds = {"SPI", "LIN", "CIR"}, .unused = {"{"}, .nWords = 7, .nShapeFrom = 2};
        while (reader.ReadLine(sLine)) {
            if (Detail::IsComment(sLine, "*")) continue;
            std::vector<std::string> w = Detail::Words(sLine);
            if (w.size() >= 8 && w[0] == "{") {
                const std::string up = ST::AsciiUpper(w[7]);
                if (up == "SPI_CONST")
                    mode = eSpiralMode::Constant;
                else if (up == "SPI_LENGTH")
                    mode = eSpiralMode::Length;
                continue;
            }
            // A "{" line of seven words has a row's count: it is read as one
            // (of the unknown kind "{"), so a mode line that lost a word is
            // refused, not read as a note.
            if (w.size() == 7 && w[0] == "{")
                Err::Raise(Err::kNoValidFile,
                           "Line " + std::to_string(reader.LineNumber()) + ": unknown element kind '{'");
            const TextRows::ELine eKind = TextRows::LineKindOf(sLine, form);
            if (eKind == TextRows::ELine::Unused) continue;
            if (eKind == TextRows::ELine::Page) {
                notRows.Add(reader.LineNumber());
                continue;
            }
            const std::size_t nLine = reader.LineNumber();
            // The kind word as the format writes it; a row that lost it, or
            // a row of numbers under another word, is no row to guess at.
            const bool bKind = w[0] == "SPI" || w[0] == "LIN" || w[0] == "CIR";
            if (!bKind && w.size() >= 7)
                Err::Raise(Err::kNoValidFile,
                           "Line " + std::to_string(nLine) + ": unknown element kind '" + w[0] + "'");
            // A row that lost or gained a value is a row all the same: its element would go with it.
            if (w.size() != 7)
                TextRows::RaiseRowShape(sPath, nLine, bKind ? w[0] : "element", w.size(), "seven",
                                        bKind || hz.size() > 1);
            Detail::ReadDecimals(w, 7, decimals, sPath, nLine);
            // A row given twice adds nothing (the mode it is read by is the same).
            if (w == before && mode == modeBefore) {
                repeats.Add(nLine);
                continue;
            }
            before = w;
            modeBefore = mode;
            THzElement el;
            el.nNumber = UBound(hz) + 1;
            if (!Detail::Station(w[1], el.dStartChainage))
                TextRows::RaiseBadElementField(sPath, nLine, kPlanWords[1], w[1]);
            el.dRadius = Detail::NumberOrRaise(sPath, nLine, kPlanWords[2], w[2]);
            el.dStartX = Detail::NumberOrRaise(sPath, nLine, kPlanWords[3], w[3]);
            el.dStartY = Detail::NumberOrRaise(sPath, nLine, kPlanWords[4], w[4]);
            el.dStartAzimuth = Azimuth(sPath, nLine, w[5], nFilterIndex);
            (mode == eSpiralMode::Length ? el.dLength : el.dA) =
                Detail::NumberOrRaise(sPath, nLine, kPlanWords[6], w[6]);
            // Rows run forward: one behind the row before, or at its station
            // with other values, stands out of its place.
            if (hz.size() > 1 && !(el.dStartChainage > hz.back().dStartChainage))
                Err::Raise(Err::kOwnMessage,
                           ST::GetFileName(sPath) + " line " + std::to_string(nLine) + ": the row at station " +
                               ST::DblToStr(el.dStartChainage, 3) +
                               (el.dStartChainage < hz.back().dStartChainage ? " lies behind" : " stands at") +
                               " the station " + ST::DblToStr(hz.back().dStartChainage, 3) +
                               " of the row before it: the file cannot be read.");
            hz.push_back(el);
            spiral.push_back(w[0] == "SPI");
            rounding.push_back(
                {TextRows::PrintedRounding(w[1]), TextRows::PrintedRounding(w[2]), TextRows::PrintedRounding(w[6])});
        }
        TextRows::RaiseIfReadFailed(reader);
        notRows.Log(sPath, "not a row");
        repeats.Log(sPath, "repeats the row before");
        reader.Close();
        const std::size_t n = hz.size() - 1;
        if (n == 0) return false;

        // The mode in force after the last line completes every transition.
        for (std::size_t i = 1; i < n; ++i) {
            THzElement& el = hz[i];
            el.dLength = hz[i + 1].dStartChainage - el.dStartChainage;
            if (!spiral[i]) continue;
            if (mode == eSpiralMode::Length) {
                CompleteByLength(hz, i);
            } else {
                const double rp = PreviousRadius(hz, i, rounding, true);
                el.dRadius = Alg::SolveSpiralStartRadius(el.dStartAzimuth, hz[i + 1].dStartAzimuth, rp,
                                                         hz[i + 1].dRadius, el.dA, el.dLength);
                el.dRadius = SCurveStartRadius(el, hz[i + 1], rp, el.dRadius);
            }
        }
        return true;
    });
}

}  // namespace Kelby::Entry
