#pragma once
// Jasko's importer: the plan (block "  3") and the profile (block "  4") of
// a TRF file in format 320, fixed-column text in numbered blocks. Both slots
// of a files page usually name the same file; each import reads its own
// block. Every procedure traps its failures, reports them through
// API::ErrHandler with its own name as the source and answers false.
//
// Element lists come back 1-based (slot 0 empty). Lengths are metres.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/alignment/AlignmentTypes.h"
#include "platform/LineFile.h"

namespace Jasko::Entry {

// Plan of slot 1: two lines per element (straight, arc, clothoid), start
// azimuths computed from the end points, the end radius of each element
// carried into the next. sName becomes the file title; staEq is left as
// passed.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Profile of slot 2: one line per element given by its end, turned into
// elements given by their start, and a closing vertex.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// TRF files are in metres: 3.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- the TRF file -----------------------------------------------------------

// The format every block header must give in columns 7 to 9.
inline constexpr int kTrfFormat = 320;

// Reads up to the header of block sBlock ("  3", "  4": its first three
// characters, blanks in columns 4-6, three digits in 7-9) and answers it;
// other lines are passed over. False for a file without a line (read nothing);
// raises 10011 when the file has no such block and 9999 when the header's
// format is not 320.
bool FindBlock(Platform::LineReader& reader, const std::string& sPath, std::string_view sBlock, std::string& sHeader);
// A line that starts with a blank ends a block when it is the header of the
// next one (its number right-aligned in columns 1-3, blanks in 4-6, three
// digits in 7-9); any other such line is an element line whose first field
// was left out, which refuses the file with the line and the field.
void EndBlockOrRaise(std::string_view sLine, const std::string& sPath, std::size_t nLine);
// Log line "<file> line <n>: <text>".
void LogLine(const std::string& sPath, std::size_t nLine, const std::string& sText);
// Logs the line and raises 10011 "not a valid file" (whose box shows only the
// language text).
[[noreturn]] void RaiseNotValid(const std::string& sPath, std::size_t nLine, const std::string& sWhy);
// The number in a field: blanks around it ignored, "." or "," as decimal
// point, nothing else in the field. False otherwise, d left alone.
bool FieldNumber(std::string_view sField, double& d);

}  // namespace Jasko::Entry
