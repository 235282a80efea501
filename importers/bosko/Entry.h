#pragma once
// Bosko's importer: one stringline file per track, either a GENIO string
// file or a LandXML file whose alignments, breaklines and data points become
// stringlines. Every Entry procedure traps its failures, reports them through
// API::ErrHandler and answers false.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"
#include "importers/bosko/Genio.h"

namespace Bosko::Entry {

// ---- the importer procedures ------------------------------------------------

// Slot 1 is read as stringlines: these three are never called and answer false.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// The stringline file: LandXML when its extension is "xml" (any case),
// otherwise GENIO, whatever its content or the filter chosen.
bool ImportStrLnAligment(TStringLines& strLns, const std::string& sPath);
// The linear unit of a LandXML file's Units element (1..8); 0 for any other
// file, for a LandXML file without one and after a reported failure.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- readers ----------------------------------------------------------------

// Reads a GENIO file into strLns (set afresh). False after a reported
// failure, and with E_NOVALIDFILE when the file held no usable string; the
// set is then empty.
bool ReadBosko(TStringLines& strLns, const std::string& sPath);
// Reads the alignments, breaklines and data points of a LandXML file into
// strLns (set afresh); true when at least one stringline was read.
bool ReadBoskoXml(TStringLines& strLns, const std::string& sPath);

// ---- GENIO strings into stringlines -----------------------------------------

// True while strLns has room for another stringline (its count is a 16-bit
// number). When it has none, the first call of a file reports that sName and
// the stringlines after it are left out (bTold is then set).
bool RoomForStringLine(const TStringLines& strLns, const std::string& sName, bool& bTold, const char* sSource);

// Appends the stringline(s) of one string to strLns: 0 converted; 1 fewer
// than 2 points (nothing added, nothing reported); -1 failure (reported;
// pieces already added by a string split at gaps stay, the last ends the
// chain). Only whole stringlines are added. A value that overflows is not
// reported: it raises Err::kOverflow ("Overflow in line " + label), for the
// reader to refuse the file. dAngleFactor turns the bearings of a
// 12-dimension string into radians. With bGapMarks false, negative
// coordinates are kept as they are and never split the string. The string's
// point values may be changed (gap marks cleared).
int32_t ChangeGenio2StringLines(TStringLines& strLns, TGenioLine& line, double dAngleFactor, bool bGapMarks = true);

// A code of the list PBC PBT PC PT TS CS SC ST PCC PRC SS PAC PAT TT, read as
// its leading letters (a code of exactly 4 characters by its first 2).
bool IsGeometryPointCode(std::string_view sCode);
// Radius of the element that starts at a point of code sCode and radius field
// dRadius: 0 before a tangent, the infinite-radius mark 0.001 at a transition
// from a straight, else the field.
double GetRadiusOfPoint(std::string_view sCode, double dRadius);

}  // namespace Bosko::Entry
