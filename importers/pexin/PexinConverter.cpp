/*
 * Builds the definition by which the shared wizard offers this converter: its values, pages and
 * file filters, and an importer that ties each import step to a function of Entry.
 */
#include "importers/pexin/PexinConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/pexin/Entry.h"

namespace Pexin {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 7;
    def.values.sName = "Pexin";
    def.values.sDescription = "Pexin Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // The flags combine to 7: plan, profile and cross-section files, each with its own filter
    // below.
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.PTC)|*.ptc";
    def.sFilter2 = "(*.LON)|*.lon";
    def.sFilter3 = "(*.PRO)|*.pro";
    // These designated initialisers must keep the order in which the struct declares its members,
    // or the code does not compile.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &Entry::ImportCrAligment,
                                                .ImportStrLnAligment = &Entry::ImportStrLnAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Pexin
