/*
 * Splits the argument text at blanks and scans the words from left to right, filling one option
 * record; the scan stops at -l because everything behind it is the file path.
 */
#include "editors/cant/UlmarCommandLine.h"

namespace Ulmar {

TUlmarCommandLine ParseCommandLine(const std::string& sArgs) {
    TUlmarCommandLine cl;
    cl.sText = sArgs;
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = sArgs.find(' ', start);
        words.push_back(sArgs.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w.empty() || w[0] != '-') continue;
        if (w == "-l") {
            // Consecutive blanks left empty words behind, so joining restores the path with its
            // blanks: "-l my cant.xml" gives "my cant.xml".
            std::vector<std::string> rest(words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
            cl.sFile = JoinArguments(rest);
            break;
        }
        if (w == "-s")
            cl.nJobType = 1;
        else if (w == "-d")
            cl.nJobType = 2;
        else if (w == "-d1")
            cl.nJobType = 3;
        else if (w == "-c")
            cl.bCenterAligment = true;
    }
    return cl;
}

}  // namespace Ulmar
