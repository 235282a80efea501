#pragma once
#include <string>
#include <vector>

#include "framework/core/ST.h"

// Tovin's command line: "-l", one blank and the file. The converters and a
// shell hand the words over split; they are joined by single blanks first,
// then everything after the first blank, trimmed, is the path when the
// first word is exactly "-l". Anything else names no file.
namespace TovinCommandLine {
using ST::JoinArguments;
std::string FileToOpen(const std::string& sCommandLine);
}  // namespace TovinCommandLine
