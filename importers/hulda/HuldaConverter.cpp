/*
 * Builds the record by which the shared wizard offers Hulda: values, pages and file filters are
 * plain data, and the importer is made from pointers to the Entry functions, so nothing is read
 * from a file here.
 */
#include "importers/hulda/HuldaConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/hulda/Entry.h"

namespace Hulda {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 20;
    def.values.sName = "Hulda";
    def.values.sDescription = "Hulda Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "Hulda English (*.TXT)|*.txt|(*.*)|*.*";
    def.sFilter2 = "Hulda English (*.TXT)|*.txt|(*.*)|*.*";
    def.sFilter3 = "Hulda (*.GRD)|*.grd|(*.*)|*.*";
    // C++ wants designators in the order the members are declared, so a new entry must go in at
    // its member's place.
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &Entry::ImportCrAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Hulda
