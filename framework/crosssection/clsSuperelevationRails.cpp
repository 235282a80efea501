// Rails from the cant table: cross slope, lower rail, rail offsets and heights
// at a chainage, and the rails of a whole track written as cross sections.
#include <algorithm>
#include <cmath>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "framework/landxml/CLandXML.h"

namespace {

// Raised when a track has neither its own profile nor a chosen stringline
// with one: rails at height 0 would be plainly wrong.
constexpr int32_t kNoHeightSource = Err::kOwnMessage;

// Two chainages closer than this are one section.
constexpr double kSameChainage = 1e-6;

}  // namespace

// Binary search over the ascending stations: the last station at or before
// dCh (the first of several equal ones); -1 before the first station.
int32_t clsSuperelevation::FindCantStation(double dCh) const {
    // For stations 100, 200, 200 and 300, chainage 200 gives index 1 but 250 gives index 2: a cant
    // step at 200 shows its first values there and its second values beyond. Chainage 50 gives -1,
    // and 400 gives the last index.
    auto less = [](const TCantStation& s, double d) { return s.station < d; };
    auto it = std::lower_bound(stations.begin(), stations.end(), dCh, less);
    if (it != stations.end() && it->station == dCh) return static_cast<int32_t>(it - stations.begin());
    return static_cast<int32_t>(it - stations.begin()) - 1;
}

// Starts from a copy of the station at nIndex and interpolates towards the next one. At the
// station itself and after the last one the copy goes out as it is, so the cant stays constant
// beyond the table. Callers must rule out the -1 of FindCantStation first.
TCantStation clsSuperelevation::ValuesAt(int32_t nIndex, double dCh, bool bWidthExcess) const {
    const TCantStation& here = Checked::At(stations, nIndex);
    TCantStation st = here;
    if (dCh == here.station || static_cast<std::size_t>(nIndex) + 1 >= stations.size()) return st;
    const TCantStation& next = stations[static_cast<std::size_t>(nIndex) + 1];
    // The station that opens a span decides how the whole span is interpolated.
    const int32_t kind = here.cantInterpolation;
    if (next.station != here.station) {
        // Without a rotation point the two rails carry separate cants; otherwise only appliedCant
        // is interpolated and the left and right values stay those of the station.
        if (here.rotationPoint == rpNone) {
            st.appliedCantLeft =
                InterpolateCant(dCh, here.station, next.station, here.appliedCantLeft, next.appliedCantLeft, kind);
            st.appliedCantRight =
                InterpolateCant(dCh, here.station, next.station, here.appliedCantRight, next.appliedCantRight, kind);
        } else {
            st.appliedCant = InterpolateCant(dCh, here.station, next.station, here.appliedCant, next.appliedCant, kind);
        }
    }
    if (bWidthExcess && next.widthExcess != here.widthExcess)
        st.widthExcess = InterpolateCant(dCh, here.station, next.station, here.widthExcess, next.widthExcess, kind);
    return st;
}

// Reads the plan, and the profile if asked for, so that a caller with many chainages can reuse the
// result. A stringline that is not found is passed over: the missing part stays empty, so RadiusAt
// answers 0 or bHasHeight is false.
clsSuperelevation::TTrackData clsSuperelevation::MakeTrack(uint8_t nAligment, bool bNeedHeight) {
    TTrackData track;
    track.nAligment = nAligment;
    const int16_t nMask = CAligmentsDatas::GetAligmentType(nAligment);
    const bool bOwnHz = (nMask & atHorizontal) != 0;
    const bool bOwnVt = (nMask & atVertical) != 0;
    if (bOwnHz) track.Hz = CAligmentsDatas::GetAligmentHz(nAligment);
    if (bNeedHeight && bOwnVt) track.Vt = CAligmentsDatas::GetAligmentVt(nAligment);
    // A track given as stringlines: the chosen one is its plan (as on export)
    // and, without a profile of the track's own, its profile.
    if (!bOwnHz || (bNeedHeight && !bOwnVt)) {
        TStringLine strLn;
        if (CAligmentsDatas::GetAligmentStrLnWithName(strLn, nAligment, ChosenStringline(nAligment))) {
            if (!bOwnHz) track.Hz = std::move(strLn.Hz);
            if (bNeedHeight && !bOwnVt) track.Vt = std::move(strLn.Vt);
        }
    }
    track.bHasHeight = bNeedHeight && UBound(track.Vt) >= 1;
    return track;
}

