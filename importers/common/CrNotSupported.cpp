#include "importers/common/CrNotSupported.h"

#include "framework/core/API.h"

namespace CommonEntry {

bool ImportCrNotSupported(TCrossSections& /*cr*/, const std::string& /*sPath*/) {
    try {
        Err::Raise(Err::kNotAvailable, "Cross sections are not supported in this converter");
    } catch (...) {
        API::ReportCurrentException("ImportCrAligment");
    }
    return false;
}

}  // namespace CommonEntry
