#pragma once
// Building a cross-section set from the points that importers read: one
// section at a time, one section layer per non-empty point list. No Qt.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/TCrSourcePoint.h"

// The four fixed layers of the importers that sort every point into them;
// each number is the layer's index in the set's layer definitions.
enum eCrFixedLayer : int16_t {
    crTaludes = 0,
    crCunetas = 1,
    crSubrasante = 2,
    crRasante = 3,
};

// One fixed layer of a section as an importer hands it over: its code letter
// ("T", "C", "S", "R") and the number of points in its list.
struct TCrFixedLayer {
    std::string sCode;
    int32_t lCount = 0;
};

namespace CovertData {

// The names of the four fixed layers, by eCrFixedLayer.
inline const char* const kFixedLayerNames[4] = {"Taludes", "Cunetas", "Subrasante", "Rasante"};

// Appends a section at dChainage with the fixed layers whose count is above 0
// (layers is 1-based, entries 1 to 4; points0..3 are 1-based lists). Appends
// nothing when no count is above 0; answers whether a section was appended.
// Raises the subscript error when layers has no entry 4.
bool AddCrSection4Layers(TCrossSections& cr, double dChainage, const std::vector<TCrFixedLayer>& layers,
                         const std::vector<TCrSourcePoint>& points0, const std::vector<TCrSourcePoint>& points1,
                         const std::vector<TCrSourcePoint>& points2, const std::vector<TCrSourcePoint>& points3);

// Appends a section at dChainage; list i (1-based points) becomes layer i
// after its consecutive duplicates are removed, when it has points. The
// section is appended even when every list is empty.
void AddCrSection(double dChainage, TCrossSections& cr, std::vector<std::vector<TCrSourcePoint>>& lists);

// Appends a section layer numbered nLayer with points 1 to nCount of the
// list (all of them when nCount is below 0) to section nSection, drops its
// repeated points and, the first time the layer receives points, names them.
// Raises the subscript error for a section outside the set.
void AddCrLayer(TCrossSections& cr, const std::vector<TCrSourcePoint>& points, int32_t nSection, int16_t nLayer,
                int32_t nCount = -1);

// Removes consecutive points (1-based list) whose offset and height both
// differ by less than 0.0001 from the point before in the input; answers the
// number removed.
int32_t CleanCrPoints(std::vector<TCrSourcePoint>& points);

}  // namespace CovertData
