#include "platform/SystemValues.h"
#include "platform/Version.h"

namespace Platform {
std::string ProgramVersion() { return kVersionText; }
}
