/*
 * Fills in the definition by which the shared wizard offers this converter: its values, pages and
 * file filters, and the three entry functions its importer is built from.
 */
#include "importers/gorvo/GorvoConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/gorvo/Entry.h"

namespace Gorvo {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 11;
    def.values.sName = "Gorvo";
    def.values.sDescription = "Gorvo Converter";
    def.values.nFormatsSupport = 4;  // rail jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // One bit for each file slot, 1 | 2 | 4 = 7 for the three.
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.GDX)|*.gdx";
    // The filter index chosen here is the vertical rule: 1 rule 1, 2 rule 2.
    def.sFilter2 = "Version 9.xx o inferior(*.gdx)|*.gdx|Version 10.xx o superior(*.gdx)|*.gdx";
    def.sFilter3 = "(*.TXT)|*.txt|(*.*)|*.*.*";
    // The names must stay in the order the struct declares them; a member left out keeps its
    // default.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Gorvo
