#pragma once
// kRowsOpen: the changed lines that the readers still convert to other
// output, refuse (a blank line) or let a fault out of, found by the row
// table and left to the readers' own mends. The test skips each and fails
// when one of them is refused or the same after all, so that the list only
// shrinks. Keyed by converter, slot, file, filter and 1-based line; changes:
// 'd' written twice, 's' swapped with the next line, 'b' a blank line after
// it. One block per converter, each starting with its "// ---- NAME" line.
// KT_TABLES_LIST=1 prints the cases found in this form.
#include <vector>

struct TRowOpen {
    const char* sConverter;
    const char* sSlot;
    const char* sFile;
    int nFilter;
    int nLine;
    const char* sChanges;
    const char* sWhy;
};

// clang-format off
inline const std::vector<TRowOpen> kRowsOpen = {
// ---- arbel
    {"arbel", "plan", "tests/data/arbel/plan_listing.rtf", 1, 17, "d", "written twice: the last row has no \\row, so the RTF text joins the two copies into one row of 14 cells, read as a straight as a row of more than ten cells is (radius and parameter 0)"},
// ---- bosko
// ---- cavik
// ---- dorin
// ---- elvar
    {"elvar", "plan", "elvar/track_plan.xml", 1, 9, "s", "swapped with the next: other output"},
    {"elvar", "plan", "elvar/track_plan.xml", 1, 10, "s", "swapped with the next: other output"},
    {"elvar", "plan", "elvar/track_plan.xml", 1, 11, "s", "swapped with the next: other output"},
    {"elvar", "plan", "elvar/track_plan.xml", 1, 12, "s", "swapped with the next: other output"},
    {"elvar", "plan", "printed/plan.xml", 1, 9, "s", "swapped with the next: other output"},
    {"elvar", "plan", "printed/plan.xml", 1, 10, "s", "swapped with the next: other output"},
    {"elvar", "plan", "printed/plan.xml", 1, 11, "s", "swapped with the next: other output"},
    {"elvar", "plan", "printed/plan.xml", 1, 12, "s", "swapped with the next: other output"},
    {"elvar", "plan", "printed/plan.xml", 1, 13, "s", "swapped with the next: other output"},
    {"elvar", "plan", "printed/plan.xml", 1, 14, "s", "swapped with the next: other output"},
// ---- fennic
    {"fennic", "plan", "fennic/road_plan.xml", 1, 17, "s", "swapped with the next: other output"},
    {"fennic", "plan", "printed/plan.xml", 1, 9, "s", "swapped with the next: other output"},
    {"fennic", "plan", "printed/plan.xml", 1, 10, "s", "swapped with the next: other output"},
    {"fennic", "plan", "printed/plan.xml", 1, 11, "s", "swapped with the next: other output"},
    {"fennic", "plan", "printed/plan.xml", 1, 12, "s", "swapped with the next: other output"},
    {"fennic", "plan", "printed/plan.xml", 1, 13, "s", "swapped with the next: other output"},
    {"fennic", "plan", "printed/plan.xml", 1, 14, "s", "swapped with the next: other output"},
    {"fennic", "stringlines", "fennic/surface.xml", 1, 10, "d", "written twice: other output"},
    {"fennic", "stringlines", "fennic/surface.xml", 1, 11, "d", "written twice: other output"},
    {"fennic", "stringlines", "fennic/surface.xml", 1, 13, "d", "written twice: other output"},
    {"fennic", "stringlines", "fennic/surface.xml", 1, 19, "d", "written twice: other output"},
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
