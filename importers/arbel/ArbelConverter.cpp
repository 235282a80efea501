#include "importers/arbel/ArbelConverter.h"

#include "importers/arbel/Entry.h"
#include "importers/common/EntryImporter.h"

namespace Arbel {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 3;
    def.values.sName = "Arbel";
    def.values.sDescription = "Arbel Converter";
    def.values.nFormatsSupport = 2;  // tunnel jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    // The descriptions list "," before the last pattern; the dialog shows them as they are.
    def.sFilter1 = "Planta (*.plt;*.rtf,*.txt)|*.plt;*.rtf;*.txt";
    def.sFilter2 = "Alzado (*.alz,*.rtf,*.txt)|*.alz;*.rtf;*.txt";
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Arbel
