#pragma once
// Lines of a SAL listing cut into values at blanks (runs of blanks give no
// empty values), as both of Sendo's readers read them.
#include <string>
#include <vector>

#include "framework/core/ST.h"
#include "platform/LineFile.h"

namespace Sendo::Detail {

// Values 1..n of the line (slot 0 empty); at most nMax are counted (the
// answer is min(n, nMax)).
int SplitValues(const std::string& sLine, int nMax, std::vector<ST::TToken>& tokens);
// A value read whole, "," read as the decimal point: "1,000.0000" and
// "12.5x" are no numbers.
bool NumberAt(const std::vector<ST::TToken>& tokens, int k, double& dValue);

}  // namespace Sendo::Detail