// Zero stands for a straight and for a track without plan elements alike; callers treat both as
// having no inside rail.
double clsSuperelevation::RadiusAt(const TTrackData& track, double dCh) {
    if (UBound(track.Hz) < 1) return 0.0;
    return track.Hz[static_cast<std::size_t>(Alg::FindHzElementIndex(dCh, track.Hz))].dRadius;
}

// Angle in radians whose sine is the cant over the base: 0.15 on 1.5 gives sine 0.1 and an angle
// of about 0.1002. Without a rotation point it is positive when the left cant is larger; otherwise
// it follows the sign of appliedCant. Before the first station it is 0.
double clsSuperelevation::GetSlopeInChainage(double dChainage) const {
    const int32_t i = FindCantStation(dChainage);
    if (i < 0) return 0.0;
    const TCantStation st = ValuesAt(i, dChainage, false);
    if (st.rotationPoint == rpNone)
        return GM::ArcSin(Checked::Div(st.appliedCantLeft - st.appliedCantRight, superelevationBase));
    if (st.rotationPoint >= rpInsideRail && st.rotationPoint <= rpRightRail)
        return GM::ArcSin(Checked::Div(st.appliedCant, superelevationBase));
    return 0.0;
}

// Judges from the station at or before dCh, not from interpolated cants. lrUndetermined means that
// the answer hangs on a radius that is 0, or that dCh lies before the table; lrNone means a
// rotation point not listed here, and LowerRailSmartAt does not retry it.
int16_t clsSuperelevation::LowerRailAt(const TTrackData& track, double dCh) const {
    const int32_t i = FindCantStation(dCh);
    if (i < 0) return lrUndetermined;
    const TCantStation& st = stations[static_cast<std::size_t>(i)];
    auto byRadius = [&](int16_t nRight, int16_t nLeft) -> int16_t {
        const double r = RadiusAt(track, dCh);
        if (r > 0) return nRight;
        if (r < 0) return nLeft;
        return lrUndetermined;
    };
    switch (st.rotationPoint) {
        case rpNone:
            if (st.appliedCantLeft < st.appliedCantRight) return lrLeft;
            if (st.appliedCantLeft > st.appliedCantRight) return lrRight;
            return byRadius(lrRight, lrLeft);
        case rpInsideRail:
            return byRadius(lrRight, lrLeft);
        case rpOutsideRail:
            return byRadius(lrLeft, lrRight);
        case rpCenter:
            return byRadius(lrRight, lrLeft);
        case rpLeftRail:
            return lrLeft;
        case rpRightRail:
            return lrRight;
        default:
            return lrNone;
    }
}

// Asks LowerRailAt first and, where that is undecided, asks once more at a neighbour of the
// current cant station. The neighbour may be undecided too, and then the result stays
// lrUndetermined.
int16_t clsSuperelevation::LowerRailSmartAt(const TTrackData& track, double dCh) const {
    const int16_t nLower = LowerRailAt(track, dCh);
    if (nLower != lrUndetermined) return nLower;
    const int32_t i = FindCantStation(dCh);
    if (i < 0) return lrUndetermined;
    const bool bBefore = i > 0;
    const bool bAfter = static_cast<std::size_t>(i) + 1 < stations.size();
    if (!bBefore && !bAfter) return lrUndetermined;
    const double dBefore = bBefore ? std::fabs(dCh - stations[static_cast<std::size_t>(i) - 1].station) : 0.0;
    const double dAfter = bAfter ? std::fabs(dCh - stations[static_cast<std::size_t>(i) + 1].station) : 0.0;
    // The farther neighbour decides, the one before on a tie.
    const bool bTakeAfter = bAfter && (!bBefore || dAfter > dBefore);
    // With stations 0, 100 and 150 and chainage 110, the current station is 100, the distances are
    // 110 and 40, and station 0 decides.
    const std::size_t nTaken = bTakeAfter ? static_cast<std::size_t>(i) + 1 : static_cast<std::size_t>(i) - 1;
    return LowerRailAt(track, stations[nTaken].station);
}

int16_t clsSuperelevation::GetLowerRailFromCanTable(uint8_t nAligment, double dCh) const {
    try {
        return LowerRailAt(MakeTrack(nAligment, false), dCh);
    } catch (...) {
        API::ReportCurrentException("GetLowerRailFromCanTable");
    }
    return lrUndetermined;
}

