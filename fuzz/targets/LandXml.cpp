// The LandXML reader the converters share, on a buffer. First byte: the
// parts to collect (bits 0-2: alignment, profile, surfaces) and, with bit 3,
// the text fed in small pieces so that point lists break mid-word.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"
#include "platform/XmlStream.h"
#include "xmlreader/XmlParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::Fresh();
    XmlParser parser;
    parser.SetElementToParse(static_cast<uint8_t>(data[0] & 7));
    const size_t chunk = (data[0] & 8) ? 7 : 65536;
    try {
        if (Platform::ParseXmlBuffer(Fuzz::Bytes(data + 1, size - 1), parser, chunk)) return 0;
    } catch (...) {
        return 0;  // raised inside an event: the caller reports it
    }
    FuzzCheck::Check(parser.Base().HzElements());
    FuzzCheck::Check(parser.Base().VtElements());
    FuzzCheck::Check(parser.Base().StaEquations());
    FuzzCheck::Check(parser.Base().StrLines());
    return 0;
}
