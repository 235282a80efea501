// Cross-section set building for the importers.
#include "framework/crosssection/CovertData.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Checked.h"
#include "framework/crosssection/CCrSec.h"

namespace CovertData {

namespace {

int32_t AppendSection(TCrossSections& cr, double dChainage) {
    cr.Sections.emplace_back();
    cr.Sections.back().dChainage = dChainage;
    return static_cast<int32_t>(cr.Sections.size()) - 1;
}

}  // namespace

bool AddCrSection4Layers(TCrossSections& cr, double dChainage, const std::vector<TCrFixedLayer>& layers,
                         const std::vector<TCrSourcePoint>& points0, const std::vector<TCrSourcePoint>& points1,
                         const std::vector<TCrSourcePoint>& points2, const std::vector<TCrSourcePoint>& points3) {
    bool bAny = false;
    for (int k = 1; k <= 4; ++k)
        if (Checked::At(layers, k).lCount >= 1) bAny = true;
    if (!bAny) return false;
    const std::vector<TCrSourcePoint>* lists[4] = {&points0, &points1, &points2, &points3};
    const int32_t nSection = AppendSection(cr, dChainage);
    for (int k = 1; k <= 4; ++k) {
        const int32_t nCount = layers[static_cast<size_t>(k)].lCount;
        if (nCount > 0) AddCrLayer(cr, *lists[k - 1], nSection, static_cast<int16_t>(k - 1), nCount);
    }
    return true;
}

void AddCrSection(double dChainage, TCrossSections& cr, std::vector<std::vector<TCrSourcePoint>>& lists) {
    const int32_t nSection = AppendSection(cr, dChainage);
    for (size_t i = 0; i < lists.size(); ++i) {
        CleanCrPoints(lists[i]);
        if (UBound(lists[i]) >= 1) AddCrLayer(cr, lists[i], nSection, static_cast<int16_t>(i));
    }
}

void AddCrLayer(TCrossSections& cr, const std::vector<TCrSourcePoint>& points, int32_t nSection, int16_t nLayer,
                int32_t nCount) {
    TCrossSection& sec = Checked::At(cr.Sections, nSection);
    // Points 1 to n; a count beyond the list is cut to the list, so a list
    // and its count that disagree never add points that are not there.
    int32_t n = std::max(UBound(points), 0);
    if (nCount >= 0) n = std::min(n, nCount);
    // A layer number must fit the section layer's byte; an empty layer would
    // only trip the naming.
    if (n < 1 || nLayer < 0 || nLayer > 255) return;

    sec.Layers.emplace_back();
    TCrSectionLayer& layer = sec.Layers.back();
    layer.nLayer = static_cast<uint8_t>(nLayer);
    layer.Points.resize(static_cast<size_t>(n));
    for (int32_t k = 0; k < n; ++k) {
        layer.Points[static_cast<size_t>(k)].dOffset = points[static_cast<size_t>(k + 1)].dOffset;
        layer.Points[static_cast<size_t>(k)].dHeight = points[static_cast<size_t>(k + 1)].dHeight;
    }
    CCrSec::DeleteDuplicatedpoints(layer.Points);
    // The first points a layer receives get its first names; a layer number
    // without a definition keeps its points unnamed.
    if (static_cast<size_t>(nLayer) < cr.LayerDefs.size() && cr.LayerDefs[static_cast<size_t>(nLayer)].Names.empty())
        CCrSec::NameLayerPoints(layer, cr.LayerDefs[static_cast<size_t>(nLayer)]);
}

int32_t CleanCrPoints(std::vector<TCrSourcePoint>& points) {
    const int32_t n = UBound(points);
    if (n < 2) return 0;
    std::vector<TCrSourcePoint> kept;
    kept.reserve(points.size());
    kept.push_back(points[0]);  // slot 0, not a point
    kept.push_back(points[1]);
    for (int32_t i = 2; i <= n; ++i) {
        const TCrSourcePoint& a = points[static_cast<size_t>(i - 1)];
        const TCrSourcePoint& b = points[static_cast<size_t>(i)];
        // Compared with the point before in the input, whether that was kept or not.
        if (std::fabs(b.dOffset - a.dOffset) < CCrSec::kSameOffset &&
            std::fabs(b.dHeight - a.dHeight) < CCrSec::kSameOffset)
            continue;
        kept.push_back(b);
    }
    const auto nDropped = static_cast<int32_t>(points.size() - kept.size());
    if (nDropped > 0) points = std::move(kept);
    return nDropped;
}

}  // namespace CovertData
