/*
 * Describes the converter to the shared wizard, with plan and profile read by Entry and cross
 * sections answered by the common ImportCrNotSupported.
 */
#include "importers/quorin/QuorinConverter.h"

#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/quorin/Entry.h"

namespace Quorin {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 6;
    def.values.sName = "Quorin";
    def.values.sDescription = "Quorin Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    // Both filters match *.txt, so only the label before the bar tells the user which listing is
    // wanted.
    def.sFilter1 = "Planta (*.txt)|*.txt";
    def.sFilter2 = "Alzado (*.txt)|*.txt";
    // ImportStrLnAligment is not named and so keeps its default.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &CommonEntry::ImportCrNotSupported,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Quorin
