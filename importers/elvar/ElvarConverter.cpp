/*
 * Builds the rail definition as plain data plus a table of Entry functions, which
 * CommonEntry::ImporterOf turns into the importer factory.
 */
#include "importers/elvar/ElvarConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/elvar/Entry.h"

namespace Elvar {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 15;
    def.values.sName = "Elvar";
    def.values.sDescription = "Elvar Converter";
    def.values.nFormatsSupport = 4;  // rail: single and double track
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // 1 | 2 = 3 asks for plan and profile; the stringline bit 0x20 that Fennic adds stays clear.
    def.hook.nFilesToRead = 1 | 2;
    def.sFilter1 = "(*.xml)|*.xml|";
    def.sFilter2 = "(*.xml)|*.xml|";
    def.sFilter3 = "(*.xml)|*.xml|";
    // ImportStrLnAligment is not named here, so it keeps its default value.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &Entry::ImportCrAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Elvar
