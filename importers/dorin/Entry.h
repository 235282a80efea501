#pragma once
// Dorin's importer: the printed listings of a Spanish road-design program
// (alignment, grade, complete and simple cross-section listings), plain text
// in pages split by form feeds. Every procedure traps its failures, reports
// them through API::ErrHandler naming itself and answers false.
#include <cstdint>
#include <string>

#include <vector>

#include "framework/alignment/AlignmentTypes.h"
#include "importers/dorin/ListingColumns.h"

namespace Dorin::Entry {

// Alignment listing of slot 1: hz[1..n]; sName becomes the file title, the
// station equations are cleared. False (10011) for a listing without a
// column rule or without an element.
bool ImportHzAligment(THzElements& hz, TStaEquations& staEq, std::string& sName, const std::string& sPath,
                      int16_t nFilterIndex);
// Grade listing of slot 2: grade lines, curves and the closing point.
bool ImportVtAligment(TVtElements& vt, const std::string& sPath, int16_t nFilterIndex);
// Cross sections of slot 3: filter 1 the complete listing, 2 the simple
// one; any other filter answers false without a message.
bool ImportCrAligment(TCrossSections& cr, const std::string& sPath, int16_t nFilterIndex);
// Every listing is in metres.
int16_t GetLinearUnitsDefault(const std::string& sPath, int16_t nFilterIndex);

// The readers themselves (they raise; the procedures above report).
void ReadAlignmentListing(THzElements& hz, const std::string& sPath);
void ReadGradeListing(TVtElements& vt, const std::string& sPath);
// True when at least one section was stored.
bool SeccionTransversalCompleta(TCrossSections& cr, const std::string& sPath);
bool SeccionTransversal(TCrossSections& cr, const std::string& sPath);
// Cuts every word in which a minus sign joins two numbers ("12.500-3.250"
// gives "12.500" and "-3.250"); a part ends at its last character.
void SplitJoinedNumbers(std::vector<Listing::TWord>& tokens);

}  // namespace Dorin::Entry
