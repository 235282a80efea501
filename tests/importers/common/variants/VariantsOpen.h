#pragma once
// kVariantsOpen: the variants of good files that the readers still refuse,
// convert to other output or let a fault out of, found by the variants table
// and left to the readers' own mends. The test skips each and fails when one
// of them reads as the good file after all, so that the list only shrinks.
// Keyed by converter, slot, file, filter and the variant's name. One block
// per converter, each starting with its "// ---- NAME" line.
// KT_TABLES_LIST=1 prints the cases found in this form.
#include <vector>

struct TVariantOpen {
    const char* sConverter;
    const char* sSlot;
    const char* sFile;
    int nFilter;
    const char* sVariant;
    const char* sWhy;
};

// clang-format off
inline const std::vector<TVariantOpen> kVariantsOpen = {
// ---- arbel
// ---- bosko
// ---- cavik
// ---- dorin
// ---- elvar
// ---- fennic
// ---- gorvo
// ---- hulda
// ---- ivrel
// ---- jasko
// ---- kelby
// ---- lumar
// ---- mavro
// ---- nuvel
// ---- ordex
// ---- pexin
// ---- quorin
// ---- rovik
// ---- sendo
};
// clang-format on
