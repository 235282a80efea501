#pragma once
// The number rules moved to NumberRules.h; this name stays while readers of
// other branches still include it.
#include <string_view>

#include "importers/common/NumberRules.h"

namespace TextRows {

inline double LeadingNumber(std::string_view sField) { return LeadingNumberOrZero(sField); }

}  // namespace TextRows
