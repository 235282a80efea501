#include "importers/common/HzClosing.h"

#include "framework/alignment/Alg.h"
#include "framework/core/API.h"

namespace CommonEntry {

double EndAzimuth(const THzElements& hz) {
    if (hz.size() < 2) return 0.0;
    const THzElement& last = hz.back();
    TPoint end;
    if (Alg::GetCoordFromHzAligment(hz, last.dStartChainage + last.dLength, end)) return end.dAzimuth;
    API::LogMsg("The end direction of the alignment cannot be computed; the closing element takes 0");
    return 0.0;
}

}  // namespace CommonEntry
