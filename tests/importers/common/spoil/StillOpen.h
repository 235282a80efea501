#pragma once
// kStillOpen: the spoilt numbers that the readers of main still convert to
// other output, found by this table and left to the readers' own mends. The
// test skips each with a message and fails when one of them is refused or
// unused after all, so that the list only shrinks; it is to be emptied, not
// added to. Keyed by converter, slot, file, filter, 1-based line and the number as
// printed ("0.0#2": the second alike on its line); forms: '*' "*******", '-' "-------", 'n' "nan", 'e' an empty
// cell, 'g' thousands grouped, 'l' a letter for its last digit.
#include <vector>

struct TStillOpen {
    const char* sConverter;
    const char* sSlot;
    const char* sFile;
    int nFilter;
    int nLine;
    const char* sNumber;
    const char* sForms;
    const char* sWhy;
};

// clang-format off
inline const std::vector<TStillOpen> kStillOpen = {};
// clang-format on
