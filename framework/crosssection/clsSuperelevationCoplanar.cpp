// Coplanar double track: heights of one track derived from another profile so
// that both tracks lie in one inclined plane, and cant stations measured on
// one alignment re-expressed on another.
#include <cmath>
#include <optional>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/core/API.h"
#include "framework/core/ErrRecord.h"
#include "framework/core/ST.h"
#include "framework/crosssection/clsSuperelevation.h"

namespace {

enum class eSide { None, Left, Right };

// Plans of one track and of the other, with the other's start index.
struct TrackPair {
    THzElements hzOwn;
    THzElements hzOther;
    // Stays empty when the other track has no plan elements, so it may be dereferenced only after
    // UBound(hzOther) has been checked.
    std::optional<Alg::clsHzStartIndex> indexOther;
    int32_t nHint = 1;
};

// Plans kept while a CoplaneGeneration lives, filled on first use. The slot is the track number
// minus 2, so track 3 uses pairs[1] with track 2 as its other.
struct Generation {
    std::optional<TrackPair> pairs[2];  // own track 2, own track 3
};

// One pointer per thread: a generation opened on one thread is not seen by another, and null means
// that the plans are read afresh for each height.
Generation*& Current() {
    static thread_local Generation* p = nullptr;
    return p;
}

TrackPair ReadPair(uint8_t nAligment, uint8_t nOther) {
    TrackPair tp;
    tp.hzOwn = CAligmentsDatas::GetAligmentHz(nAligment);
    tp.hzOther = CAligmentsDatas::GetAligmentHz(nOther);
    if (UBound(tp.hzOther) >= 1) tp.indexOther.emplace(tp.hzOther, 1, UBound(tp.hzOther));
    return tp;
}

}  // namespace

// Only the outermost object on a thread creates the shared plans and owns them; a nested one finds
// them present and does not claim them. A plan is read once in that lifetime, so a change made to
// it meanwhile is not picked up.
CoplaneGeneration::CoplaneGeneration() {
    if (Current()) return;
    Current() = new Generation();
    m_bOwner = true;
}

// Nested objects leave the plans to the owner. The pointer is reset after the delete, otherwise
// the next generation would take the dead one for a live one.
CoplaneGeneration::~CoplaneGeneration() {
    if (!m_bOwner) return;
    delete Current();
    Current() = nullptr;
}

// Shifts dHeightCL by A, the rise across an offset, and B, a share of the cant, both from the
// interpolated slope at dChainage. True can also mean an unchanged height, as when no lower side
// is found. False comes before the first cant station, when the other track cannot be reached, or
// after a reported exception. dHeightCL is assigned only in the last step, so it keeps its value
// on false.
bool clsSuperelevation::CalcHeightVtAligmentCoplane(uint8_t nAligment, double dChainage, double dOffset,
                                                    double& dHeightCL, bool bIsVtAligmentSourceChainageCL) const {
    try {
        const double theta = GetSlopeInChainage(dChainage);
        const int32_t i = FindCantStation(dChainage);
        if (i < 0) return false;
        const TCantStation& st = stations[static_cast<std::size_t>(i)];

        const int nVtDef = bIsVtAligmentSourceChainageCL ? VtDefAlignment() : -1;
        const double dSin = std::sin(std::fabs(theta));
        const double dTan = std::tan(std::fabs(theta));
        double A = 0;
        double B = 0;
        if (!bIsVtAligmentSourceChainageCL) {
            A = std::fabs(dOffset) * dTan;
        } else if (nVtDef == 0) {
            A = std::fabs(dOffset) * dTan;
            // Half the cant across the base: with a base of 1.5 and a sine of 0.05, B is 0.0375.
            B = superelevationBase * 0.5 * dSin;
        } else if (nVtDef == 1 || nVtDef == 2) {
            if (nAligment != 2 && nAligment != 3) return true;  // height unchanged
            const uint8_t nOther = nAligment == 2 ? 3 : 2;
            // Called for every point of a track profile: a chainage off the plan,
            // or a track without one, fails quietly instead of a box per point.
            if (!(CAligmentsDatas::GetAligmentType(nAligment) & atHorizontal) ||
                !(CAligmentsDatas::GetAligmentType(nOther) & atHorizontal))
                return false;
            // dOffset is not used in this case: the spacing is measured by projecting dChainage
            // from this track's plan onto the other's.
            double dOffsetOther = 0;
            double dChainageOther = 0;
            if (Generation* g = Current()) {
                std::optional<TrackPair>& slot = g->pairs[nAligment - 2];
                if (!slot) slot.emplace(ReadPair(nAligment, nOther));
                TrackPair& tp = *slot;
                // The bounds are tested first because elements count from 1 and [1] must exist;
                // the same test guarantees that indexOther is filled.
                if (UBound(tp.hzOwn) < 1 || UBound(tp.hzOther) < 1 || dChainage < tp.hzOwn[1].dStartChainage)
                    return false;
                if (!Alg::ProjectChainToAnotherAligment(dChainage, tp.hzOwn, tp.hzOther, *tp.indexOther, tp.nHint,
                                                        dOffsetOther, dChainageOther))
                    return false;
            } else {
                const THzElements hzOwn = CAligmentsDatas::GetAligmentHz(nAligment);
                const THzElements hzOther = CAligmentsDatas::GetAligmentHz(nOther);
                if (UBound(hzOwn) < 1 || UBound(hzOther) < 1 || dChainage < hzOwn[1].dStartChainage) return false;
                if (!Alg::ProjectChainToAnotherAligment(dChainage, hzOwn, hzOther, dOffsetOther, dChainageOther))
                    return false;
            }
            A = std::fabs(dOffsetOther) * dTan;
            B = nVtDef == 2 ? dSin * superelevationBase : 0;
        }

        // The first argument is the answer for a positive radius, the second for a negative one; a
        // zero radius gives None and so an unchanged height.
        auto byRadius = [&](eSide right, eSide left) {
            const double r = CAligmentsDatas::GetAligmentHzWithChainage(nAligment, dChainage).dRadius;
            if (r > 0) return right;
            if (r < 0) return left;
            return eSide::None;
        };
        eSide side = eSide::None;
        switch (st.rotationPoint) {
            case rpNone:
                // The station's own cants decide first. When they are equal the interpolated slope
                // does, where a negative theta means less cant on the left: cants 0 and 0 growing
                // to 0 left and 0.1 right at the next station give Left in between.
                if (st.appliedCantLeft < st.appliedCantRight)
                    side = eSide::Left;
                else if (st.appliedCantLeft > st.appliedCantRight)
                    side = eSide::Right;
                else
                    side = theta < 0 ? eSide::Left : (theta > 0 ? eSide::Right : eSide::None);
                break;
            case rpInsideRail:
                side = byRadius(eSide::Right, eSide::Left);
                break;
            case rpOutsideRail:
                side = byRadius(eSide::Left, eSide::Right);
                break;
            case rpCenter:
                side = byRadius(eSide::Right, eSide::Left);
                break;
            case rpLeftRail:
                side = eSide::Left;
                break;
            case rpRightRail:
                side = eSide::Right;
                break;
            default:
                break;
        }
        if (side == eSide::None || (nAligment != 2 && nAligment != 3)) return true;

        const bool bLeftTrack = nAligment == 2;
        const bool bLeftLow = side == eSide::Left;
        const double h = dHeightCL;
        // Row of the table: the lower track's side keeps or loses A; B is the part
        // of the cant that the profile's reference line carries.
        if (!bIsVtAligmentSourceChainageCL) {
            dHeightCL = (bLeftTrack == bLeftLow) ? h - A : h + A;
        } else if (nVtDef == 0) {
            dHeightCL = ((bLeftTrack == bLeftLow) ? h - A : h + A) - B;
        } else if (nVtDef == 1) {
            dHeightCL = (bLeftTrack == bLeftLow) ? h : h + A;
        } else if (nVtDef == 2) {
            // With h 100, A 0.2 and B 0.075, the lower track gets 99.725 and the higher one
            // 99.925.
            dHeightCL = (bLeftTrack == bLeftLow) ? h - A - B : h - B;
        }
        return true;
    } catch (...) {
        API::ReportCurrentException("ModifyHeightVtAligmentCoplane");
    }
    return false;
}

