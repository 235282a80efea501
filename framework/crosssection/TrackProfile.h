#pragma once
// The profile of a rail track made from another alignment's profile: the
// other alignment is sampled, each sample carried across by perpendicular
// projection, its height corrected for a coplanar double track, and the
// chain of grade lines stored as the track's vertical elements.
#include <cstdint>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/core/PageServices.h"

class clsSuperelevation;

namespace CAligmentsDatas {

// Appends one point (a grade line) to vt: nothing for a height of NO_VALUE
// or a chainage not beyond the last one by more than 0.0001; the height is
// first corrected in place by the cant table when its track is coplanar.
void AddVtPoint(TVtElements& vt, const clsSuperelevation* pSup, double dChainage, double dOffset, double& dHeight,
                uint8_t nAligment, bool bIsVtAligmentSourceChainageCL);

// Gives alignment nAligmentTo a profile from alignment nAligmentFrom's,
// sampled every dStep metres (dMetre is one metre in the job's unit) along
// the source (bWalkSource) or along the target. True when the new profile
// was stored; False after Cancel, an error (reported) or when fewer than two
// points could be made (one message names the track). A False run leaves
// the target as it was.
bool CreateVtFromVt(uint8_t nAligmentTo, uint8_t nAligmentFrom, uint8_t nAligmentSup, double dStep,
                    IctlProgress& oProgress, bool bIsVtAligmentSourceChainageCL, bool bWalkSource, double dMetre = 1.0);

}  // namespace CAligmentsDatas