int16_t clsSuperelevation::GetLowerRailSmart(uint8_t nAligment, double dCh) const {
    try {
        return LowerRailSmartAt(MakeTrack(nAligment, false), dCh);
    } catch (...) {
        // Reported by nobody: the caller carries on with an undetermined rail.
    }
    return lrUndetermined;
}

// Works in three steps: heights and half gauge from the rotation point, then the width excess,
// then the signed results. False means that dCh lies before the first cant station; a track
// without heights raises instead, so the two cases can be told apart.
bool clsSuperelevation::RailsAt(const TTrackData& track, double dCh, double& dHosClLft, double& dHosClRgt,
                                double& dHgtLft, double& dHgtRgt) const {
    const int32_t i = FindCantStation(dCh);
    if (i < 0) return false;
    if (!track.bHasHeight)
        Err::Raise(kNoHeightSource, "Alignment " + std::to_string(track.nAligment) +
                                        " has no profile for its rails: neither a vertical alignment nor a chosen "
                                        "stringline with heights");
    const TCantStation st = ValuesAt(i, dCh, true);
    const double h = Alg::GetHeightFromVt(track.Vt, dCh);
    const double g = gauge;
    const double b = superelevationBase;
    const double c = st.appliedCant;

    // Half the gauge as seen from above, shortened by the tilt: with b 1.5, dCant 0.15 and g 1.435
    // it is about 0.7139 instead of 0.7175.
    auto halfOver = [&](double dCant) { return Checked::Sqrt(b * b - dCant * dCant) * Checked::Div(0.5 * g, b); };
    double k = g / 2;
    double hL = h;
    double hR = h;
    // The rail in the lambda's name stays at the profile height and the other one gets c added;
    // both lambdas also replace the flat half gauge k.
    auto leftRail = [&] {
        k = halfOver(c);
        hL = h;
        hR = h + c;
    };
    auto rightRail = [&] {
        k = halfOver(c);
        hL = h + c;
        hR = h;
    };

    switch (st.rotationPoint) {
        case rpNone:
            // Each rail adds its own cant to the profile height, and only their difference tilts
            // the track: 0.05 left and 0.15 right at height 100 give 100.05 and 100.15, with a
            // tilt from 0.1.
            k = halfOver(st.appliedCantLeft - st.appliedCantRight);
            hL = h + st.appliedCantLeft;
            hR = h + st.appliedCantRight;
            break;
        case rpLeftRail:
            leftRail();
            break;
        case rpRightRail:
            rightRail();
            break;
        case rpInsideRail:
        case rpOutsideRail:
        case rpCenter: {
            const double r = RadiusAt(track, dCh);
            if (r == 0) break;  // straight: flat track, offsets g/2
            const bool bRight = r > 0;
            if (st.rotationPoint == rpInsideRail) {
                bRight ? rightRail() : leftRail();
            } else if (st.rotationPoint == rpOutsideRail) {
                bRight ? leftRail() : rightRail();
            } else {
                k = halfOver(c);
                // The profile runs midway between the rails: at height 100 with c 0.1 and a
                // positive radius, left is 100.05 and right 99.95.
                hL = bRight ? h + c / 2 : h - c / 2;
                hR = bRight ? h - c / 2 : h + c / 2;
            }
            break;
        }
        default:
            break;
    }

    double dLeft = k;
    double dRight = k;
    const double w = st.widthExcess;
    if (w != 0) {
        // The tilt is taken over the base widened by w, and only the part of w seen from above, w
        // times the cosine, goes into the offsets.
        const double alpha = std::fabs(GM::ArcSin(Checked::Div(hL - hR, w + b)));
        const double e = w * std::cos(alpha);
        if (widthExcessType == weHalfToBothRails) {
            dLeft += e / 2;
            dRight += e / 2;
        } else if (widthExcessType == weHighestRail || widthExcessType == weLowestRail) {
            // The rail is looked up at the station, not at dCh, so the widened side cannot change
            // within a span. If it stays undetermined, neither offset grows.
            const int16_t s = LowerRailSmartAt(track, stations[static_cast<std::size_t>(i)].station);
            // A lower right rail means that the left one is the highest, hence the crossed test.
            const bool bToLeft = widthExcessType == weHighestRail ? s == lrRight : s == lrLeft;
            const bool bToRight = widthExcessType == weHighestRail ? s == lrLeft : s == lrRight;
            if (bToLeft) dLeft += e;
            if (bToRight) dRight += e;
        }
    }

    // Offsets to the left are negative and those to the right positive.
    dHosClLft = Checked::Finite(-dLeft);
    dHosClRgt = Checked::Finite(dRight);
    dHgtLft = Checked::Finite(hL);
    dHgtRgt = Checked::Finite(hR);
    return true;
}

