/*
 * Walks a line byte by byte while counting a column only at bytes that start a UTF-8 character, so
 * that word positions and column spans agree with the printed layout. SplitWords and Span share
 * this count, which lets a caller compare columns taken from different lines.
 */
#include "importers/dorin/ListingColumns.h"

namespace Dorin::Listing {

namespace {
// A byte that starts a character (not a UTF-8 continuation byte).
bool Starts(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::vector<TWord> SplitWords(std::string_view sLine, std::size_t nMax) {
    std::vector<TWord> words;
    int nCol = 0;
    bool bIn = false;
    for (std::size_t i = 0; i < sLine.size(); ++i) {
        const char c = sLine[i];
        if (Starts(c)) ++nCol;
        if (c == ' ') {
            bIn = false;
            continue;
        }
        if (!bIn) {
            // Stops only when one word too many begins, so a caller that takes seven words can ask
            // for eight to notice a longer line.
            if (words.size() == nMax) break;
            words.push_back(TWord{std::string(), nCol, nCol});
            bIn = true;
        }
        words.back().sText += c;
        if (Starts(c)) words.back().nEnd = nCol + 1;
    }
    return words;
}

std::string_view Span(std::string_view sLine, int nFirst, int nEnd) {
    // Both ends default to the line's end: a line too short for nFirst gives an empty view, one
    // too short for nEnd gives what is left. With "abcdef", columns 2 to 4 give "bc".
    std::size_t nFrom = sLine.size(), nTo = sLine.size();
    int nCol = 0;
    for (std::size_t i = 0; i < sLine.size(); ++i) {
        if (!Starts(sLine[i])) continue;
        ++nCol;
        if (nCol == nFirst) nFrom = i;
        if (nCol == nEnd) {
            nTo = i;
            break;
        }
    }
    if (nFrom >= nTo) return {};
    return sLine.substr(nFrom, nTo - nFrom);
}

bool StartsAfterBlanks(std::string_view sLine, std::string_view sWhat) {
    const std::size_t i = sLine.find_first_not_of(' ');
    return i != std::string_view::npos && sLine.substr(i).starts_with(sWhat);
}

}  // namespace Dorin::Listing
