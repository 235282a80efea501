#pragma once
// Gorvo's importer: GDX files, text exports that carry one or more axes, each
// with a horizontal and a vertical alignment block. The first axis is read.
// The horizontal and the vertical slot usually name the same file; each
// import reads the whole file and keeps its own block.
//
// Element lists come back 1-based (slot 0 empty). Azimuths in the file are
// gon; lengths, radii, chainages and heights are metres as they stand.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "platform/LineFile.h"

namespace Gorvo::Entry {

// Vertical rules: 1 reads each row as the start of an element running to the
// next row; 2 tries rule 1 and falls back on the vertex rule when its
// elements do not join up within the rounding of the rows (within kRule2Gap
// where that is not known). kRuleNone leaves the rows as
// read (the horizontal import, which drops them anyway).
inline constexpr int16_t kRuleNone = 0;
inline constexpr int16_t kRule1 = 1;
inline constexpr int16_t kRule2 = 2;
inline constexpr double kRule2Gap = 0.05;

// ---- the importer procedures ------------------------------------------------

// Horizontal block of the first axis. sName becomes the file title (the
// axis name is not used); staEq is left as passed. True when at least one
// element was read; a file without start station or rows answers false
// without a message.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Vertical block of the first axis, completed by the rule the slot's filter
// index names: 2 is rule 2, anything else rule 1.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// Always metre.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// ---- the readers (one open file, one pass, each goes on where the last stopped)

// Reads the header block; answers the field separator ("," when the header
// names none). Raises 62 when the file holds no line and 10011 when it holds
// no "HEADER" line.
std::string ReadGdxHeader(Platform::LineReader& reader);
// Finds the first axis and its start station. sName gets the axis name ("" when
// the axis has none). False when the axis ends, or the file's last line is
// reached, before a start station. A start station that is not one whole
// number raises 13 naming sPath's line.
bool ReadGdxAxis(Platform::LineReader& reader, std::string& sName, double& dStation, const std::string& sPath = "");
// Reads the alignment blocks of the axis up to its "END AXIS" line into hz and
// vt (both emptied first) and completes vt by nRule. A block row none of
// whose fields starts with a number or a value mark is a caption (logged);
// in any other row of the wanted list (vt unless nRule is kRuleNone) a field
// that is not one whole number, or an empty one its kind needs, raises 13
// naming sPath's line and the field, and a row short of fields raises 9.
// A row outside both blocks refuses the file; a row that repeats the row
// before in every field is passed over (logged), and a plan row at the
// start point of the one before that differs from it refuses the file.
void ReadGdxAlignments(Platform::LineReader& reader, const std::string& sPath, const std::string& sSeparator,
                       double dStartStation, THzElements& hz, TVtElements& vt, int16_t nRule);

// Fields of a block row: runs of blanks count as one separator; any other
// separator (a TAB, one character or several) keeps its empty fields.
std::vector<std::string> SplitGdxFields(std::string_view sLine, const std::string& sSeparator);

// ---- vertical rules ---------------------------------------------------------

// Applies rule 1 or rule 2 to the raw rows; kRuleNone leaves them. rounding
// holds how each row printed its station, height and radius (1-based, as
// vt; empty when not known). Rule 2 takes neither reading where it builds
// a curve no profile has (NoProfile): it takes the other, or raises with
// the reasons of both.
void CompleteVertical(TVtElements& vt, int16_t nRule, const std::vector<CAligmentsDatas::TVtRounding>& rounding = {});
// Rule 1: each row the start of one element that runs to the next row.
void CompleteVtElements(TVtElements& vt);
// The vertex rule: rows are the vertices of the tangent polygon with the
// radius of the curve at each; the framework turns them into elements,
// judging each pair of touching curves by the rounding of its own printed
// rows. Curves that overlap beyond it raise (own message).
bool CompleteVtElementsV10(TVtElements& vt, const std::vector<CAligmentsDatas::TVtRounding>& rounding = {});
// Why the elements are no profile: a grade beyond 100 %, or a curve that
// turns through more than kMostTurn; empty when they are one.
std::string NoProfile(const TVtElements& vt);
inline constexpr double kMostTurn = 0.35;  // radians, 20 degrees

}  // namespace Gorvo::Entry
