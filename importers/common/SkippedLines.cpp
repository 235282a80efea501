/*
 * Gathers the numbers of passed-over lines and writes them to the log, one entry per reason.
 * TSkippedFor keeps one TSkipped for each distinct reason text, and nothing is logged until Log is
 * called.
 */
#include "importers/common/SkippedLines.h"

#include "framework/core/API.h"
#include "framework/core/ST.h"

namespace SkippedLines {

void TSkipped::Log(const std::string& sPath, const std::string& sWhy) const {
    if (nCount == 0) return;
    std::string sLines;
    for (std::size_t i = 0; i < lines.size(); ++i) sLines += (i ? ", " : "") + std::to_string(lines[i]);
    // The count runs on after the list is full: twelve skipped lines print ten numbers and then ",
    // ...".
    if (nCount > lines.size()) sLines += ", ...";
    API::LogMsg(ST::GetFileName(sPath) + ": " + std::to_string(nCount) + (nCount == 1 ? " line" : " lines") +
                " passed over (" + sWhy + "): " + sLines);
}

void TSkippedFor::Add(std::size_t nLine, const std::string& sWhy) {
    for (auto& [s, skipped] : reasons)
        if (s == sWhy) return skipped.Add(nLine);
    reasons.emplace_back(sWhy, TSkipped{});
    reasons.back().second.Add(nLine);
}

void TSkippedFor::Log(const std::string& sPath) const {
    for (const auto& [sWhy, skipped] : reasons) skipped.Log(sPath, sWhy);
}

}  // namespace SkippedLines
