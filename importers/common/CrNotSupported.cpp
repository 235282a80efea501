#include "importers/common/CrNotSupported.h"

#include "framework/core/API.h"
#include "importers/common/EntryTrap.h"

namespace CommonEntry {

// Raising inside Trapped gives this refusal the same reporting path as a failed import; the
// lambda's stated bool return type supplies the false.
bool ImportCrNotSupported(TCrossSections& /*cr*/, const std::string& /*sPath*/, int16_t /*nFilterIndex*/) {
    return Trapped("ImportCrAligment", []() -> bool {
        Err::Raise(Err::kNotAvailable, "Cross sections are not supported in this converter");
    });
}

}  // namespace CommonEntry
