#include "importers/common/IntegerField.h"

#include <cstdio>

namespace TextRows {

void RaiseIntegerOutOfRange(double d, std::string_view sWhat) {
    char sValue[32];
    std::snprintf(sValue, sizeof sValue, "%.15g", d);
    Err::Raise(Err::kOverflow, "Overflow: " + std::string(sWhat) + " (" + sValue + ") is out of range");
}

}  // namespace TextRows
