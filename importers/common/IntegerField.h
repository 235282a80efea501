#pragma once
// The integer range check is part of the number rules (NumberRules.h); this
// name stays while readers of other branches still include it.
#include "importers/common/NumberRules.h"
