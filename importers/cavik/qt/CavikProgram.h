#pragma once
// Cavik as its program runs it: its values with the centre-line dialog as the
// chooser its readers ask when a record file holds several axes.
#include "framework/converter/IImporter.h"

namespace Cavik {

TConverterDef ProgramDef();

}  // namespace Cavik
