#pragma once
#include <string>

namespace Platform {
// The program's own version as "major.minor.revision".
std::string ProgramVersion();
}
