// The RTF text layer the listing readers read RTF files through.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/RtfText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto bytes = Fuzz::Bytes(data, size);
    Platform::IsRtf(bytes);
    Platform::RtfToText(bytes);
    return 0;
}
