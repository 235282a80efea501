#include "importers/bosko/BoskoConverter.h"

#include "importers/bosko/Entry.h"
#include "importers/common/EntryImporter.h"

namespace Bosko {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 8;
    def.values.sName = "Bosko";
    def.values.sDescription = "Bosko Converter";
    def.values.nFormatsSupport = 4;  // rail jobs
    // The hook's own steps (leaving the job-type page, the files page) all
    // answer true, so the base hook with these values is Bosko's.
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageSelectStrLn, ePageExporting, ePageResult};
    def.hook.nFilesToRead = eFilesStrLnAligment;
    def.sFilter1 = "Genio (*.txt)|*.txt|Fennic LandXML (*.xml)|*.xml|(*.*)|*.*|";
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportStrLnAligment = &Entry::ImportStrLnAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Bosko
