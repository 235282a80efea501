/*
 * Constant data with no logic of its own: each row picks one printed number in one example file
 * and the way of spoiling it that is still open. Code that uses the table has to walk it and
 * compare the fields itself, since nothing here sorts, indexes or checks the rows. The variable is
 * inline, so the source files that include the header share one vector instead of each building a
 * copy. The texts are string literals, which live as long as the program, so their pointers may be
 * kept.
 */
#pragma once
// kStillOpen: the spoilt numbers that the readers of main still convert to
// other output, found by this table and left to the readers' own mends. The
// test skips each with a message and fails when one of them is refused or
// unused after all, so that the list only shrinks; it is to be emptied, not
// added to. Keyed by converter, slot, file, filter, 1-based line and the number as
// printed ("0.0#2": the second alike on its line); forms: '*' "*******", '-' "-------", 'n' "nan", 'e' an empty
// cell, 'g' thousands grouped, 'l' a letter for its last digit, 'b' left out (blanks of its width).
#include <vector>

struct TStillOpen {
    // Compare this and the other texts by content, not by pointer: equal literals need not share
    // one address.
    const char* sConverter;
    // Rows here use plan, profile and sections. One converter can have rows in several slots, as
    // cavik has in plan and profile.
    const char* sSlot;
    const char* sFile;
    // The import filter the file is read with: 1 for secciones_completas.lst, 2 for
    // secciones_simples.lst.
    int nFilter;
    int nLine;
    // A text, not a value: sign, trailing zeros and comma count, so "0" and "0.000" differ and
    // "20,000" keeps its comma. The first of several alike has no suffix, so three zeros on one
    // line are "0", "0#2" and "0#3".
    const char* sNumber;
    // Letters from the list above. A row claims nothing about a form it does not name.
    const char* sForms;
    // For people, except for how it begins: Converted.h describes open cases whose reason starts
    // with "crash" as run in a child process, so keep that word for cases that end the process.
    const char* sWhy;
};

// clang-format off
inline const std::vector<TStillOpen> kStillOpen = {
// ---- arbel
// ---- bosko
// ---- cavik
    {"cavik", "plan", "cavik/achse1.040", 1, 6, "1", "b", "the axis left out: a blank axis field is the empty axis, a second axis that the centre-line dialog lists; without a chooser the first axis is read"},
    {"cavik", "plan", "printed/achse1.040", 1, 8, "1", "b", "the axis left out: a blank axis field is the empty axis, a second axis that the centre-line dialog lists; without a chooser the first axis is read"},
    {"cavik", "profile", "cavik/achse1.021", 1, 3, "1", "b", "the axis left out: a blank axis field is the empty axis, a second axis that the centre-line dialog lists; without a chooser the first axis is read"},
    {"cavik", "profile", "printed/a.021", 1, 5, "1", "b", "the axis left out: a blank axis field is the empty axis, a second axis that the centre-line dialog lists; without a chooser the first axis is read"},
// ---- dorin
    {"dorin", "plan", "dorin/alineaciones.lst", 1, 7, "150.000", "b", "left out, it converts to other output"},
    {"dorin", "plan", "dorin/alineaciones.lst", 1, 8, "450.000", "b", "left out, it converts to other output"},
    {"dorin", "plan", "dorin/alineaciones.lst", 1, 15, "150.000", "b", "left out, it converts to other output"},
    {"dorin", "plan", "printed/alineaciones.lst", 1, 5, "439.0", "b", "left out, it converts to other output"},
    {"dorin", "plan", "printed/alineaciones.lst", 1, 6, "-2242.137", "b", "left out, it converts to other output"},
    {"dorin", "plan", "printed/alineaciones.lst", 1, 7, "93.0", "b", "left out, it converts to other output"},
    {"dorin", "plan", "printed/alineaciones.lst", 1, 8, "-837.165", "b", "left out, it converts to other output"},
    {"dorin", "plan", "printed/alineaciones.lst", 1, 9, "272.0", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 18, "0.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 18, "211.250", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 19, "211.150", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 19, "3.500", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 24, "211.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 24, "7.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 39, "0.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 39, "212.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 55, "1.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_completas.lst", 1, 55, "212.100", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 5, "0", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 5, "0#2", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 5, "0#3", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 5, "1", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 5, "100.500", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 5, "20,000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 5, "5.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 8, "0", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 8, "0#2", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 8, "0#3", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 8, "2", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 8, "20,000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 8, "4.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 8, "99.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 10, "0", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 10, "0#2", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 10, "0#3", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 10, "2", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 10, "20,000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 10, "6.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 10, "98.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 13, "0", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 13, "0#2", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 13, "0#3", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 13, "1", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 13, "101.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 13, "40.000", "b", "left out, it converts to other output"},
    {"dorin", "sections", "dorin/secciones_simples.lst", 2, 13, "5.000", "b", "left out, it converts to other output"},
// ---- elvar
// ---- fennic
// ---- gorvo
// ---- hulda
// ---- ivrel
// ---- jasko
    {"jasko", "plan", "jasko/voie1.trf", 1, 20, "2", "b", "left out, it converts to other output"},
    {"jasko", "plan", "printed/voie.trf", 1, 10, "21", "b", "left out, it converts to other output"},
// ---- kelby
    {"kelby", "profile", "kelby/track1_profile.asc", 1, 6, "-3000", "b", "left out, it converts to other output"},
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
