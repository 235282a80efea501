/*
 * Describes Lumar to the shared wizard: its pages, its file filters and the entry functions that
 * do the importing. The three cross-section filters must keep their order, because ReadTra takes
 * the filter index, 1 to 3, as the row of its code ranges; swapped, they would sort points by
 * another version's codes.
 */
#include "importers/lumar/LumarConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/lumar/Entry.h"

namespace Lumar {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 11;
    def.values.sName = "Lumar";
    def.values.sDescription = "Lumar Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "Planta (*.eje)|*.eje";
    def.sFilter2 = "Alzado (*.ras)|*.ras";
    // The display texts as written; the last pattern lost its stray ")".
    def.sFilter3 =
        "Lumar versión 3 o inferior(*.tra)|*.tra;*.TRA|Lumar veriones 4/5 (*.tra)|*.tra;*.TRA|"
        "Lumar versión 6 o superior (*.tra)|*.tra;*.TRA";
    // Designated initialisers have to follow the order in which the members are declared.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &Entry::ImportCrAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Lumar
