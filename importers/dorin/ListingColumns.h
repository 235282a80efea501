#pragma once
// Printed listings are laid out in character columns: words of a line with
// the columns they stand in, and the text of a column extent. Columns count
// characters, not bytes, so an accented letter earlier in a line does not
// shift what follows.
#include <string>
#include <string_view>
#include <vector>

namespace Dorin::Listing {

// One word of a line: its text, the column of its first character and the
// column just after its last one (both 1-based).
struct TWord {
    std::string sText;
    int nFirst = 0;
    int nEnd = 0;
};

// The words of a line cut at runs of blanks, at most nMax of them.
std::vector<TWord> SplitWords(std::string_view sLine, std::size_t nMax = 101);

// Characters nFirst up to, not including, nEnd (1-based); what the line holds
// of them.
std::string_view Span(std::string_view sLine, int nFirst, int nEnd);

// The line, without its leading blanks, begins with sWhat.
bool StartsAfterBlanks(std::string_view sLine, std::string_view sWhat);

// A form feed in the first column starts a new page.
inline bool IsPageBreak(std::string_view sLine) { return !sLine.empty() && sLine[0] == '\f'; }

}  // namespace Dorin::Listing
