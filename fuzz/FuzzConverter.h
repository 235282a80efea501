#pragma once
#include <cstddef>
#include <cstdint>

struct TConverterDef;

namespace Fuzz {

// One input through the converter whose definition makeDef gives (see
// FuzzConverter.cpp for what the first byte selects). Taking the maker, not
// the definition, keeps each converter's target a few lines that need no
// framework header.
int RunConverter(TConverterDef (*makeDef)(), const uint8_t* data, size_t size);

}  // namespace Fuzz
