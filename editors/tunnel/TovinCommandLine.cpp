/*
 * Cuts at the first blank only, so "-l my file.xml" gives "my file.xml" with its inner blank kept.
 */
#include "editors/tunnel/TovinCommandLine.h"

#include "framework/core/ST.h"

namespace TovinCommandLine {

std::string FileToOpen(const std::string& sCommandLine) {
    const std::size_t blank = sCommandLine.find(' ');
    if (blank == std::string::npos) return {};
    if (sCommandLine.substr(0, blank) != "-l") return {};
    return ST::Trim(std::string_view(sCommandLine).substr(blank + 1));
}

}  // namespace TovinCommandLine
