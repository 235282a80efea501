// The tunnel section editor's file reads: the tunnel profile file it opens
// (first byte even) and the design-profile import into its library (odd).
// Both keep text only; what is checked is that they end.
#include <cstddef>
#include <cstdint>

#include "editors/tunnel/TunnelDocument.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::Fresh();
    const std::string path = Fuzz::WriteInput(Fuzz::Bytes(data + 1, size - 1), ".xml");
    clsTunnelDoc doc;
    doc.InitXmlDocuments(1 | 2);
    try {
        if (data[0] % 2 == 0)
            doc.LoadProfilesFromXml(path);
        else
            doc.UpdateSurfaces(path);
    } catch (...) {
        // raised to the window, which shows it
    }
    return 0;
}
