#pragma once
// Pexin's importer: the plan (PTC), profile (LON) and cross-profile (PRO)
// files of one road design, each line a record of ";"-separated KEY=VALUE
// fields (importers/common/KeyValueRecord.h). Every Entry procedure traps
// its failures, reports them through API::ErrHandler under its own name and
// answers false; so does a file from which nothing could be stored (an empty
// file quietly, any other with the "not a valid file" message).
//
// Element lists come back 1-based (slot 0 empty). Angles in the files are
// gon, grades and crossfalls percent. The files carry no unit: metres.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Pexin::Entry {

// ---- the importer procedures ------------------------------------------------

// PTC file of slot 1; sName becomes the file title, staEq is left as passed.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// LON file of slot 2, closed by a vertex at the end of its last element.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// PRO file of slot 3. The heights come from the profile of the alignment
// being imported (the last one of the store), which the wizard stores
// before it reads the cross sections; without one the import is refused.
bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);
// Pexin reads no stringline files: logs 20000 and answers false.
bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath);
// Metres (3).
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- readers (raise their failures; the procedures above trap them) --------

// One horizontal element a record: AO start chainage, X, Y, G azimuth (gon),
// L length, R radius (turns counted the other way round in the file), A
// clothoid parameter, LR cubic parabola. Answers false for a file without
// records; raises "not a valid file" when records were read but none stored.
bool ReadPtc(THzElements& hz, const std::string& sPath);
// One vertical element a record: S chainage, Z height, P grade (percent),
// SL length, RP parabola radius, RC circular-curve radius.
bool ReadLon(TVtElements& vt, const std::string& sPath);
// One side of one cross profile a record: L side ("GAUCHE" left, anything
// else right), PMDEV chainage, N point count, D<k>/P<k> width and crossfall
// of segment k from the axis outward. vt is the profile the heights come from.
bool ReadPro(TCrossSections& cr, const TVtElements& vt, const std::string& sPath);

}  // namespace Pexin::Entry
