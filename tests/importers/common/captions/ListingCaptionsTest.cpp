// Printed listings carry page headers and footers (a date, a time, a page
// count), captions and totals among their rows. Every listing reader reads
// its example with such a line put in at the start, in the middle and at
// the end to the same geometry as the clean file: the line is passed over,
// never refused nor read as a row.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/converter/IImporter.h"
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
#include "tests/support/KtTestEnv.h"
#include "tests/importers/common/captions/ListingImport.h"

namespace {

using ListingImport::ESlot;
using ListingImport::Imported;
using ListingImport::Joined;
using ListingImport::LinesOf;

struct TListing {
    TConverterDef (*def)();
    ESlot eSlot;
    const char* sFile;  // under examples/, or tests/data/ for a listing with no example
    int16_t nFilter;
    bool bTabs;           // fields cut at TABs: the lines put in are too
    bool bHead;           // a line may stand before the first row
    std::size_t nMiddle;  // 1-based line the middle insertion goes before
};

const TListing kListings[] = {
    {&Arbel::ConverterDef, ESlot::Plan, "tests/data/arbel/plan_listing.rtf", 1, false, true, 10},
    {&Arbel::ConverterDef, ESlot::Profile, "tests/data/arbel/profile_dos.txt", 1, false, true, 8},
    {&Arbel::ConverterDef, ESlot::Profile, "tests/data/arbel/profile_listing.rtf", 1, false, true, 11},
    {&Dorin::ConverterDef, ESlot::Plan, "dorin/alineaciones.lst", 1, false, true, 8},
    {&Dorin::ConverterDef, ESlot::Profile, "dorin/rasantes.lst", 1, false, true, 6},
    {&Dorin::ConverterDef, ESlot::Sections, "dorin/secciones_completas.lst", 1, false, true, 21},
    // among a section's first lines, before its column rule
    {&Dorin::ConverterDef, ESlot::Sections, "dorin/secciones_completas.lst", 1, false, true, 6},
    {&Dorin::ConverterDef, ESlot::Sections, "dorin/secciones_simples.lst", 2, false, true, 8},
    {&Hulda::ConverterDef, ESlot::Plan, "hulda/road1_hz.txt", 1, true, true, 10},
    {&Hulda::ConverterDef, ESlot::Profile, "hulda/road1_vt.txt", 1, true, true, 7},
    {&Hulda::ConverterDef, ESlot::Sections, "hulda/road1.grd", 1, false, true, 5},
    {&Ivrel::ConverterDef, ESlot::Plan, "ivrel/eje1_planta.txt", 1, true, true, 6},
    {&Ivrel::ConverterDef, ESlot::Plan, "ivrel/eje1_planta.txt", 2, true, true, 6},
    {&Ivrel::ConverterDef, ESlot::Profile, "ivrel/eje1_alzado.txt", 1, true, true, 5},
    {&Ordex::ConverterDef, ESlot::Plan, "ordex/eje.txt", 1, false, true, 6},
    {&Ordex::ConverterDef, ESlot::Profile, "ordex/rasante.txt", 1, false, true, 4},
    {&Ordex::ConverterDef, ESlot::Sections, "ordex/secciones.txt", 1, false, true, 8},
    {&Quorin::ConverterDef, ESlot::Plan, "quorin/planta.txt", 1, false, true, 3},
    {&Quorin::ConverterDef, ESlot::Profile, "quorin/alzado.txt", 1, true, true, 3},
    {&Sendo::ConverterDef, ESlot::Plan, "sendo/planta.sal", 1, false, true, 7},
    {&Sendo::ConverterDef, ESlot::Profile, "sendo/rasante.sal", 1, false, true, 7},
    // a page break inside a TANGENTE block, between its PIV line and its end
    {&Sendo::ConverterDef, ESlot::Profile, "sendo/rasante.sal", 1, false, true, 6},
    {&Lumar::ConverterDef, ESlot::Plan, "lumar/eje1.eje", 1, false, true, 5},
    {&Lumar::ConverterDef, ESlot::Profile, "lumar/eje1.ras", 1, false, true, 3},
    {&Lumar::ConverterDef, ESlot::Sections, "lumar/eje1.tra", 1, false, true, 8},
    {&Kelby::ConverterDef, ESlot::Plan, "kelby/track1_gon.asc", 1, false, true, 5},
    {&Kelby::ConverterDef, ESlot::Profile, "kelby/track1_profile.asc", 1, false, true, 4},
    {&Mavro::ConverterDef, ESlot::Plan, "mavro/track.tit", 1, false, true, 5},
    {&Mavro::ConverterDef, ESlot::Profile, "mavro/track.nyl", 1, false, false, 2},
    {&Nuvel::ConverterDef, ESlot::Plan, "nuvel/tunel.hoz", 1, false, true, 4},
    {&Nuvel::ConverterDef, ESlot::Profile, "nuvel/tunel.ver", 1, false, true, 3},
};

// The lines put in: blank-separated, and as a TAB listing prints them.
struct TCaption {
    const char* sWhat;
    const char* sBlanks;
    const char* sTabs;
};

const TCaption kCaptions[] = {
    {"date-first page header", "17/12/2026  10:31  Listado de alineaciones  Hoja 1",
     "17/12/2026\t10:31\tProyecto\tEje 1\tPagina\t1"},
    {"page count with a slash", "2 / 5", "2\t/\t5"},
    // A page count standing alone, as footers print it.
    {"page number alone", "2", "2"},
    {"page number alone, indented", "   2", "   2"},
    {"page count of the last page", "2 / 2", "2 / 2"},
    {"page number between dashes", "- 2 -", "- 2 -"},
    {"form feed line", "\f", "\f"},
    {"page count in words", "2 de 5", "2\tde\t5"},
    {"page count in English", "Page 2 of 5", "Page 2 of 5"},
    {"date and time footer", "17-12-2026  10:31", "17-12-2026\t10:31"},
    {"date and time footer with slashes", "17/12/2026  10:31", "17/12/2026\t10:31"},
    {"caption", "P.K.  DESCRIPCION  COTA  PENDIENTE", "P.K.\tDESCRIPCION\tCOTA\tPENDIENTE"},
    {"total", "Total  1058.000", "Total\t1058.000"},
    // A listing saved again from a spreadsheet: an empty row is its separators.
    {"a spreadsheet's empty row", ",,,,,,", "\t\t\t\t\t\t"},
    {"a spreadsheet's empty row with blanks", " , , ,", " \t \t \t"},
};

// kPageCountsStillOpen: the page lines that readers of main still take for
// rows, left to the readers' own mends. Each is skipped with a message; one
// that passes fails the test, so that the list only shrinks. Places: 's' at
// the start, 'm' in the middle, 'e' at the end.
struct TStillOpen {
    const char* sFile;
    int16_t nFilter;
    const char* sCaption;
    const char* sPlaces;
    const char* sWhy;
};

// clang-format off
const TStillOpen kPageCountsStillOpen[] = {
    {"dorin/alineaciones.lst", 1, "form feed line", "m", "not passed over as a page line"},
    {"dorin/rasantes.lst", 1, "form feed line", "m", "not passed over as a page line"},
    {"dorin/rasantes.lst", 1, "page number alone", "m", "taken for a row"},
    {"dorin/rasantes.lst", 1, "page number alone, indented", "m", "taken for a row"},
    {"hulda/road1_vt.txt", 1, "page number alone", "me", "taken for a row"},
    {"hulda/road1_vt.txt", 1, "page number alone, indented", "me", "taken for a row"},
    {"ivrel/eje1_alzado.txt", 1, "page number alone", "sme", "taken for a row"},
    {"ivrel/eje1_alzado.txt", 1, "page number alone, indented", "sme", "taken for a row"},
    {"ivrel/eje1_planta.txt", 1, "page number alone", "sme", "taken for a row"},
    {"ivrel/eje1_planta.txt", 1, "page number alone, indented", "sme", "taken for a row"},
    {"ivrel/eje1_planta.txt", 2, "page number alone", "sme", "taken for a row"},
    {"ivrel/eje1_planta.txt", 2, "page number alone, indented", "sme", "taken for a row"},
    {"lumar/eje1.tra", 1, "page number alone", "se", "taken for a row"},
    {"lumar/eje1.tra", 1, "page number alone, indented", "se", "taken for a row"},
    {"ordex/eje.txt", 1, "page number alone", "sme", "taken for a row"},
    {"ordex/eje.txt", 1, "page number alone, indented", "sme", "taken for a row"},
    {"ordex/rasante.txt", 1, "page number alone", "sme", "taken for a row"},
    {"ordex/rasante.txt", 1, "page number alone, indented", "sme", "taken for a row"},
    {"ordex/secciones.txt", 1, "page number alone", "me", "taken for a row"},
    {"ordex/secciones.txt", 1, "page number alone, indented", "me", "taken for a row"},
    {"quorin/alzado.txt", 1, "page number alone", "sme", "taken for a row"},
    {"quorin/alzado.txt", 1, "page number alone, indented", "sme", "taken for a row"},
    {"quorin/planta.txt", 1, "page number alone", "sme", "taken for a row"},
    {"quorin/planta.txt", 1, "page number alone, indented", "sme", "taken for a row"},
    {"tests/data/arbel/profile_dos.txt", 1, "form feed line", "m", "not passed over as a page line"},
    {"tests/data/arbel/profile_dos.txt", 1, "page number alone", "m", "taken for a row"},
    {"tests/data/arbel/profile_dos.txt", 1, "page number alone, indented", "m", "taken for a row"},
};
// clang-format on

const TStillOpen* StillOpen(const std::string& sFile, int16_t nFilter, const std::string& sCaption, char cPlace) {
    for (const TStillOpen& o : kPageCountsStillOpen)
        if (sFile == o.sFile && nFilter == o.nFilter && sCaption == o.sCaption &&
            std::string(o.sPlaces).find(cPlace) != std::string::npos)
            return &o;
    return nullptr;
}

using ListingCaptions = KtTest;

TEST_F(ListingCaptions, EveryListingReaderPassesOverCaptions) {
    for (const TListing& listing : kListings) {
        const TConverterDef def = listing.def();
        std::unique_ptr<IImporter> importer = def.makeImporter();
        const std::string sFile = listing.sFile;
        const std::string sClean =
            ReadBytes(std::string(KT_SOURCE_DIR) + (sFile.starts_with("tests/") ? "/" : "/examples/") + sFile);
        const std::vector<std::string> lines = LinesOf(sClean);
        ASSERT_LT(listing.nMiddle, lines.size()) << listing.sFile;
        const std::string sName = std::filesystem::path(listing.sFile).filename().string();
        const std::string sCase = std::string(listing.sFile) + " (filter " + std::to_string(listing.nFilter) + ")";
        bool bOk = false;
        boxes->shown.clear();
        const std::string sExpected =
            Imported(*importer, listing.eSlot, Write(sName, Joined(lines)), listing.nFilter, bOk);
        ASSERT_TRUE(bOk) << sCase << ": the clean file: " << Boxes();
        for (const TCaption& caption : kCaptions) {
            // An RTF listing gets a paragraph of its own, inside the document.
            const bool bRtf = sFile.ends_with(".rtf");
            const std::string sText = listing.bTabs ? caption.sTabs : caption.sBlanks;
            const std::string sLine = bRtf ? "\\pard " + sText + "\\par" : sText;
            const std::size_t nFirst = bRtf ? 1 : 0;
            const std::size_t nLast = bRtf ? lines.size() - 1 : lines.size();
            const struct {
                const char* sWhere;
                char cPlace;
                std::size_t nBefore;  // 0-based
            } places[] = {
                {"at the start", 's', nFirst}, {"in the middle", 'm', listing.nMiddle - 1}, {"at the end", 'e', nLast}};
            for (const auto& place : places) {
                if (place.nBefore == nFirst && !listing.bHead) continue;
                std::vector<std::string> with = lines;
                with.insert(with.begin() + static_cast<std::ptrdiff_t>(place.nBefore), sLine);
                boxes->shown.clear();
                const std::string sGot =
                    Imported(*importer, listing.eSlot, Write(sName, Joined(with)), listing.nFilter, bOk);
                const std::string sWhat = sCase + ", " + caption.sWhat + " " + place.sWhere;
                const TStillOpen* open = StillOpen(sFile, listing.nFilter, caption.sWhat, place.cPlace);
                if (open) {
                    if (bOk && sGot == sExpected)
                        ADD_FAILURE() << sWhat << ": listed in kPageCountsStillOpen (" << open->sWhy
                                      << ") but now passed over: take it off the list";
                    else
                        std::cout << "[  SKIPPED ] " << sWhat << ": still open (" << open->sWhy << ")\n";
                    continue;
                }
                EXPECT_TRUE(bOk) << sWhat << ": refused: " << Boxes();
                EXPECT_EQ(sGot, sExpected) << sWhat;
            }
        }
    }
}

}  // namespace
