#pragma once
// Fixture text from its lines.
#include <string>
#include <vector>

namespace TextLines {

// Each line followed by the line end (CR LF unless told).
inline std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

}  // namespace TextLines
