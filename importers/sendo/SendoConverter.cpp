/*
 * Builds the record by which the shared wizard knows this converter: fixed values, pages, file
 * filters and a maker for its importer, all set afresh in each call and returned by value.
 */
#include "importers/sendo/SendoConverter.h"

#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/sendo/Entry.h"

namespace Sendo {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 13;
    def.values.sName = "Sendo";
    def.values.sDescription = "Sendo Converter";
    def.values.nFormatsSupport = 4;  // rail jobs, single and double track
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "(*.SAL)|*.sal|(*.*)|*.*";
    def.sFilter2 = def.sFilter1;
    // Alignment and unit work goes to the functions in Entry, while cant goes to the shared
    // ImportCrNotSupported.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &CommonEntry::ImportCrNotSupported,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Sendo
