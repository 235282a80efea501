// Every converter's definition in one table, as its program runs it: the
// values its program starts with, its pages and input files, its file-dialog
// filters and its hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importers/arbel/ArbelConverter.h"
#include "importers/bosko/BoskoConverter.h"
#include "importers/cavik/CavikConverter.h"
#include "importers/dorin/DorinConverter.h"
#include "importers/dorin/qt/DorinProgram.h"
#include "importers/elvar/ElvarConverter.h"
#include "importers/fennic/FennicConverter.h"
#include "importers/gorvo/GorvoConverter.h"
#include "importers/hulda/HuldaConverter.h"
#include "importers/ivrel/IvrelConverter.h"
#include "importers/jasko/JaskoConverter.h"
#include "importers/kelby/KelbyConverter.h"
#include "importers/lumar/LumarConverter.h"
#include "importers/mavro/MavroConverter.h"
#include "importers/nuvel/NuvelConverter.h"
#include "importers/ordex/OrdexConverter.h"
#include "importers/pexin/PexinConverter.h"
#include "importers/quorin/QuorinConverter.h"
#include "importers/rovik/RovikConverter.h"
#include "importers/sendo/SendoConverter.h"
#include "tests/support/KtTestEnv.h"

namespace {

// Default page list for the table rows. Vectors are compared whole, so order counts as well as
// content. Bosko's row replaces it because its program puts ePageSelectStrLn between importing and
// exporting.
const std::vector<ePage> kPages{ePageFiles, ePagePreferences, ePageImporting, ePageExporting, ePageResult};

// Rows fill this aggregate by position. The defaulted members at the end may be left out, but a
// row that sets a later one must spell out those before it: Fennic passes false for bOwnHook to
// reach bLayersExcludeGeometry, and Bosko passes both flags to reach pages. A new member belongs
// at the end with a default, or existing rows shift.
struct TDefCase {
    TConverterDef (*makeDef)();
    int32_t eType;
    const char* sName;
    const char* sDescription;
    // This and nFilesToRead share a type, so swapped numbers in a row still compile and show up
    // only as failed comparisons.
    int16_t nFormatsSupport;
    // A set of bits, one for each kind of file: 7 is 4 + 2 + 1, and Fennic's 0x23 is 0x20 + 2 + 1.
    int16_t nFilesToRead;
    std::string sFilter1;
    std::string sFilter2;
    std::string sFilter3;
    // True where the definition must bring a hook factory of its own, as Cavik and Dorin's
    // ProgramDef do.
    bool bOwnHook = false;
    bool bLayersExcludeGeometry = false;
    std::vector<ePage> pages = kPages;
};

// Filters are compared character by character, so the closing bar that kXml has and kTxt lacks is
// significant. Both strings, like kPages, must stay above kDefs: its rows copy them during
// initialisation, which runs in order of definition within a source file.
const std::string kTxt = "(*.TXT)|*.txt|(*.*)|*.*";
const std::string kXml = "(*.xml)|*.xml|";

// Letters outside ASCII are written as UTF-8 bytes, so the expected text does not depend on the
// source encoding. A hex escape swallows any hex digits after it: "\xB3n" ends before the n, but a
// following a to f would need the literal split.
const TDefCase kDefs[] = {
    {Arbel::ConverterDef, 3, "Arbel", "Arbel Converter", 2, 7, "Planta (*.plt;*.rtf,*.txt)|*.plt;*.rtf;*.txt",
     "Alzado (*.alz,*.rtf,*.txt)|*.alz;*.rtf;*.txt", ""},
    {Bosko::ConverterDef,
     8,
     "Bosko",
     "Bosko Converter",
     4,
     8,
     "Genio (*.txt)|*.txt|Fennic LandXML (*.xml)|*.xml|(*.*)|*.*|",
     "",
     "",
     false,
     false,
     {ePageFiles, ePagePreferences, ePageImporting, ePageSelectStrLn, ePageExporting, ePageResult}},
    {Cavik::ConverterDef, 9, "Cavik", "Cavik Converter", 2, 7, "(*.040;*.d40)|*.040;*.d40|(*.*)|*.*",
     "(*.021;*.d21)|*.021;*.d21|(*.*)|*.*", "*.055;*.066;*.d55;*.d66)|*.055;*.066;*.d55;*.d66|(*.*)|*.*", true},
    {Dorin::ProgramDef, 5, "Dorin", "Dorin Converter", 1, 7,
     "Listado de las Alineaciones(*.res;*.lst;*.txt)|*.res;*.lst;*.txt",
     "Estado de Rasantes(*.res;*.lst;*.txt)|*.res;*.lst;*.txt",
     "Seccion Transversal Completa (*.res;*.lst;*.txt)|*.res;*.lst;*.txt|Seccion Transversal "
     "(*.res;*.lst;*.txt)|*.res;*.lst;*.txt|DXF (*.dxf)|*.dxf",
     true},
    {Elvar::ConverterDef, 15, "Elvar", "Elvar Converter", 4, 3, kXml, kXml, kXml},
    {Fennic::ConverterDef, 16, "Fennic", "LandXML Fennic Converter", 1, 0x23, kXml, kXml, kXml, false, true},
    {Gorvo::ConverterDef, 11, "Gorvo", "Gorvo Converter", 4, 7, "(*.GDX)|*.gdx",
     "Version 9.xx o inferior(*.gdx)|*.gdx|Version 10.xx o superior(*.gdx)|*.gdx", "(*.TXT)|*.txt|(*.*)|*.*.*"},
    {Hulda::ConverterDef, 20, "Hulda", "Hulda Converter", 1, 7, "Hulda English (*.TXT)|*.txt|(*.*)|*.*",
     "Hulda English (*.TXT)|*.txt|(*.*)|*.*", "Hulda (*.GRD)|*.grd|(*.*)|*.*"},
    {Ivrel::ConverterDef, 2, "Ivrel", "Ivrel Converter", 2, 7,
     "Ivrel v3.xx o inferior(*.txt)|*.txt|Ivrel v4.xx o superior(*.txt)|*.txt", kTxt, kTxt},
    {Jasko::ConverterDef, 18, "Jasko", "Jasko Converter", 4, 7, "Jasko (*.trf)|*.trf|(*.*)|*.*",
     "Jasko (*.trf)|*.trf|(*.*)|*.*", "Jasko (*.trf)|*.trf|(*.*)|*.*"},
    {Kelby::ConverterDef, 4, "Kelby", "Kelby Converter", 4, 7,
     "Azimuth 400 gon (*.ASC)|*.asc| Azimuth 360\xC2\xBA ' \" (*.ASC)|*.asc| Azimuth 360\xC2\xBA (*.ASC)|*.asc"
     "| Azimuth Radians (*.ASC)|*.asc",
     "(*.ASC)|*.asc", ""},
    {Lumar::ConverterDef, 11, "Lumar", "Lumar Converter", 1, 7, "Planta (*.eje)|*.eje", "Alzado (*.ras)|*.ras",
     "Lumar versi\xC3\xB3n 3 o inferior(*.tra)|*.tra;*.TRA|Lumar veriones 4/5 (*.tra)|*.tra;*.TRA|"
     "Lumar versi\xC3\xB3n 6 o superior (*.tra)|*.tra;*.TRA"},
    {Mavro::ConverterDef, 14, "Mavro", "Mavro Converter", 4, 3, "(*.tit)|*.tit|(*.*)|*.*", "(*.nyl)|*.nyl|(*.*)|*.*",
     ""},
    {Nuvel::ConverterDef, 17, "Nuvel", "Nuvel Converter", 2, 7, "(*.HOZ)|*.hoz", "(*.VER)|*.ver", ""},
    {Ordex::ConverterDef, 1, "Ordex", "Ordex Converter", 1, 7, kTxt, kTxt, kTxt},
    {Pexin::ConverterDef, 7, "Pexin", "Pexin Converter", 1, 7, "(*.PTC)|*.ptc", "(*.LON)|*.lon", "(*.PRO)|*.pro"},
    {Quorin::ConverterDef, 6, "Quorin", "Quorin Converter", 2, 7, "Planta (*.txt)|*.txt", "Alzado (*.txt)|*.txt", ""},
    {Rovik::ConverterDef, 10, "Rovik", "Rovik Converter", 2, 3, "(*.SDR)|*.sdr", "(*.SDR)|*.sdr", ""},
    {Sendo::ConverterDef, 13, "Sendo", "Sendo Converter", 4, 7, "(*.SAL)|*.sal|(*.*)|*.*", "(*.SAL)|*.sal|(*.*)|*.*",
     ""},
};

// Builds each definition afresh and compares it field by field. The EXPECT checks carry on after a
// mismatch, so one run reports every differing field, with the trace naming the converter.
TEST(ConverterValues, EveryDefinitionAsItsProgramStarts) {
    for (const TDefCase& c : kDefs) {
        SCOPED_TRACE(c.sName);
        const TConverterDef def = c.makeDef();
        EXPECT_EQ(def.values.eType, c.eType);
        EXPECT_EQ(def.values.sName, c.sName);
        EXPECT_EQ(def.values.sDescription, c.sDescription);
        EXPECT_EQ(def.values.nFormatsSupport, c.nFormatsSupport);
        EXPECT_EQ(def.hook.pages, c.pages);
        EXPECT_EQ(def.hook.nFilesToRead, c.nFilesToRead);
        EXPECT_EQ(def.sFilter1, c.sFilter1);
        EXPECT_EQ(def.sFilter2, c.sFilter2);
        EXPECT_EQ(def.sFilter3, c.sFilter3);
        // Only the presence of the factory is compared; the hook itself is not created here.
        EXPECT_EQ(static_cast<bool>(def.makeOwnHook), c.bOwnHook);
        EXPECT_EQ(def.bLayersExcludeGeometry, c.bLayersExcludeGeometry);
        // Guards the call below, which needs a factory to call. Being an ASSERT, it leaves the
        // whole test, so the rows after a failing one go unchecked.
        ASSERT_TRUE(def.makeImporter);
        EXPECT_NE(def.makeImporter(), nullptr);
    }
}

// What a definition's importer answers for the linear unit and for the slots
// the converter has no reader for: false, without a message box.
struct TImporterCase {
    TConverterDef (*makeDef)();
    const char* sName;
    std::string sFile;  // under the test data, or a name that need not exist
    int16_t nUnits;
    // False skips the cross section call, as for Dorin; it does not expect that call to succeed.
    bool bRefusesCr;
    // Text that must occur somewhere in the log; it is searched for as a substring, so other log
    // output around it does no harm.
    const char* sLogged = "";
};

class ConverterImporter : public KtTest {};

// Puts the same questions to a fresh importer for each row: the default unit, cross sections where
// the row refuses them, then stringlines, which all four must refuse. Boxes and log are read after
// these calls, so they cover the whole sequence.
TEST_F(ConverterImporter, UnitsAndTheSlotsWithoutAReader) {
    const std::string data = std::string(KT_TEST_DATA_DIR) + "/";
    const TImporterCase cases[] = {
        {Dorin::ConverterDef, "Dorin", data + "dorin/alineaciones.lst", luMeter, false},
        {Gorvo::ConverterDef, "Gorvo", "any.gdx", luMeter, true},
        {Kelby::ConverterDef, "Kelby", "any.asc", 0, true,
         "Error: 20000 Cross sections are not supported in this converter in ImportCrAligment"},
        {Sendo::ConverterDef, "Sendo", data + "sendo/planta.sal", luMeter, true},
    };
    for (const TImporterCase& c : cases) {
        SCOPED_TRACE(c.sName);
        // The definition is a temporary that is gone after this statement, so the importer has to
        // work without it.
        auto importer = c.makeDef().makeImporter();
        ASSERT_NE(importer, nullptr);
        EXPECT_EQ(importer->GetLinearUnitsDefault(c.sFile, 1), c.nUnits);
        if (c.bRefusesCr) {
            TCrossSections cr;
            // The last argument is the filter index, counted from 1.
            EXPECT_FALSE(importer->ImportCrAligment(cr, c.sFile, 1));
        }
        TStringLines strLns;
        EXPECT_FALSE(importer->ImportStrLnAligment(strLns, c.sFile));
        // The loop does not clear the boxes between rows, so a failure here can stem from an
        // earlier row.
        EXPECT_EQ(Boxes(), "");
        EXPECT_NE(Log().find(c.sLogged), std::string::npos) << Log();
    }
}

}  // namespace
