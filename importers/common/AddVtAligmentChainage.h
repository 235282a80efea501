#pragma once
// Appending one vertical element to a 1-based element list, as the profile
// readers of several converters build their lists.
#include <cstdint>

#include "framework/alignment/AlignmentTypes.h"

namespace CommonEntry {

// Appends a copy of el after the last slot of vt and answers the new index.
// A list that was never sized (no slot 0) or an element with a value that is
// not finite is an error: it is logged (source "AddVtAligmentChainage", no
// box) and the answer is -1, vt unchanged.
int32_t AddVtAligmentChainage(const TVtElement& el, TVtElements& vt);

}  // namespace CommonEntry
