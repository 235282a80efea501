/*
 * Turns a list of points into one stringline and links it to an earlier piece of the same name
 * when merging is asked for. The three public overloads hand their points to one template, which
 * only needs a size and indexed access. It looks up the earlier piece, builds the new line in a
 * local variable, chains the two by index and then appends. Slot 0 of the set, of the elements and
 * of the vertical rows is a filler, so index 0 can mean none.
 */
#include "importers/fennic/PointLists.h"

#include <limits>

#include "framework/alignment/Alg.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/alignment/GM.h"
#include "framework/core/API.h"
#include "framework/core/Checked.h"
#include "importers/common/EntryTrap.h"

namespace CAligmentsDatas {

// With an element starting at 100 and 50 long, and pt 5 beyond its end, the answer is 155. A gap
// between two pieces therefore counts in the chainage.
double ChainageBeyondEnd(const THzElement& el, const TPoint& pt) {
    const TPoint end = Alg::GetCoordOnLine(el.dLength, el);
    return Checked::Finite(el.dStartChainage + el.dLength + GM::Distance(end, pt));
}

namespace {

// Index of the last polyline stringline named sName before the new one, 0 for none.
int FindPrevious(const TStringLines& strLns, const std::string& sName, int nNew, TStrLnNames* pNames) {
    // A given map is the sole source: a name missing from it counts as new, even if the set holds
    // such a line.
    if (pNames) {
        const auto it = pNames->find(sName);
        return it == pNames->end() ? 0 : it->second;
    }
    // Runs backwards so that the latest piece is found, the one a further piece must be chained
    // to.
    for (int i = nNew - 1; i >= 1; --i) {
        const TStringLine& line = strLns.Lines[static_cast<size_t>(i)];
        if (line.sName == sName && !line.bGeometry) return i;
    }
    return 0;
}

// list: a span of points or a reader's chunked list.
template <class List>
bool ConvertList(const List& list, bool bPlanOnly, const std::string& sName, TStringLines& strLns, bool bMerge,
                 int nAligment, TStrLnNames* pNames) {
    const int n = static_cast<int>(list.size());
    // Tested before the trap, so a short list answers false without a report.
    if (n < 2) return false;
    // Point i of the list, counted from 1.
    const auto point = [&](int i) -> TPoint { return list[static_cast<size_t>(i) - 1]; };
    const auto height = [&](int i) { return bPlanOnly ? NULL_VALUE : point(i).dZ; };
    return CommonEntry::Trapped("Convert_PointList3D_to_TStringLines", [&]() -> bool {
        THzElements alignment;
        if (nAligment >= 0) {
            alignment = GetAligmentHz(nAligment);
            if (UBound(alignment) < 1) return false;
        }
        if (strLns.Lines.empty()) strLns.Lines.resize(1);
        // Indexes are 16-bit in the set and its layers.
        if (UBound(strLns.Lines) >= std::numeric_limits<int16_t>::max())
            Err::Raise(Err::kOverflow, "Too many stringlines for one set");
        // Built aside and appended whole, so that a failure leaves the set as it was.
        const int nNew = UBound(strLns.Lines) + 1;
        // The limit above keeps nNew within 32767, so the narrowing casts of indexes below lose
        // nothing.
        TStringLine line;
        const int nPrevious = bMerge ? FindPrevious(strLns, sName, nNew, pNames) : 0;
        if (nPrevious > 0) {
            const int16_t nPrevState = strLns.Lines[static_cast<size_t>(nPrevious)].nState;
            // Each later piece stores the index of the first one, not of its neighbour. With
            // pieces at 3, 5 and 8, both 5 and 8 get state 3, while 3 itself is marked -1.
            line.nState = nPrevState == 0 || nPrevState == -1 ? static_cast<int16_t>(nPrevious) : nPrevState;
            line.nNextPiece = -1;
        }
        line.sName = sName;
        line.Hz.reserve(static_cast<size_t>(n));
        line.Vt.reserve(static_cast<size_t>(n) + 1);
        line.Hz.emplace_back();
        line.Vt.emplace_back();

        if (nAligment >= 0) {
            double dOffset = 0;
            Alg::GetChainageOffsetFromHz(line.dStartChainage, line.dOffset, point(1), alignment, 1, UBound(alignment));
            // Only the first point's offset is kept; the last point's is dropped.
            Alg::GetChainageOffsetFromHz(line.dEndChainage, dOffset, point(n), alignment, 1, UBound(alignment));
        }
        double c = line.dStartChainage;
        // A further piece runs on from the earlier one even when an alignment has set its start
        // and end stations.
        if (nPrevious > 0) c = ChainageBeyondEnd(strLns.Lines[static_cast<size_t>(nPrevious)].Hz.back(), point(1));
        const double dFirst = c;
        for (int i = 2; i <= n; ++i) {
            // point() returns a copy; binding it to a const reference keeps it alive for this
            // pass.
            const TPoint& p0 = point(i - 1);
            const TPoint& p1 = point(i);
            const double d = GM::Distance(p0, p1);
            THzElement& h = line.Hz.emplace_back();
            h.nNumber = i - 1;
            h.dStartChainage = c;
            h.dStartX = p0.dX;
            h.dStartY = p0.dY;
            h.dStartAzimuth = GM::Azimuth(p0, p1);
            h.dLength = d;
            TVtElement& v = line.Vt.emplace_back();
            v.nNumber = i - 1;
            v.dChainage = c;
            v.dHeight = height(i - 1);
            // Points (0,0,10) and (30,40,12) are 50 apart and give grade 0.04. Repeated points
            // give an element of length 0, whose grade is set to 0 to avoid the division.
            v.dGrade = d == 0 ? 0.0 : Checked::Div(height(i) - height(i - 1), d);
            v.dLength = d;
            c = Checked::Finite(c + d);
        }
        // n points make n - 1 elements, so the last height needs a row of its own.
        TVtElement& closing = line.Vt.emplace_back();
        closing.nNumber = n;
        closing.dChainage = c;
        closing.dHeight = height(n);
        // Without an alignment the piece's own stations: the export takes the
        // length of a split stringline from them.
        if (nAligment < 0) {
            line.dStartChainage = dFirst;
            line.dEndChainage = c;
        }

        if (nPrevious > 0) {
            TStringLine& prev = strLns.Lines[static_cast<size_t>(nPrevious)];
            if (prev.nState == 0) prev.nState = -1;
            // A link already set to a real piece is not overwritten.
            if (prev.nNextPiece == 0 || prev.nNextPiece == -1) prev.nNextPiece = static_cast<int16_t>(nNew);
        }
        // The append may move the set's storage, so prev must not be used after it.
        strLns.Lines.push_back(std::move(line));
        if (pNames && bMerge) (*pNames)[sName] = nNew;
        return true;
    });
}

}  // namespace

bool Convert_PointList3D_to_TStringLines(const std::vector<TPoint>& points, const std::string& sName,
                                         TStringLines& strLns, bool bMerge, int nAligment, TStrLnNames* pNames) {
    const std::span<const TPoint> all(points);
    // subspan(1) on an empty span is undefined, hence the test.
    return Convert_PointList3D_to_TStringLines(all.empty() ? all : all.subspan(1), false, sName, strLns, bMerge,
                                               nAligment, pNames);
}

bool Convert_PointList3D_to_TStringLines(std::span<const TPoint> points, bool bPlanOnly, const std::string& sName,
                                         TStringLines& strLns, bool bMerge, int nAligment, TStrLnNames* pNames) {
    return ConvertList(points, bPlanOnly, sName, strLns, bMerge, nAligment, pNames);
}

bool Convert_PointList3D_to_TStringLines(const TPointChunks& points, bool bPlanOnly, const std::string& sName,
                                         TStringLines& strLns, bool bMerge, int nAligment, TStrLnNames* pNames) {
    return ConvertList(points, bPlanOnly, sName, strLns, bMerge, nAligment, pNames);
}

}  // namespace CAligmentsDatas
