#pragma once
#include <string>
#include <vector>

#include "framework/core/ST.h"

// The command line a rail converter starts the editor with:
//   -s | -d | -d1   job type 1, 2 or 3 (the last one counts)
//   -c              the platform axis joins the rotation-point lists
//   -l PATH         the cant file; everything after "-l" is the path
// Options are case-sensitive; other words are passed over.
namespace Ulmar {

struct TUlmarCommandLine {
    std::string sText;  // the argument text as parsed
    int nJobType = 0;   // 0: none given
    bool bCenterAligment = false;
    std::string sFile;  // empty: untitled
};

// The argument text: words split at every single blank.
TUlmarCommandLine ParseCommandLine(const std::string& sArgs);
// The argument text of an already split argument list: joined by single blanks.
using ST::JoinArguments;

}  // namespace Ulmar