// Loads plan and profile anew for a single chainage; ExportToLandXml makes the track once and
// calls RailsAt directly.
bool clsSuperelevation::ComputeRails(uint8_t nAligment, double dCh, double& dHosClLft, double& dHosClRgt,
                                     double& dHgtLft, double& dHgtRgt) const {
    try {
        return RailsAt(MakeTrack(nAligment, true), dCh, dHosClLft, dHosClRgt, dHgtLft, dHgtRgt);
    } catch (...) {
        API::ReportCurrentException("ComputeRails");
    }
    return false;
}

// Collects chainages from cant stations, clothoid reversals and non-linear spans, computes the
// rails at each, and writes those that succeeded. The two references return the first and last
// section written, which may be a narrower range than the window. The result tells whether a
// section was written, even if others failed.
bool clsSuperelevation::ExportToLandXml(double& rChainageStart, double& rChainageEnd, const std::string& sCrossSectName,
                                        uint8_t nAligment, double dChStart, double dChEnd) const {
    const char* kSource = "ExportToLandXML";
    bool bWritten = false;
    try {
        // Plan geometry: the chosen stringline's when the alignment has stringlines.
        THzElements hz;
        if (CAligmentsDatas::GetAligmentType(nAligment) & atStringLines) {
            const std::string sName = ChosenStringline(nAligment);
            TStringLine strLn;
            if (!CAligmentsDatas::GetAligmentStrLnWithName(strLn, nAligment, sName))
                Err::Raise(Err::kOwnMessage, "The stringline '" + sName + "' chosen for the rails of alignment " +
                                                 std::to_string(nAligment) + " was not found");
            hz = std::move(strLn.Hz);
        } else {
            hz = CAligmentsDatas::GetAligmentHz(nAligment);
        }

        // Both ends must be given; with only one of them the whole table goes out.
        const bool bWindow = dChStart != NO_VALUE && dChEnd != NO_VALUE;
        int32_t nFirst = 1;
        int32_t nLast = UBound(hz);
        if (bWindow && nLast >= 1) {
            nFirst = dChStart > hz[1].dStartChainage ? Alg::FindHzElementIndex(dChStart, hz) : 1;
            if (dChEnd < hz[static_cast<std::size_t>(nLast)].dStartChainage)
                nLast = std::min(Alg::FindHzElementIndex(dChEnd, hz) + 1, nLast);
        }

        std::vector<double> list;
        if (nLast >= 1 && !stations.empty()) {
            // Starts of clothoids that follow a clothoid turning the other way.
            const double dFrom = GetChainageStart();
            const double dTo = GetChainageEnd();
            // Turn of the preceding clothoid: 1 for a radius of 0 or more, -1 for a negative one,
            // 0 after another kind of element. With dA 100 in both, a radius of -300 followed by
            // 300 adds the start of the second.
            int nState = 0;
            for (int32_t e = nFirst; e <= nLast; ++e) {
                const THzElement& el = hz[static_cast<std::size_t>(e)];
                if (el.dStartChainage < dFrom - Alg::kSameStation || el.dStartChainage > dTo + Alg::kSameStation)
                    continue;
                if (!(el.dA > 0)) {
                    nState = 0;
                } else if (el.dRadius >= 0) {
                    if (nState == -1) list.push_back(el.dStartChainage);
                    nState = 1;
                } else {
                    if (nState == 1) list.push_back(el.dStartChainage);
                    nState = -1;
                }
            }
            // Stations, and every metre inside a span that is not linear.
            const double dStep = GM::GetUnitsFactor(luMeter, m_nTargetUnit);
            for (std::size_t s = 0; s < stations.size(); ++s) {
                const double dSta = stations[s].station;
                list.push_back(dSta);
                if (stations[s].cantInterpolation == ciLinear || s + 1 >= stations.size()) continue;
                const double dNext = stations[s + 1].station;
                for (long n = 1;; ++n) {
                    // Multiplying n instead of adding dStep repeatedly keeps rounding from
                    // building up. Between stations 10 and 12.5 with a step of 1 this adds 11 and
                    // 12; the station at 12.5 is added in its own turn.
                    const double d = dSta + static_cast<double>(n) * dStep;
                    if (!(d < dNext)) break;
                    list.push_back(d);
                }
            }
        }
        std::sort(list.begin(), list.end());
        std::vector<double> chainages;
        chainages.reserve(list.size());
        for (double d : list)
            if (chainages.empty() || d - chainages.back() >= kSameChainage) chainages.push_back(d);

        std::size_t i = 0;
        std::size_t k = chainages.empty() ? 0 : chainages.size() - 1;
        if (bWindow) {
            // A station at the window's start is in it, though rounding puts
            // it a hair before.
            i = static_cast<std::size_t>(
                std::lower_bound(chainages.begin(), chainages.end(), dChStart - Alg::kSameStation) - chainages.begin());
            auto beyond =
                std::upper_bound(chainages.begin() + static_cast<std::ptrdiff_t>(std::min(i, chainages.size())),
                                 chainages.end(), dChEnd);
            // k is the last index used, and it is the first chainage beyond dChEnd if there is
            // one: for chainages 0, 10, 20, 30 and a window from 5 to 15 the sections are 10 and
            // 20.
            k = beyond != chainages.end() ? static_cast<std::size_t>(beyond - chainages.begin())
                                          : (chainages.empty() ? 0 : chainages.size() - 1);
        }
        rChainageStart = 0;
        rChainageEnd = 0;
        // A single section is not exported: i equal to k ends here, as does a window that starts
        // after the last chainage.
        if (chainages.empty() || i >= k) return false;

        // Rails first: a chainage whose rails cannot be computed is left out, and
        // an export with none left writes no empty collection.
        struct TRails {
            double dCh, dLft, hLft, dRgt, hRgt;
        };
        const TTrackData track = MakeTrack(nAligment, true);
        std::vector<TRails> rails;
        rails.reserve(k - i + 1);
        std::size_t nSkipped = 0;
        ErrRecord firstErr;
        for (std::size_t j = i; j <= k; ++j) {
            TRails r{chainages[j], 0, 0, 0, 0};
            try {
                // RailsAt takes both offsets before both heights, unlike the field order of
                // TRails, which is that of the written point list. A false result is left out
                // without being counted as skipped.
                if (RailsAt(track, r.dCh, r.dLft, r.dRgt, r.hLft, r.hRgt)) rails.push_back(r);
            } catch (...) {
                if (nSkipped == 0) firstErr = API::CurrentError();
                ++nSkipped;
            }
        }

        std::string sVertexNames;
        if (nAligment == 1)
            sVertexNames = "Left,Right";
        else if (nAligment == 2)
            sVertexNames = "Left_L,Right_L";
        else if (nAligment == 3)
            sVertexNames = "Left_R,Right_R";

        // In these tag calls false opens an element and true closes it; a close is written only
        // after its open succeeded.
        if (!rails.empty() && CLandXML::TagCrossSects(false, "")) {
            for (const TRails& r : rails) {
                if (!CLandXML::TagCrossSect(false, ST::DblToStr(r.dCh, 6), sCrossSectName)) continue;
                if (CLandXML::TagCrossSectSurf(false, "Rails")) {
                    CLandXML::TagPntList2D(ST::DblToStr(r.dLft, 6) + " " + ST::DblToStr(r.hLft, 6) + " " +
                                           ST::DblToStr(r.dRgt, 6) + " " + ST::DblToStr(r.hRgt, 6));
                    // Only tracks 1 to 3 name their rails; an empty name would close
                    // the surrounding feature in the plain form.
                    if (!sVertexNames.empty()) CLandXML::TagVertexName(sVertexNames);
                    if (!bWritten) rChainageStart = r.dCh;
                    rChainageEnd = r.dCh;
                    bWritten = true;
                    CLandXML::TagCrossSectSurf(true, "Rails");
                }
                CLandXML::TagCrossSect(true, "", "");
            }
            CLandXML::TagCrossSects(true, "");
        }

        // One report for the whole track, not one per section.
        if (nSkipped > 0) {
            // The first error carries the count for all: 3 failures among 20 chainages add "3 of
            // 20". Sections that succeeded stay written.
            firstErr.sDescription += "\r\n" + std::to_string(nSkipped) + " of " + std::to_string(k - i + 1) +
                                     " rail sections of alignment " + std::to_string(nAligment) + " were not written";
            firstErr.sSource = kSource;
            API::ErrHandler(firstErr);
        }
    } catch (...) {
        API::ReportCurrentException(kSource);
    }
    return bWritten;
}
