#pragma once
// Rovik's importer: the alignment of an SDR record file. Each line is a
// record: a two-character code, then 16-character fields at columns 5, 21,
// 37 and 53. The plan is chained from a start record (29) by straights
// (31), arcs (32) and transitions (33); the profile is a list of vertical
// points (34, 37; 36 with a vertical curve). Records with any other code
// (a survey file holds many) are passed over. One file may hold both.
//
// Every Entry procedure traps its failures, reports them through
// API::ErrHandler under its own name and answers false; so does a file from
// which nothing could be stored (an empty file quietly, any other with the
// "not a valid file" message). Element lists come back 1-based.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Rovik::Entry {

// ---- the importer procedures ------------------------------------------------

// Plan records of the file of slot 1; sName becomes the file title.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Vertical points of the file of slot 2, as elements closed by a vertex.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// The files carry no unit: 0, the user chooses.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- records ------------------------------------------------------------------

// sCode becomes the line's first two characters. For the codes 29, 31, 32
// and 33 the record's fields are written into hz (29: start chainage,
// azimuth, X, Y; 31: azimuth, length; 32 and 33: length, radius), for 34
// and 37 into vt (chainage, height) and for 36 also the curve length (as
// vt's length); other fields of both stay as they are. Answers false, and
// writes nothing, for any other code and for a record whose fields do not
// all start with a number.
bool ParseAlignmentRecord(const std::string& sLine, THzElement& hz, TVtElement& vt, std::string& sCode);

// ---- readers (raise their failures; the procedures above trap them) --------

bool ReadSdrPlan(THzElements& hz, const std::string& sPath);
bool ReadSdrProfile(TVtElements& vt, const std::string& sPath);

}  // namespace Rovik::Entry
