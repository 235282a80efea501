// The converse of the caption table: a row whose needed value is not a
// number is a row all the same. Printing programs write asterisks where a
// number overflows its print width, and dashes, "nan" or "inf" where it has
// none: one such value in the first, a middle or the last row of every
// listing reader's example refuses the file with a report naming its line,
// never converts with the row left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "importers/arbel/ArbelConverter.h"
#include "importers/dorin/DorinConverter.h"
#include "importers/hulda/HuldaConverter.h"
#include "importers/ivrel/IvrelConverter.h"
#include "importers/kelby/KelbyConverter.h"
#include "importers/lumar/LumarConverter.h"
#include "importers/mavro/MavroConverter.h"
#include "importers/nuvel/NuvelConverter.h"
#include "importers/ordex/OrdexConverter.h"
#include "importers/quorin/QuorinConverter.h"
#include "importers/sendo/SendoConverter.h"
#include "tests/importers/common/captions/ListingImport.h"
#include "tests/support/KtTestEnv.h"

namespace {

using ListingImport::ESlot;
using ListingImport::Imported;
using ListingImport::Joined;
using ListingImport::LinesOf;

// A needed value of a data row: the text first found on that line.
struct TValue {
    std::size_t nLine;  // 1-based
    const char* sText;
};

struct TListing {
    TConverterDef (*def)();
    ESlot eSlot;
    const char* sFile;  // under examples/, or tests/data/
    int16_t nFilter;
    bool bLineNamed;             // the report names the file's line (an RTF listing counts its paragraphs)
    std::vector<TValue> values;  // in the first, a middle and the last row
};

const TListing kListings[] = {
    {&Arbel::ConverterDef,
     ESlot::Plan,
     "tests/data/arbel/plan_listing.rtf",
     1,
     false,
     {{9, "5.000,0000"}, {13, "3.887,0130"}, {17, "3.959,1362"}}},
    {&Arbel::ConverterDef,
     ESlot::Profile,
     "tests/data/arbel/profile_dos.txt",
     1,
     true,
     {{6, "100.000"}, {15, "100.400"}, {19, "645.000"}, {21, "800.000"}}},
    {&Arbel::ConverterDef,
     ESlot::Profile,
     "tests/data/arbel/profile_listing.rtf",
     1,
     false,
     {{6, "100,000"}, {18, "99,500"}, {32, "99,500"}}},
    {&Dorin::ConverterDef,
     ESlot::Plan,
     "dorin/alineaciones.lst",
     1,
     true,
     {{6, "1000.000000"}, {8, "2105.400522"}, {16, "1214.255345"}}},
    {&Dorin::ConverterDef,
     ESlot::Profile,
     "dorin/rasantes.lst",
     1,
     true,
     {{5, "100.000"}, {6, "103.000"}, {7, "340.000"}}},
    {&Dorin::ConverterDef,
     ESlot::Sections,
     "dorin/secciones_completas.lst",
     1,
     true,
     {{14, "210.340"}, {16, "209.900"}, {19, "211.150"}}},
    {&Dorin::ConverterDef,
     ESlot::Sections,
     "dorin/secciones_simples.lst",
     2,
     true,
     {{5, "100.500"}, {8, "99.000"}, {11, "-6.000"}}},
    {&Hulda::ConverterDef,
     ESlot::Sections,
     "hulda/road1.grd",
     1,
     true,
     {{3, "99.400"}, {51, "105.000"}, {117, "104.400"}}},
    {&Ordex::ConverterDef,
     ESlot::Sections,
     "ordex/secciones.txt",
     1,
     true,
     {{3, "99,650"}, {10, "100,730"}, {31, "101,250"}}},
    {&Hulda::ConverterDef,
     ESlot::Plan,
     "hulda/road1_hz.txt",
     1,
     true,
     {{6, "1000.000000"}, {8, "1084.696371"}, {14, "2529.299435"}}},
    {&Hulda::ConverterDef,
     ESlot::Profile,
     "hulda/road1_vt.txt",
     1,
     true,
     {{5, "100.000"}, {7, "99.600"}, {7, "3000.000"}, {7, "572.494"}, {8, "103.140"}}},
    {&Ivrel::ConverterDef,
     ESlot::Plan,
     "ivrel/eje1_planta.txt",
     1,
     true,
     {{4, "1000.0000"}, {6, "1999.8667"}, {8, "80.000"}}},
    {&Ivrel::ConverterDef,
     ESlot::Profile,
     "ivrel/eje1_alzado.txt",
     1,
     true,
     {{3, "100.000"}, {5, "101.000"}, {6, "99.300"}}},
    {&Ordex::ConverterDef,
     ESlot::Plan,
     "ordex/eje.txt",
     1,
     true,
     {{4, "5000.0000"}, {6, "1999.0743"}, {8, "1973.3692"}}},
    {&Ordex::ConverterDef, ESlot::Profile, "ordex/rasante.txt", 1, true, {{2, "100"}, {4, "101"}, {6, "99"}}},
    {&Quorin::ConverterDef,
     ESlot::Plan,
     "quorin/planta.txt",
     1,
     true,
     {{2, "3000.0000"}, {3, "1084.8528"}, {4, "1165.9377"}}},
    {&Quorin::ConverterDef,
     ESlot::Profile,
     "quorin/alzado.txt",
     1,
     true,
     {{2, "500"}, {3, "501.5"}, {4, "501.799918"}}},
    {&Sendo::ConverterDef,
     ESlot::Plan,
     "sendo/planta.sal",
     1,
     true,
     {{5, "400.0000"}, {7, "547.9693"}, {9, "643.0898"}}},
    {&Sendo::ConverterDef,
     ESlot::Profile,
     "sendo/rasante.sal",
     1,
     true,
     {{3, "100.000"}, {4, "101.600"}, {5, "102.000"}, {9, "260.000"}, {10, "326.000"}}},
    {&Lumar::ConverterDef,
     ESlot::Plan,
     "lumar/eje1.eje",
     1,
     true,
     {{3, "432150.0000"}, {5, "4581363.2099"}, {8, "432432.8603"}}},
    {&Lumar::ConverterDef, ESlot::Profile, "lumar/eje1.ras", 1, true, {{2, "100.000"}, {3, "104.000"}, {4, "98.600"}}},
    {&Lumar::ConverterDef,
     ESlot::Sections,
     "lumar/eje1.tra",
     1,
     true,
     {{1, "98.500"}, {11, "101.000"}, {70, "97.500"}}},
    {&Kelby::ConverterDef,
     ESlot::Plan,
     "kelby/track1_gon.asc",
     1,
     true,
     {{4, "5000.000000"}, {6, "2998.800309"}, {8, "5381.388321"}}},
    {&Kelby::ConverterDef,
     ESlot::Profile,
     "kelby/track1_profile.asc",
     1,
     true,
     {{3, "100.000"}, {5, "102.400"}, {8, "103.400"}}},
    {&Mavro::ConverterDef,
     ESlot::Plan,
     "mavro/track.tit",
     1,
     true,
     {{3, "1000.0000"}, {7, "500.0000"}, {12, "8422.5295"}}},
    {&Mavro::ConverterDef,
     ESlot::Profile,
     "mavro/track.nyl",
     1,
     true,
     {{1, "250.000"}, {2, "248.000"}, {4, "249.700"}}},
    {&Nuvel::ConverterDef,
     ESlot::Plan,
     "nuvel/tunel.hoz",
     1,
     true,
     {{3, "300.0000"}, {5, "406.8624"}, {8, "621.7599"}}},
    {&Nuvel::ConverterDef,
     ESlot::Profile,
     "nuvel/tunel.ver",
     1,
     true,
     {{2, "120.0000"}, {3, "117.7500"}, {5, "117.2870"}}},
};

// What a printing program writes in place of a number of sText's width.
std::string Mark(const std::string& sKind, std::size_t nWidth) {
    const std::size_t n = std::max<std::size_t>(nWidth, 2);
    if (sKind == "stars") return std::string(n, '*');
    if (sKind == "dashes") return std::string(n, '-');
    return std::string(nWidth > sKind.size() ? nWidth - sKind.size() : 0, ' ') + sKind;
}

using ListingValues = KtTest;

TEST_F(ListingValues, ARowWhoseNeededValueIsNoNumberRefusesTheFile) {
    for (const TListing& listing : kListings) {
        const TConverterDef def = listing.def();
        std::unique_ptr<IImporter> importer = def.makeImporter();
        const std::string sFile = listing.sFile;
        const std::vector<std::string> lines =
            LinesOf(ReadBytes(std::string(KT_SOURCE_DIR) + (sFile.starts_with("tests/") ? "/" : "/examples/") + sFile));
        const std::string sName = std::filesystem::path(sFile).filename().string();
        bool bOk = false;
        boxes->shown.clear();
        Imported(*importer, listing.eSlot, Write(sName, Joined(lines)), listing.nFilter, bOk);
        ASSERT_TRUE(bOk) << sFile << ": the clean file: " << Boxes();
        for (const TValue& v : listing.values) {
            ASSERT_LE(v.nLine, lines.size()) << sFile;
            const std::size_t nAt = lines[v.nLine - 1].find(v.sText);
            ASSERT_NE(nAt, std::string::npos) << sFile << " line " << v.nLine << " holds no " << v.sText;
            for (const char* sKind : {"stars", "dashes", "nan", "inf"}) {
                std::vector<std::string> with = lines;
                const std::size_t nWidth = std::string_view(v.sText).size();
                with[v.nLine - 1].replace(nAt, nWidth, Mark(sKind, nWidth));
                boxes->shown.clear();
                Imported(*importer, listing.eSlot, Write(sName, Joined(with)), listing.nFilter, bOk);
                const std::string sWhat =
                    sFile + " line " + std::to_string(v.nLine) + ": '" + v.sText + "' as " + sKind;
                EXPECT_FALSE(bOk) << sWhat << ": converted";
                if (listing.bLineNamed)
                    EXPECT_NE((Boxes() + Log()).find("line " + std::to_string(v.nLine)), std::string::npos)
                        << sWhat << ": the report names no line: " << Boxes();
            }
        }
    }
}

// Values whose cell may stand empty in a good row, or whose row short of
// them has the shape of another kind of row: RTF table cells, Dorin's
// column groups and start rows (six words are a continuation row), Hulda's
// TAB cells of the plan report.
struct TLeft {
    const char* sFile;
    std::size_t nLine;
};
const TLeft kLeftAsTheyAre[] = {
    {"tests/data/arbel/plan_listing.rtf", 9},
    {"tests/data/arbel/plan_listing.rtf", 13},
    {"tests/data/arbel/plan_listing.rtf", 17},
    {"tests/data/arbel/profile_listing.rtf", 6},
    {"tests/data/arbel/profile_listing.rtf", 18},
    {"tests/data/arbel/profile_listing.rtf", 32},
    {"dorin/secciones_completas.lst", 14},
    {"dorin/secciones_completas.lst", 16},
    {"dorin/secciones_completas.lst", 19},
    {"dorin/secciones_simples.lst", 5},
    {"dorin/secciones_simples.lst", 8},
    {"hulda/road1_hz.txt", 6},
    {"hulda/road1_hz.txt", 8},
    {"hulda/road1_hz.txt", 14},
};

bool LeftAsItIs(const std::string& sFile, std::size_t nLine) {
    return std::any_of(std::begin(kLeftAsTheyAre), std::end(kLeftAsTheyAre),
                       [&](const TLeft& l) { return sFile == l.sFile && nLine == l.nLine; });
}

// A value left out of a row (blanks in its place) leaves a shorter line
// where words are cut at blanks, an empty cell in fixed columns or between
// TABs: the line still starts as a row, so it is a row short of a value,
// never a page line passed over.
TEST_F(ListingValues, ARowShortOfANeededValueRefusesTheFile) {
    for (const TListing& listing : kListings) {
        const TConverterDef def = listing.def();
        std::unique_ptr<IImporter> importer = def.makeImporter();
        const std::string sFile = listing.sFile;
        const std::vector<std::string> lines =
            LinesOf(ReadBytes(std::string(KT_SOURCE_DIR) + (sFile.starts_with("tests/") ? "/" : "/examples/") + sFile));
        const std::string sName = std::filesystem::path(sFile).filename().string();
        bool bOk = false;
        for (const TValue& v : listing.values) {
            ASSERT_LE(v.nLine, lines.size()) << sFile;
            if (LeftAsItIs(sFile, v.nLine)) continue;
            std::vector<std::string> with = lines;
            const std::size_t nAt = with[v.nLine - 1].find(v.sText);
            ASSERT_NE(nAt, std::string::npos) << sFile << " line " << v.nLine << " holds no " << v.sText;
            with[v.nLine - 1].replace(nAt, std::string_view(v.sText).size(), std::string_view(v.sText).size(), ' ');
            boxes->shown.clear();
            const std::string sGot =
                Imported(*importer, listing.eSlot, Write(sName, Joined(with)), listing.nFilter, bOk);
            const std::string sWhat = sFile + " line " + std::to_string(v.nLine) + ": '" + v.sText + "' left out";
            EXPECT_FALSE(bOk) << sWhat << ": converted to\n" << sGot;
            // Dorin's grade listing without its last row's station has no end
            // row, which its report names instead.
            if (listing.bLineNamed && sName != "rasantes.lst")
                EXPECT_NE((Boxes() + Log()).find("ine " + std::to_string(v.nLine)), std::string::npos)
                    << sWhat << ": the report names no line: " << Boxes();
        }
    }
}

}  // namespace
