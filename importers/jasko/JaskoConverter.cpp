/*
 * Builds one converter definition and hands it back by value: fixed wizard values, then the file
 * filters, then an importer made from pointers to the Entry functions. No job file is opened here.
 */
#include "importers/jasko/JaskoConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/jasko/Entry.h"

namespace Jasko {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 18;
    def.values.sName = "Jasko";
    def.values.sDescription = "Jasko Converter";
    def.values.nFormatsSupport = 4;  // rail jobs, single and double track
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "Jasko (*.trf)|*.trf|(*.*)|*.*";
    def.sFilter2 = "Jasko (*.trf)|*.trf|(*.*)|*.*";
    def.sFilter3 = "Jasko (*.trf)|*.trf|(*.*)|*.*";
    // Designated initialisers must follow the order in which the members are declared, so a new
    // procedure goes in at its declared place.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Jasko
