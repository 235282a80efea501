#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editors/cant/clsCantTable.h"

// The two cant imports: a Cant element of a LandXML 1.1 or 1.2 file, and the
// left and right profile records of a Pexin cross-section file.
namespace Ulmar {

// One listed Cant: the alignment's name and the cant's name.
using TCantEntry = std::pair<std::string, std::string>;
// Picks one entry; answers its index, or -1 when the list was closed.
using CantChooser = std::function<int(const std::vector<TCantEntry>&)>;

// Fills the table in the by-curve form from one Cant element, in the
// millimetre format (selected first, whatever the file holds). Stations go to
// metres and cants to millimetres; every row takes sInterpolation. False when
// the user closed the list (the table unchanged). Raises 10003, 10011 or a
// missing-attribute error.
bool ImportFromLandXML(clsCantTable& table, const std::filesystem::path& path, const std::string& sInterpolation,
                       const CantChooser& choose);

// Fills the table in the left/right form, one row per right profile record.
// Raises when the file cannot be read or a field it uses has no "=".
void ImportFromPexin(clsCantTable& table, const std::filesystem::path& path, const std::string& sInterpolation);

}  // namespace Ulmar
