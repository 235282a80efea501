/*
 * Fills in the definition that offers Rovik as a converter of the shared wizard, joining fixed
 * values, pages and file filters to an importer built from Entry's functions.
 */
#include "importers/rovik/RovikConverter.h"

#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/rovik/Entry.h"

namespace Rovik {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 10;
    def.values.sName = "Rovik";
    def.values.sDescription = "Rovik Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // A bit mask: 1 | 2 gives 3, asking for both the plan and the profile file.
    def.hook.nFilesToRead = 1 | 2;  // the tunnel profile row is the framework's
    def.sFilter1 = "(*.SDR)|*.sdr";
    def.sFilter2 = "(*.SDR)|*.sdr";
    // Designated initializers must follow the members' declaration order; ImportCrAligment alone
    // comes from CommonEntry.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &CommonEntry::ImportCrNotSupported,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Rovik
