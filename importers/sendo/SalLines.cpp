#include "importers/sendo/SalLines.h"

namespace Sendo::Detail {

int SplitValues(const std::string& sLine, int nMax, std::vector<ST::TToken>& tokens) {
    int nCount = nMax;
    ST::SplitTokens(sLine, " ", nCount, tokens, true);
    return nCount;
}

bool NumberAt(const std::vector<ST::TToken>& tokens, int k, double& dValue) {
    const std::string& s = tokens[static_cast<std::size_t>(k)].sText;
    if (!ST::IsNumber(s)) return false;
    dValue = ST::StrToDbl(s);
    return true;
}

}  // namespace Sendo::Detail
