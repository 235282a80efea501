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
    def.makeImporter = [] {
        CommonEntry::TEntryProcs procs;
        procs.ImportHzAligment = &Entry::ImportHzAligment;
        procs.ImportVtAligment = &Entry::ImportVtAligment;
        procs.ImportCrAligment = &Entry::ImportCrAligment;
        procs.GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault;
        return std::make_unique<CommonEntry::clsEntryImporter>(procs);
    };
    return def;
}

}  // namespace Hulda
