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
    {"arbel", "plan", "arbel/eje1.plt", 1, "trailing blanks on every line", "refused without a report"},
    {"arbel", "plan", "printed/plan.plt", 1, "trailing blanks on every line", "refused without a report"},
    {"arbel", "profile", "arbel/eje1.alz", 1, "trailing blanks on every line", "refused without a report"},
    {"arbel", "profile", "printed/a.alz", 1, "trailing blanks on every line", "refused without a report"},
// ---- bosko
    {"bosko", "stringlines", "bosko/track.txt", 1, "trailing blanks on every line", "refused: not a valid file"},
// ---- cavik
// ---- dorin
// ---- elvar
// ---- fennic
// ---- gorvo
// ---- hulda
    {"hulda", "plan", "printed/road_hz.txt", 1, "an arc without transitions, A cells empty and L cells 0.000", "refused; with A 0.000 it converts"},
    {"hulda", "profile", "hulda/road1_vt.txt", 1, "a last vertex with its curve cells filled but no radius", "refused: the empty radius is taken for a missing value"},
    {"hulda", "sections", "hulda/road1.grd", 1, "trailing blanks on every line", "refused: '* ' is taken for no section mark (the mark is '*' alone)"},
    {"hulda", "sections", "hulda/road1.grd", 1, "a label in the station line's first word", "'P1 0.000' taken for a caption: the next point line becomes the station"},
// ---- ivrel
// ---- jasko
// ---- kelby
// ---- lumar
// ---- mavro
    {"mavro", "plan", "mavro/track.tit", 1, "a title line before the first record", "refused as not a valid file; its format skips lines before the first 10 record"},
    {"mavro", "profile", "mavro/track.nyl", 1, "a title of one word", "refused as not a valid file; its format ignores lines of fewer than three words"},
    {"mavro", "profile", "mavro/track.nyl", 1, "a title of two words", "refused as not a valid file; its format ignores lines of fewer than three words"},
// ---- nuvel
    {"nuvel", "profile", "nuvel/tunel.ver", 1, "text in the unread fourth word", "refused as not a valid file; its format does not read word 4"},
    {"nuvel", "profile", "printed/a.ver", 1, "text in the unread fourth word", "refused as not a valid file; its format does not read word 4"},
// ---- ordex
// ---- pexin
// ---- quorin
// ---- rovik
// ---- sendo
};
// clang-format on
