/*
 * Builds the definition by which the shared wizard drives Mavro: plain values, a page list and
 * file filters, plus an importer made from function pointers, so the reading itself stays in
 * Entry.
 */
#include "importers/mavro/MavroConverter.h"

#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/mavro/Entry.h"

namespace Mavro {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 14;
    def.values.sName = "Mavro";
    def.values.sDescription = "Mavro Converter";
    def.values.nFormatsSupport = 4;  // rail: both track jobs
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // Two bits, 3 together: one for each of the two files, plan and profile.
    def.hook.nFilesToRead = 1 | 2;
    def.sFilter1 = "(*.tit)|*.tit|(*.*)|*.*";
    def.sFilter2 = "(*.nyl)|*.nyl|(*.*)|*.*";
    // Neither file feeds the Cr import, so its slot takes the shared not-supported function.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &CommonEntry::ImportCrNotSupported,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Mavro
