#pragma once
// Lines a reader passes over, gathered and written to the log as one line
// ("FILE: 3 lines passed over (WHY): 1, 6, 8"), so that skipped data is seen
// without a line of log per line of file.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace SkippedLines {

class TSkipped {
public:
    void Add(std::size_t nLine) {
        ++nCount;
        if (lines.size() < kListed) lines.push_back(nLine);
    }
    std::size_t Count() const { return nCount; }
    // Writes the log line when any line was passed over.
    void Log(const std::string& sPath, const std::string& sWhy) const;

private:
    static constexpr std::size_t kListed = 10;
    std::size_t nCount = 0;
    std::vector<std::size_t> lines;
};

// Lines passed over for more than one reason: a log line a reason, in the
// order the reasons first came.
class TSkippedFor {
public:
    void Add(std::size_t nLine, const std::string& sWhy);
    void Log(const std::string& sPath) const;

private:
    std::vector<std::pair<std::string, TSkipped>> reasons;
};

}  // namespace SkippedLines
