/*
 * Cuts a line at blanks into tokens and reads single tokens as numbers; NumberAt takes a slot
 * number that SplitValues has filled, counted from 1.
 */
#include "importers/sendo/SalLines.h"

#include "importers/common/NumberRules.h"

namespace Sendo::Detail {

int SplitValues(const std::string& sLine, int nMax, std::vector<ST::TToken>& tokens) {
    int nCount = nMax;
    ST::SplitTokens(sLine, " ", nCount, tokens, true);
    return nCount;
}

bool NumberAt(const std::vector<ST::TToken>& tokens, int k, double& dValue) {
    return TextRows::WholeFieldNumberCommaOrDot(tokens[static_cast<std::size_t>(k)].sText, dValue);
}

}  // namespace Sendo::Detail
