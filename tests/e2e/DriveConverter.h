#pragma once
// kt_drive CONVERTER --out OUT.xml [--job road|tunnel|single|double]
//   [--file PAGE.SLOT=PATH]... [--filter PAGE.SLOT=N]... [--option PAGE=1|2] [--vtdef 0|1|2] [--unit CODE]
//   [--tol-hz X] [--tol-vt X] [--from CH] [--to CH] [--layers all|none|NAME,NAME...]
//   [--choose PAGE.CHOOSER=NAME]... [--name JOB] [--ostr] [--shots DIR]
// Runs a converter of the shared wizard through its real start path and
// pages, as a user fills them, and prints "TREE <key> <text> <ok|error|->"
// for the importing tree and "RESULT <page> <description> <value> <unit>"
// for the summary rows.
#include <string>
#include <vector>

#include "framework/converter/IImporter.h"

namespace Drive {

int RunConverter(const std::string& name, const TConverterDef& def, const std::vector<std::string>& args);

}  // namespace Drive
