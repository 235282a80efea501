/*
 * Describes the Dorin converter to the shared wizard: its pages, the file filters of its three
 * slots and the import procedures that serve them. Each call fills in a fresh definition; no
 * listing is read here.
 */
#include "importers/dorin/DorinConverter.h"

#include "importers/common/EntryImporter.h"
#include "importers/dorin/Entry.h"

namespace Dorin {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 5;
    def.values.sName = "Dorin";
    def.values.sDescription = "Dorin Converter";
    def.values.nFormatsSupport = 1;  // road jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    def.sFilter1 = "Listado de las Alineaciones(*.res;*.lst;*.txt)|*.res;*.lst;*.txt";
    def.sFilter2 = "Estado de Rasantes(*.res;*.lst;*.txt)|*.res;*.lst;*.txt";
    // The order of these pairs matters: ImportCrAligment picks its reader by the filter's
    // position, 1 for the complete listing and 2 for the simple one.
    def.sFilter3 =
        "Seccion Transversal Completa (*.res;*.lst;*.txt)|*.res;*.lst;*.txt|Seccion Transversal "
        "(*.res;*.lst;*.txt)|*.res;*.lst;*.txt|DXF (*.dxf)|*.dxf";
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &Entry::ImportCrAligment,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Dorin
