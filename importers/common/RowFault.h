#pragma once
// A row that cannot follow the rows before it (a chainage going back, a
// curve that cannot reach its next point). Rows of another kind of file
// often have the shape of a reader's rows and fail only on such a fault:
// while the file has not yet shown itself of the reader's kind, the fault
// says the file is not valid for the conversion (its reason in the log);
// after that it is the row's own fault, reported with its reason.
#include <string>

namespace TextRows {

// sWhy names the line ("VER line 7: ..."). bShownOfKind: the rows before
// have shown the file to be of this kind (each reader says when).
[[noreturn]] void RaiseRowFault(const std::string& sPath, const std::string& sWhy, bool bShownOfKind);

}  // namespace TextRows
