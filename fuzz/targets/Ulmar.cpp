// The rail cant editor's file reads. First byte % 3: its own cant file, the
// import of a LandXML Cant (the first one listed is chosen), the import of a
// Pexin cross-section file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/cant/CantFile.h"
#include "editors/cant/CantImport.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Fuzz::Fresh();
    const int kind = data[0] % 3;
    const std::string path = Fuzz::WriteInput(Fuzz::Bytes(data + 1, size - 1), kind == 2 ? ".pro" : ".xml");
    Ulmar::clsCantTable table;
    try {
        if (kind == 0)
            Ulmar::LoadFromXml(table, path, "Linear");
        else if (kind == 1)
            Ulmar::ImportFromLandXML(table, path, "Linear",
                                     [](const std::vector<Ulmar::TCantEntry>& list) { return list.empty() ? -1 : 0; });
        else
            Ulmar::ImportFromPexin(table, path, "Linear");
    } catch (...) {
        return 0;  // raised to the window, which shows it
    }
    FuzzCheck::Finite(table.dGauge, "gauge");
    FuzzCheck::Finite(table.dBase, "superelevation base");
    return 0;
}
