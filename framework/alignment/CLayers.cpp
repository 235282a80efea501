/*
 * Carries stringline and cross-section layers to the exporting page and brings the ticks back as
 * text. HasStrLnLayers decides the shape of the stringline tree, and both filling and saving ask
 * it, so the set's layers must not change between the two calls.
 */
#include "framework/alignment/CLayers.h"

#include <algorithm>

#include "framework/core/Checked.h"

namespace CLayers {

namespace {
// The checked access also vouches for the index, which lets the callers read Lines directly
// afterwards.
bool Listable(const TStringLines& strLns, int i) {
    const TStringLine& s = Checked::At(strLns.Lines, i);
    return s.nState == 0 || s.nState == -1;
}
}  // namespace

bool HasStrLnLayers(const TStringLines& strLns) { return !strLns.Layers.empty() && !strLns.Layers[0].sName.empty(); }

void FillStrLnLayers(IctlExporting& page, const TStringLines& strLns) {
    if (!HasStrLnLayers(strLns)) {
        for (int i = 1; i <= strLns.nCount; ++i)
            if (Listable(strLns, i)) page.AddLayer(strLns.Lines[static_cast<size_t>(i)].sName, static_cast<int16_t>(i));
        return;
    }
    for (const TStrLnLayer& layer : strLns.Layers) {
        const std::string sKey = page.AddLayer(layer.sName, -1);
        for (int16_t nIndex : layer.Indexes)
            if (Listable(strLns, nIndex))
                page.AddStringline(sKey, strLns.Lines[static_cast<size_t>(nIndex)].sName, nIndex);
    }
}

void FillCrLayers(IctlExporting& page, const TCrossSections& crs) {
    // The definition's own position is passed on, so skipped definitions leave gaps in the numbers
    // instead of shifting them.
    for (size_t i = 0; i < crs.LayerDefs.size(); ++i) {
        const TCrLayerDef& def = crs.LayerDefs[i];
        // A definition without names yet has no stringlines to offer.
        if (!def.Names.empty() && !def.sName.empty()) page.AddLayer(def.sName, static_cast<int16_t>(i));
    }
    if (!crs.LayerDefs.empty()) page.LayersVisible(true);
}

void SaveSelectedStrLns(const IctlExporting& page, TStringLines& strLns, const std::string& sBaseSelection) {
    std::string s = HasStrLnLayers(strLns) ? page.GetSelectedStringlinesIdx() : page.GetSelectedLayersIdx();
    // An empty base would be found at position 0 and put a stray "$" in front. With base "ab" and
    // ticks "abcab" the result is "ab$cab".
    if (!sBaseSelection.empty()) {
        if (auto pos = s.find(sBaseSelection); pos != std::string::npos) s.replace(pos, sBaseSelection.size(), "$");
    }
    strLns.sSelection = sBaseSelection + s;
}

void AddStrLnToLayer(TStrLnLayer& layer, int16_t nIndex) {
    if (std::find(layer.Indexes.begin(), layer.Indexes.end(), nIndex) != layer.Indexes.end()) return;
    // Adding 7 to an empty list gives {0}, {7}, then {7, 0}; adding 9 next gives {7, 9, 0}.
    if (layer.Indexes.empty()) layer.Indexes.push_back(0);
    layer.Indexes.back() = nIndex;
    layer.Indexes.push_back(0);
}

}  // namespace CLayers
