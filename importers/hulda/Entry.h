#pragma once
// Hulda's importer: the English horizontal and vertical reports of the Hulda
// road-design program (TAB-separated tables) and its GRD cross-section files.
// Every procedure traps its failures, reports them through API::ErrHandler
// with its own name as the source and answers false. Rows the readers cannot
// use are skipped with a line in the log.
//
// Element lists come back 1-based (slot 0 empty). The files carry no unit and
// no station equations.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

namespace Hulda::Entry {

// Horizontal report of slot 1: per curve group the entry transition, the
// curve and the exit transition, the straights between them, and the points
// that open and close the alignment; start azimuths are computed from the
// element starts. sName becomes the file title; staEq is left as passed.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Vertical report of slot 2: intersection points with circular curves, their
// columns found by the two caption rows.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// GRD file of slot 3: sections of offset and height points, one layer "Layer".
bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);
// The reports carry no unit: 0, the user chooses.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- cells of a report row ----------------------------------------------

// The cells of a row: views of the texts between TABs, empty ones kept, so
// that cell n (1-based) is the report's column n. They point into sLine.
using TCells = std::vector<std::string_view>;
TCells SplitCells(std::string_view sLine);
// True when column nColumn exists in the row and is not blank.
bool IsCellFilled(const TCells& cells, int nColumn);

// ---- vertical report captions ---------------------------------------------

// Columns of the vertical report (1-based cell numbers of the data rows).
struct TVtReportColumns {
    int nStation = -1;
    int nHeight = -1;
    int nRadius = -1;
    int nType = -1;
    int nCurveStart = -1;
    int nCurveEnd = -1;
};
// Finds the six columns from two caption rows: a group caption of the first
// row covers the empty cells after it; the pair (group, column caption)
// names a column. True when all six were found.
bool FindVtReportColumns(const TCells& row1, const TCells& row2, TVtReportColumns& cols);

}  // namespace Hulda::Entry
