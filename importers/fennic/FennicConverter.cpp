/*
 * Fills the definition for road jobs from two importers: plan and stringlines are Fennic's own,
 * the other procedures are borrowed from Elvar.
 */
#include "importers/fennic/FennicConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/elvar/Entry.h"
#include "importers/fennic/Entry.h"

namespace Fennic {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 16;
    def.values.sName = "Fennic";
    def.values.sDescription = "LandXML Fennic Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    // 1 | 2 | 0x20 = 0x23: plan and profile as in Elvar, plus the stringline bit.
    def.hook.nFilesToRead = 1 | 2 | 0x20;  // the stringline file sits in the third row
    def.sFilter1 = "(*.xml)|*.xml|";
    def.sFilter2 = "(*.xml)|*.xml|";
    def.sFilter3 = "(*.xml)|*.xml|";
    // The plan import has to run before the stringline import, which reads the file state it noted
    // to decide on a second pass.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Elvar::Entry::ImportVtAligment,
                                                .ImportCrAligment = &Elvar::Entry::ImportCrAligment,
                                                .ImportStrLnAligment = &Entry::ImportStrLnAligment,
                                                .GetLinearUnitsDefault = &Elvar::Entry::GetLinearUnitsDefault});
    // Matters because that second pass can add alignments as stringlines.
    def.bLayersExcludeGeometry = true;
    return def;
}

}  // namespace Fennic
