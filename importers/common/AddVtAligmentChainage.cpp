/*
 * Checks one vertical element and appends it, turning every failure into a logged error and -1 so
 * that no exception reaches the caller.
 */
#include "importers/common/AddVtAligmentChainage.h"

#include <cmath>

#include "framework/core/API.h"

namespace CommonEntry {

int32_t AddVtAligmentChainage(const TVtElement& el, TVtElements& vt) {
    try {
        if (vt.empty()) Err::Raise(Err::kSubscriptOutOfRange, "Subscript out of range");
        // The check runs before the append; nNumber is left out because an integer is always
        // finite.
        for (double d : {el.dChainage, el.dHeight, el.dGrade, el.dGrade2, el.dRadius, el.dLength})
            if (!std::isfinite(d)) Err::Raise(Err::kOverflow, "Overflow");
        vt.push_back(el);
        return UBound(vt);
    } catch (...) {
        ErrRecord err = API::CurrentError();
        err.sSource = "AddVtAligmentChainage";
        API::LogError(err);
        return -1;
    }
}

}  // namespace CommonEntry
