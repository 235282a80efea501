/*
 * Describes a converter as data and binds its importer to four functions, which run only when the
 * importer is used, not while the definition is built.
 */
#include "importers/ordex/OrdexConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/ordex/Entry.h"

namespace Ordex {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 1;
    def.values.sName = "Ordex";
    def.values.sDescription = "Ordex Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // The bits add up to 7, one for each of the three files, matching the three filters below.
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.TXT)|*.txt|(*.*)|*.*";
    // Copied from the first filter, which therefore has to be set before these two lines.
    def.sFilter2 = def.sFilter1;
    def.sFilter3 = def.sFilter1;
    // Designated initializers must follow the order in which the struct declares its members.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &Entry::ImportCrAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Ordex
