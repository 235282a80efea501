#pragma once
// Numbered element rows: listings with one element a line, its values cut at
// runs of blanks, commas and TABs ("," is never a decimal point here). A plan
// row holds eight values (number, start chainage, X, Y, azimuth in gon,
// radius, transition parameter, length), a profile row six (number,
// chainage, height, grade, radius, length). Read by several converters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/alignment/AlignmentTypes.h"

namespace ElementRows {

inline constexpr int kHzValues = 8;
inline constexpr int kVtValues = 6;

// The values of a row: cut at runs of blanks, commas, TABs and form feeds,
// no empty ones.
std::vector<std::string> Tokens(std::string_view sLine);

// Reads the plan rows of the file into hz[1..n] (hz is reset to slot 0
// first). Lines without values are passed over; page lines by their own
// shape (a caption, a page count standing alone: TextRows::LineKindOf) are
// passed over and counted in one log line; a row with fewer than eight
// values raises 9 naming the line, one whose needed value does not read
// whole (thousands grouped, "5,000.0" where blanks part the values,
// included) raises 13; a file of captions only raises 10011. Values past the
// eighth are ignored. Raises the open errors of TextRows::OpenOrRaise.
void ReadHzRows(THzElements& hz, const std::string& sPath);
// The same for profile rows (six values) into vt[1..n]; a row that cannot
// follow the one before (FollowFault), or that starts at the chainage of a
// row of no length with another height (a step), refuses the file. A row
// that starts within the rows before by their rounding is stored meeting
// them (VtElements::CutToMeet).
void ReadVtRows(TVtElements& vt, const std::string& sPath);

// Why a profile row cannot follow the one before: it starts within that
// element, or that element has no length and the row is not one of some
// length that starts at its chainage. Rows may leave a gap. dRounding: what the printed roundings of
// the row's chainage and the chainage and length of the row before add up
// to. Empty when it can.
std::string FollowFault(const TVtElement& before, const TVtElement& el, double dRounding);

// One row of values turned into an element (tokens as Tokens gives them,
// at least eight / six of them).
THzElement HzElementOf(const std::vector<std::string>& tokens);
TVtElement VtElementOf(const std::vector<std::string>& tokens);

// The plan import of the converters whose plan is such a listing: hz from
// ReadHzRows, sName the file title, staEq cleared (the listings carry none).
// Traps its failures (reported under "ImportHzAligment") and answers whether
// at least one element was read.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath);

}  // namespace ElementRows
