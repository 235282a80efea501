/*
 * Refuses stringline import by raising inside the shared trap, which turns the error into false,
 * so neither parameter is touched.
 */
#include "importers/common/CommonEntry.h"

#include "framework/core/API.h"
#include "importers/common/EntryTrap.h"

namespace CommonEntry {

bool ImportStrLnAligment(TStringLines& /*strLns*/, const std::string& /*sPath*/) {
    return Trapped("ImportStrLnAligment",
                   []() -> bool { Err::Raise(Err::kNotAvailable, "Stringlines are not sopported in this converter"); });
}

}  // namespace CommonEntry
