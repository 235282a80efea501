#pragma once
// Fixture text from its lines.
#include <cstddef>
#include <string>
#include <vector>

namespace TextLines {

// Each line followed by the line end (CR LF unless told).
inline std::string Lines(const std::vector<std::string>& lines, const char* end = "\r\n") {
    std::string s;
    for (const auto& l : lines) s += l + end;
    return s;
}

// A file's lines with their breaks (CR LF, LF or CR), the last one's break
// empty where the file ends without one.
struct TLines {
    std::vector<std::string> text, breaks;
    std::string Joined() const {
        std::string s;
        for (std::size_t i = 0; i < text.size(); ++i) s += text[i] + breaks[i];
        return s;
    }
};
inline TLines SplitLines(const std::string& sText) {
    TLines l;
    for (std::size_t i = 0; i < sText.size();) {
        std::size_t e = i;
        while (e < sText.size() && sText[e] != '\r' && sText[e] != '\n') ++e;
        std::size_t b = e;
        if (b < sText.size() && sText[b] == '\r') ++b;
        if (b < sText.size() && sText[b] == '\n' && (b == e || sText[b - 1] == '\r')) ++b;
        if (b == e && b < sText.size()) ++b;
        l.text.push_back(sText.substr(i, e - i));
        l.breaks.push_back(sText.substr(e, b - e));
        i = b;
    }
    return l;
}

}  // namespace TextLines
