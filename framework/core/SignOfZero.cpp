/*
 * Removes the minus at nFrom when only zeros and points follow up to the end of the string; other
 * text behind the number, such as a unit, keeps the sign.
 */
#include "framework/core/SignOfZero.h"

namespace ST {

void DropSignOfZero(std::string& s, std::size_t nFrom) {
    if (nFrom >= s.size() || s[nFrom] != '-') return;
    for (std::size_t i = nFrom + 1; i < s.size(); ++i)
        if (s[i] != '0' && s[i] != '.') return;
    s.erase(nFrom, 1);
}

}  // namespace ST
