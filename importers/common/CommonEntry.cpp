#include "importers/common/CommonEntry.h"

#include "framework/core/API.h"

namespace CommonEntry {

bool ImportStrLnAligment(TStringLines& /*strLns*/, const std::string& /*sPath*/) {
    try {
        Err::Raise(Err::kNotAvailable, "Stringlines are not sopported in this converter");
    } catch (...) {
        API::ReportCurrentException("ImportStrLnAligment");
    }
    return false;
}

}  // namespace CommonEntry