// Collects the moved stations in a separate vector, so an exception while projecting leaves the
// table as it was. Only the station value of each copy changes; cants, rotation point and the rest
// go along unaltered.
bool clsSuperelevation::ProjectChainagesFromAlgimentToAligment(uint8_t nAligmentFrom, uint8_t nAligmentTo) {
    const char* kSource = "ProjectChainagesFromAlgimentToAligment";
    try {
        if (!(CAligmentsDatas::GetAligmentType(nAligmentFrom) & atHorizontal) ||
            !(CAligmentsDatas::GetAligmentType(nAligmentTo) & atHorizontal))
            Err::Raise(Err::kNotAvailable, "There are not Hz aligment to project the cant stations");

        const THzElements hzFrom = CAligmentsDatas::GetAligmentHz(nAligmentFrom);
        const THzElements hzTo = CAligmentsDatas::GetAligmentHz(nAligmentTo);
        if (UBound(hzFrom) < 1 || UBound(hzTo) < 1)
            Err::Raise(Err::kNotAvailable, "There are not Hz aligment to project the cant stations");
        const double dFromStart = hzFrom[1].dStartChainage;

        std::vector<TCantStation> projected;
        projected.reserve(stations.size());
        for (const TCantStation& st : stations) {
            double dOffset = 0;
            double dChainageTo = 0;
            if (st.station >= dFromStart &&
                Alg::ProjectChainToAnotherAligment(st.station, hzFrom, hzTo, dOffset, dChainageTo)) {
                TCantStation copy = st;
                copy.station = dChainageTo;
                projected.push_back(copy);
            } else {
                API::LogMsg("Cant station " + ST::DblToStr(st.station, 3) + " of alignment " +
                            std::to_string(nAligmentFrom) + " does not lie on alignment " +
                            std::to_string(nAligmentTo) + " and was dropped");
            }
        }
        stations = std::move(projected);
        // Projection need not keep the order, and FindCantStation's binary search needs ascending
        // stations.
        SortStations();
        // By now the table has been replaced, so this failure leaves it empty and returns false.
        if (stations.empty())
            Err::Raise(Err::kOwnMessage, "No cant station of alignment " + std::to_string(nAligmentFrom) +
                                             " lies on alignment " + std::to_string(nAligmentTo) +
                                             ": the cant table is empty");
        return true;
    } catch (...) {
        API::ReportCurrentException(kSource);
    }
    return false;
}
