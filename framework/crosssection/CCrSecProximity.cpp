// Stringline names by proximity: the unnamed points between two named points
// are matched with the previous section's points between the points of the
// same two names, by nearness of offset.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "framework/crosssection/CCrSec.h"
#include "framework/crosssection/CNameTable.h"

namespace CCrSec {

namespace {

// Start of the nearest-point search: no real distance reaches it.
constexpr double kFarAway = 9e14;

// Candidates of a nearest-point search, by increasing offset (equal offsets
// in their list order), copies already left out where they must be.
using TCandidates = std::vector<std::pair<double, int32_t>>;

TCandidates PrepareCandidates(const std::vector<int32_t>& list, const std::vector<TCrPoint>& points,
                              bool bIncludeCopies) {
    TCandidates c;
    c.reserve(list.size());
    for (int32_t k : list) {
        const TCrPoint& p = Checked::At(points, k);
        if (!bIncludeCopies && p.bFlag1) continue;
        c.emplace_back(p.dOffset, k);
    }
    std::stable_sort(c.begin(), c.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return c;
}

// The walk of the nearest-point search over sorted candidates: the nearest
// resets the result, one as near within kSameOffset joins it, a farther one
// ends the walk. Candidates below the reference only come nearer, so the walk
// can start at the last of them (and its ties) found by binary search.
std::vector<int32_t> Nearest(const TCandidates& c, double dRef, bool bSameSide, double* pDistance) {
    auto lo = c.begin();
    auto hi = c.end();
    if (bSameSide) {
        if (dRef > 0.0)
            lo = std::partition_point(lo, hi, [](const auto& e) { return e.first < 0.0; });
        else if (dRef < 0.0)
            hi = std::partition_point(lo, hi, [](const auto& e) { return e.first <= 0.0; });
    }
    auto split = std::partition_point(lo, hi, [dRef](const auto& e) { return e.first < dRef; });
    auto start = split;
    if (split != lo) {
        start = split - 1;
        const double d = std::fabs(dRef - start->first);
        while (start != lo && std::fabs(dRef - (start - 1)->first) == d) --start;
    }
    std::vector<int32_t> out;
    double dBest = kFarAway;
    for (auto it = start; it != hi; ++it) {
        const double d = std::fabs(it->first - dRef);
        if (d < dBest) {
            out.assign(1, it->second);
            dBest = d;
        } else if (d - dBest < kSameOffset) {
            out.push_back(it->second);
        } else {
            break;
        }
    }
    if (pDistance) *pDistance = dBest;
    return out;
}

// The previous points sorted once by offset, with the first position of each
// name in that order, to answer GetPointsBetween for many segments.
class CPointsBetween {
public:
    explicit CPointsBetween(const std::vector<TCrPoint>& points) : m_points(points) {
        m_order.resize(points.size());
        std::iota(m_order.begin(), m_order.end(), 0);
        SortIdxByOffset(m_order, points);
        m_first.Reset(points.size());
        bool bAdded = false;
        for (size_t pos = 0; pos < m_order.size(); ++pos)
            m_first.Insert(points[static_cast<size_t>(m_order[pos])].sName, static_cast<int32_t>(pos), bAdded);
    }

    std::vector<int32_t> Between(const std::string& sFirst, const std::string& sSecond) const {
        const int32_t* a = m_first.Find(sFirst);
        const int32_t* b = m_first.Find(sSecond);
        // No start, no end, or the second name comes first: nothing between.
        if (!a || !b || *b <= *a) return {};
        std::vector<int32_t> out;
        for (int32_t pos = *a + 1; pos < *b; ++pos) {
            int32_t k = m_order[static_cast<size_t>(pos)];
            const std::string& s = m_points[static_cast<size_t>(k)].sName;
            if (s != sFirst && s != sSecond) out.push_back(k);
        }
        return out;
    }

private:
    const std::vector<TCrPoint>& m_points;
    std::vector<int32_t> m_order;
    CNameTable m_first;  // first position of each name in m_order
};

}  // namespace

bool IsSameSide(double a, double b) {
    const int sa = a > 0.0 ? 1 : (a < 0.0 ? -1 : 0);
    const int sb = b > 0.0 ? 1 : (b < 0.0 ? -1 : 0);
    return sa + sb != 0 || (sa == 0 && sb == 0);
}

std::vector<int32_t> GetPointsBetween(const std::vector<TCrPoint>& points, const std::string& sFirst,
                                      const std::string& sSecond) {
    return CPointsBetween(points).Between(sFirst, sSecond);
}

std::vector<TSegment> GetSegments(const std::vector<TCrPoint>& thisPts, const std::vector<TCrPoint>& prevPts) {
    std::vector<int32_t> named = GetNamedPointsIdx(thisPts);
    if (named.size() < 2) return {TSegment{}};
    std::vector<TSegment> segs(named.size() - 1);
    // Sorting the previous points is only needed once a segment has unnamed
    // points; where the this list is empty the previous list is not needed
    // and stays empty.
    std::optional<CPointsBetween> between;
    for (size_t k = 0; k + 1 < named.size(); ++k) {
        const int32_t p = named[k];
        const int32_t q = named[k + 1];
        TSegment& s = segs[k];
        for (int32_t i = p + 1; i < q; ++i) s.This.push_back(i);
        if (s.This.empty()) continue;
        if (!between) between.emplace(prevPts);
        s.Prev = between->Between(thisPts[static_cast<size_t>(p)].sName, thisPts[static_cast<size_t>(q)].sName);
    }
    return segs;
}

std::vector<int32_t> FindNearestPoints(const std::vector<int32_t>& candidates, double dReference,
                                       const std::vector<TCrPoint>& points, bool bIncludeCopies, bool bSameSide) {
    return Nearest(PrepareCandidates(candidates, points, bIncludeCopies), dReference, bSameSide, nullptr);
}

std::vector<TNearestPoints> MatchNearest(const std::vector<TCrPoint>& pointsA, const std::vector<int32_t>& listA,
                                         const std::vector<TCrPoint>& pointsB, const std::vector<int32_t>& listB,
                                         bool bIncludeCopies, bool bSameSide) {
    const TCandidates cand = PrepareCandidates(listA, pointsA, bIncludeCopies);
    std::vector<TNearestPoints> out;
    out.reserve(listB.size());
    for (int32_t j : listB) {
        double dDistance = NO_VALUE;
        std::vector<int32_t> near = Nearest(cand, Checked::At(pointsB, j).dOffset, bSameSide, &dDistance);
        if (near.empty()) continue;
        out.push_back({j, std::move(near), dDistance});
    }
    return out;
}

void SortNearestPoints(std::vector<TNearestPoints>& records) {
    std::stable_sort(records.begin(), records.end(), [](const TNearestPoints& a, const TNearestPoints& b) {
        return std::fabs(a.dDistance) < std::fabs(b.dDistance);
    });
}

int32_t OneToSeveral(std::vector<TCrPoint>& thisPts, int32_t t, const std::vector<TCrPoint>& prevPts,
                     const std::vector<int32_t>& prevList) {
    TCrPoint& one = Checked::At(thisPts, t);
    std::vector<int32_t> near = FindNearestPoints(prevList, one.dOffset, prevPts, true, true);
    if (near.empty()) return 0;
    one.sName = prevPts[static_cast<size_t>(near[0])].sName;
    // The lines of the further candidates meet this one here: each gets a copy
    // of the point that carries its name.
    TCrPoint copy;
    copy.dOffset = one.dOffset;
    copy.dHeight = one.dHeight;
    copy.bFlag1 = true;
    copy.bFlag2 = true;
    for (size_t k = 1; k < near.size(); ++k) {
        copy.sName = prevPts[static_cast<size_t>(near[k])].sName;
        thisPts.push_back(copy);
    }
    return static_cast<int32_t>(near.size());
}

int32_t SeveralToOne(const std::vector<TCrPoint>& prevPts, int32_t p, std::vector<TCrPoint>& thisPts,
                     const std::vector<int32_t>& thisList) {
    const TCrPoint& one = Checked::At(prevPts, p);
    std::vector<int32_t> near = FindNearestPoints(thisList, one.dOffset, thisPts, false, false);
    if (near.empty()) return 0;
    thisPts[static_cast<size_t>(near[0])].sName = one.sName;
    // The other points as near start lines of their own that branch off here.
    for (size_t k = 1; k < near.size(); ++k) thisPts[static_cast<size_t>(near[k])].sLinkName = one.sName;
    return 1;
}

int32_t SeveralToSeveral(std::vector<TCrPoint>& thisPts, const std::vector<int32_t>& thisList,
                         const std::vector<TCrPoint>& prevPts, const std::vector<int32_t>& prevList) {
    int32_t n = 0;
    try {
        if (thisList.size() == prevList.size()) {
            for (size_t k = 0; k < thisList.size(); ++k) {
                TCrPoint& t = Checked::At(thisPts, thisList[k]);
                const TCrPoint& p = Checked::At(prevPts, prevList[k]);
                if (!IsSameSide(t.dOffset, p.dOffset)) continue;
                t.sName = p.sName;
                ++n;
            }
        } else if (thisList.size() < prevList.size()) {
            // Lines end: each previous point claims its nearest this point, the
            // nearest pairs first.
            std::vector<TNearestPoints> recs = MatchNearest(thisPts, thisList, prevPts, prevList, false, true);
            SortNearestPoints(recs);
            std::vector<char> used(thisPts.size(), 0);
            for (const TNearestPoints& r : recs) {
                const auto t = static_cast<size_t>(r.Near[0]);
                if (used[t]) continue;
                thisPts[t].sName = prevPts[static_cast<size_t>(r.nIdx)].sName;
                used[t] = 1;
                ++n;
            }
        } else {
            // Lines begin: each this point claims its nearest previous point.
            std::vector<TNearestPoints> recs = MatchNearest(prevPts, prevList, thisPts, thisList, true, true);
            SortNearestPoints(recs);
            std::vector<char> used(prevPts.size(), 0);
            for (const TNearestPoints& r : recs) {
                const auto p = static_cast<size_t>(r.Near[0]);
                if (used[p]) continue;
                thisPts[static_cast<size_t>(r.nIdx)].sName = prevPts[p].sName;
                used[p] = 1;
                ++n;
            }
        }
    } catch (const ErrRecord& e) {
        if (e.lNumber != Err::kSubscriptOutOfRange) {
            ErrRecord r = e;
            r.sSource = "SeveralToSeveral";
            API::ErrHandler(r);
        }
    }
    return n;
}

int32_t NamesByProximity(CNaming& run, int32_t b, int32_t c) {
    TCrossSections& cr = run.Set();
    TCrSectionLayer& cur = Checked::At(Checked::At(cr.Sections, b).Layers, c);
    if (cur.bDone) return 0;
    const TCrSectionLayer* prev = GetPreviousLayer(cr, b, c);
    if (!prev) return 0;
    const std::vector<TCrPoint>& prevPts = prev->Points;
    std::vector<TCrPoint>& thisPts = cur.Points;

    int32_t n = 0;
    for (const TSegment& s : GetSegments(thisPts, prevPts)) {
        const std::vector<int32_t>& T = s.This;
        const std::vector<int32_t>& P = s.Prev;
        if (T.empty() || P.empty()) continue;
        if (T.size() == 1 && P.size() == 1) {
            thisPts[static_cast<size_t>(T[0])].sName = prevPts[static_cast<size_t>(P[0])].sName;
            ++n;
        } else if (T.size() == 1) {
            n += OneToSeveral(thisPts, T[0], prevPts, P);
        } else if (P.size() == 1) {
            n += SeveralToOne(prevPts, P[0], thisPts, T);
        } else {
            n += SeveralToSeveral(thisPts, T, prevPts, P);
        }
    }
    return n;
}

}  // namespace CCrSec
