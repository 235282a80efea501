/*
 * Fills a converter definition with plain values, the wizard's page list and two file filters,
 * then attaches an importer built from free functions, so reading starts only when that importer
 * is called.
 */
#include "importers/nuvel/NuvelConverter.h"

#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/nuvel/Entry.h"

namespace Nuvel {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 17;
    def.values.sName = "Nuvel";
    def.values.sDescription = "Nuvel Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // One bit for each file: 1 | 2 | 4 gives 7, so three are asked for.
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.HOZ)|*.hoz";
    def.sFilter2 = "(*.VER)|*.ver";
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &CommonEntry::ImportCrNotSupported,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Nuvel
