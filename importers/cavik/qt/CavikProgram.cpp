/*
 * Extends the definition from ConverterDef with an installDialogs hook, which registers the
 * centre-line dialog when called.
 */
#include "importers/cavik/qt/CavikProgram.h"

#include "importers/cavik/CavikConverter.h"
#include "importers/cavik/qt/frmSelectCentreLine.h"

namespace Cavik {

TConverterDef ProgramDef() {
    TConverterDef def = ConverterDef();
    def.installDialogs = [] { InstallCentreLineDialog(); };
    return def;
}

}  // namespace Cavik
