#pragma once
// Arbel's importer: the plan and profile exports of the Arbel design
// program. Plan: the "*PLT" record file and the RTF plan listing. Profile:
// the "*ALZ" record file, the RTF profile listing and the text listing of
// the MS-DOS edition. Every procedure traps its failures, reports them
// through API::ErrHandler and answers false.
//
// Element lists come back 1-based (slot 0 empty). Azimuths in the files are
// gon; percent grades are divided by 100. Neither format carries a unit or
// station equations.
#include <cstdint>
#include <string>

#include "framework/alignment/AlignmentTypes.h"

namespace Arbel::Entry {

// ---- the importer procedures ------------------------------------------------

// Plan of slot 1: the RTF listing when the extension is "rtf" (any case),
// else the record file. sName becomes the file title; staEq is left as passed.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Profile of slot 2: the RTF listing by extension; otherwise a first line
// starting "*ALZ" picks the record file, anything else the MS-DOS listing.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// Arbel's files carry no unit: 0, the user chooses.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- plan readers -----------------------------------------------------------

// "*PLT" / "*PLT1" record file: one point a row (station, X, Y, azimuth,
// radius, parameter); the radius and parameter of a row belong to the element
// that ends there. True when at least one element was read; a file without
// the header answers false without a message; the list is empty after any
// failure.
bool ReadPlt(THzElements& hz, const std::string& sPath);
// RTF plan listing: data rows of a table (station k+m, length, X, Y, azimuth,
// radius, parameter). The rows are expected as the RTF text gives a table:
// each cell followed by a TAB, so a row of seven cells has eight fields.
bool ReadPlaRtf(THzElements& hz, const std::string& sPath);

// Next line of a listing text from nPosition (1-based, start at 1): the
// text up to the next CR LF, lone CR or lone LF, which is passed over. The
// last line is returned also when no line end follows it. bEnd is set, and
// "" answered, once the text is exhausted.
std::string GetNextLine(const std::string& sText, int32_t& nPosition, int32_t nLength, bool& bEnd);
// Makes "." the only decimal separator and drops thousands separators: the
// later of the last "." and the last "," is the decimal separator
// ("1.234,56" and "1,234.56" give "1234.56").
void NormalizeDecimal(std::string& sNumber);

// ---- profile readers --------------------------------------------------------

// "*ALZ" / "*ALZ1" record file of vertices (station; height "C" or grade
// "P"; curve by tangent "T", offset "F" or radius "R"), turned into elements.
bool ReadAlz(TVtElements& vt, const std::string& sPath);
// Text listing of the MS-DOS edition: pages under a "==" header line,
// records of three lines, form feeds between pages, FF ESC at the end.
bool ReadAlzListing(TVtElements& vt, const std::string& sPath);
// RTF profile listing: two header lines, then records of three lines.
bool ReadAlzRtf(TVtElements& vt, const std::string& sPath);

}  // namespace Arbel::Entry
