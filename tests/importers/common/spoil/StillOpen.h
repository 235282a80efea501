#pragma once
// kStillOpen: the spoilt numbers that the readers of main still convert to
// other output, found by this table and left to the readers' own mends. The
// test skips each with a message and fails when one of them is refused or
// unused after all, so that the list only shrinks; it is to be emptied, not
// added to. Keyed by converter, slot, file, filter, 1-based line and the number as
// printed ("0.0#2": the second alike on its line); forms: '*' "*******", '-' "-------", 'n' "nan", 'e' an empty
// cell, 'g' thousands grouped.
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
inline const std::vector<TStillOpen> kStillOpen = {
    {"cavik", "plan", "cavik/achse1.040", 1, 1, "040", "*-n", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 2, "040", "*-n", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 3, "040", "*-n", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 3, "1", "*", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 4, "040", "*-n", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 4, "1", "*", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 5, "040", "*-n", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 5, "1", "*", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 6, "040", "*-n", "a value mark is read as a value"},
    {"cavik", "plan", "cavik/achse1.040", 1, 6, "1", "*", "a value mark is read as a value"},
    {"cavik", "profile", "cavik/achse1.021", 1, 1, "021", "*-n", "a value mark is read as a value"},
    {"cavik", "profile", "cavik/achse1.021", 1, 2, "021", "*-n", "a value mark is read as a value"},
    {"cavik", "profile", "cavik/achse1.021", 1, 3, "021", "*-n", "a value mark is read as a value"},
    {"cavik", "profile", "cavik/achse1.021", 1, 3, "1", "*", "a value mark is read as a value"},
    {"kelby", "profile", "kelby/track1_profile.asc", 1, 6, "-3000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 3, "10", "*-", "a value mark is read as a value"},
    {"mavro", "plan", "mavro/track.tit", 1, 3, "1000.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 4, "8345.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 4, "5210.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 5, "10", "*-", "a value mark is read as a value"},
    {"mavro", "plan", "mavro/track.tit", 1, 5, "1120.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 6, "8388.4829", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 6, "5321.8447", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 6, "8415.4656", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 6, "5397.1328", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 6, "1200.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 7, "10", "*-", "a value mark is read as a value"},
    {"mavro", "plan", "mavro/track.tit", 1, 7, "1200.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 8, "8415.4656", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 8, "5397.1328", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 8, "8436.4365", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 8, "5545.0922", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 8, "1350.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 9, "10", "*-", "a value mark is read as a value"},
    {"mavro", "plan", "mavro/track.tit", 1, 9, "1350.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 10, "8436.4365", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 10, "5545.0922", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 10, "8431.4381", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 10, "5624.9131", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 10, "1430.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 11, "10", "*-", "a value mark is read as a value"},
    {"mavro", "plan", "mavro/track.tit", 1, 11, "1430.0000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 12, "8431.4381", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 12, "5624.9131", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 12, "8422.5295", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "plan", "mavro/track.tit", 1, 12, "5724.5155", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "profile", "mavro/track.nyl", 1, 1, "1000.000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "profile", "mavro/track.nyl", 1, 2, "1200.000", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "profile", "mavro/track.nyl", 1, 2, "8000.0", "g", "grouped thousands are read as the number before the comma"},
    {"mavro", "profile", "mavro/track.nyl", 1, 3, "6000.0", "g", "grouped thousands are read as the number before the comma"},
};
// clang-format on
