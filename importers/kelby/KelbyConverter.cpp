#include "importers/kelby/KelbyConverter.h"

#include "importers/common/CrNotSupported.h"
#include "importers/common/EntryImporter.h"
#include "importers/kelby/Entry.h"

namespace Kelby {

TConverterDef ConverterDef() {
    TConverterDef def;
    def.values.eType = 4;
    def.values.sName = "Kelby";
    def.values.sDescription = "Kelby Converter";
    def.values.nFormatsSupport = 4;  // rail jobs only
    def.hook.pages = {ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};
    def.hook.nFilesToRead = 1 | 2 | 4;
    // The filter index chosen here is the unit of the plan's azimuths. The
    // display texts stay as written; the patterns lose their leading blanks.
    def.sFilter1 =
        "Azimuth 400 gon (*.ASC)|*.asc| Azimuth 360\u00BA ' \" (*.ASC)|*.asc| Azimuth 360\u00BA (*.ASC)|*.asc"
        "| Azimuth Radians (*.ASC)|*.asc";
    def.sFilter2 = "(*.ASC)|*.asc";
    def.makeImporter = CommonEntry::ImporterOf({.ImportHzAligment = &Entry::ImportHzAligment,
                                                .ImportVtAligment = &Entry::ImportVtAligment,
                                                .ImportCrAligment = &CommonEntry::ImportCrNotSupported,
                                                .GetLinearUnitsDefault = &Entry::GetLinearUnitsDefault});
    return def;
}

}  // namespace Kelby
