/*
 * Describes this converter to the shared wizard: its values, pages, file filters and the importer
 * functions to call.
 */
#include "importers/ivrel/IvrelConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/ivrel/Entry.h"

namespace Ivrel {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 2;
    def.values.sName = "Ivrel";
    def.values.sDescription = "Ivrel Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // One bit for each file slot: plan, profile and third.
    def.hook.nFilesToRead = 1 | 2 | 4;
    // The order of the pairs counts, because the plan slot's filter index tells the listing
    // version.
    def.sFilter1 = "Ivrel v3.xx o inferior(*.txt)|*.txt|Ivrel v4.xx o superior(*.txt)|*.txt";
    def.sFilter2 = "(*.TXT)|*.txt|(*.*)|*.*";
    def.sFilter3 = "(*.TXT)|*.txt|(*.*)|*.*";
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Ivrel
