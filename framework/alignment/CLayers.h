#pragma once
// The layer lists of the exporting page: fills the page's layer tree from a
// stringline set or a cross-section set, and turns the user's ticks back into
// the stringline set's selection text.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/PageServices.h"

namespace CLayers {

// True when the set's first layer exists and has a name.
bool HasStrLnLayers(const TStringLines& strLns);
// Without layers one top-level entry per listable stringline (state 0 or -1);
// with layers one entry per layer with its listable stringlines as children.
// Raises the subscript error for a layer index outside the stringline list.
void FillStrLnLayers(IctlExporting& page, const TStringLines& strLns);
// One entry per layer definition that has a name list and a name; shows the
// layer frame when the set has layer definitions.
void FillCrLayers(IctlExporting& page, const TCrossSections& crs);
// The selection text made afresh from sBaseSelection (what was chosen before
// the exporting page, e.g. on the stringline selection page) and the page's
// current ticks: sBaseSelection followed by the ticked indexes, the first
// occurrence of sBaseSelection among them replaced by "$".
void SaveSelectedStrLns(const IctlExporting& page, TStringLines& strLns, const std::string& sBaseSelection);
// Adds a stringline index to a layer's index list unless it is already
// there. The list keeps one spare slot (0) at its end.
void AddStrLnToLayer(TStrLnLayer& layer, int16_t nIndex);

}  // namespace CLayers
