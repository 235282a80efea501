// One target per converter, built from this file with the converter's
// namespace (see CMakeLists.txt); the work is Fuzz::RunConverter's.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzConverter.h"

namespace KT_FUZZ_CONVERTER_NS {
TConverterDef ConverterDef();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Fuzz::RunConverter(&KT_FUZZ_CONVERTER_NS::ConverterDef, data, size);
}
