// Every profile reader over its example with two vertices put at one
// station with two heights (a step: no design has one): the file is
// refused with the line and both stations, never read with one of them
// left out. A point given twice (one station, one height) is one vertex.
// And elements that overlap by what their printed values allow are stored
// touching: stations never go back, no grade line has a negative length.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "framework/alignment/CAligmentCheck.h"
#include "framework/alignment/CAligmentsDatas.h"
#include "framework/converter/IImporter.h"
#include "importers/arbel/ArbelConverter.h"
#include "importers/dorin/DorinConverter.h"
#include "importers/elvar/ElvarConverter.h"
#include "importers/fennic/FennicConverter.h"
#include "importers/gorvo/GorvoConverter.h"
#include "importers/ivrel/IvrelConverter.h"
#include "importers/jasko/JaskoConverter.h"
#include "importers/kelby/KelbyConverter.h"
#include "importers/nuvel/NuvelConverter.h"
#include "importers/ordex/OrdexConverter.h"
#include "importers/pexin/PexinConverter.h"
#include "importers/quorin/QuorinConverter.h"
#include "importers/sendo/SendoConverter.h"
#include "tests/support/KtTestEnv.h"

namespace {

// A profile file: a file of the tree with one piece of text replaced, or
// the text itself (sFile empty).
struct TProfile {
    // A function instead of a reader, so that Import can make a new reader for each case and
    // nothing one instance remembers reaches the next.
    TConverterDef (*def)();
    // Handed to the reader unchanged. The Gorvo cases read the same example under filters 1 and 2,
    // since each rule has to refuse the step.
    int16_t nFilter;
    // The three Arbel step cases share filter 1 and differ in .alz, .txt and .rtf.
    const char* sName;  // the file's name as written (the extension may choose the reader)
    // Empty, never null, when sReplace is the whole file: TextOf looks at its first character.
    const char* sFile;  // under the source tree
    // Only the first occurrence is replaced, so the text must be long enough to hit the intended
    // row. It must not be null even when sFile is empty, because TextOf copies it before it looks
    // at sFile.
    const char* sFind;
    // To add a row, this repeats the text of sFind after the new row: Kelby's "CIR  1+270.000"
    // becomes a LIN row at 1+210.000 followed by the same CIR text.
    const char* sReplace;
};

// A case runs from its table row through TextOf, which builds the file's text, to Import, which
// writes it under sName and has a new reader convert it. The tests then look at the answer, the
// elements and the boxes.
class ProfileSteps : public KtTest {
protected:
    // A search text that is not found is reported as a failure, and the file comes back unchanged.
    // Without that report, a case that expects a conversion would pass on the unedited example and
    // test nothing.
    static std::string TextOf(const TProfile& p) {
        const std::string sFind = p.sFind;
        if (*p.sFile == '\0') return p.sReplace;
        // Line ends count in the search: Jasko's sFind spans a CR LF, so an example saved with
        // bare LF would no longer match.
        std::string s = ReadBytes(std::string(KT_SOURCE_DIR) + "/" + p.sFile);
        const std::size_t at = s.find(sFind);
        if (at == std::string::npos)
            ADD_FAILURE() << p.sFile << " holds no '" << sFind << "'";
        else
            s.replace(at, sFind.size(), p.sReplace);
        return s;
    }

    // The reader's answer, the stored elements and the boxes shown.
    bool Import(const TProfile& p, TVtElements& vt) {
        // The alignment data is reached through static calls and so outlives a case. Starting over
        // before each import keeps one case's data from the next; Converted.h makes the same three
        // calls in the same order.
        CAligmentCheck::InitAligmentCheck();
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        boxes->shown.clear();
        std::unique_ptr<IImporter> importer = p.def().makeImporter();
        vt.clear();
        // This is the reader's own answer; ImportCheck is not asked here, so a test that needs
        // sound elements has to check vt itself.
        return importer->ImportVtAligment(vt, Write(p.sName, TextOf(p)), p.nFilter);
    }
};

// Shared by kSteps and kOverlaps. The overlap test does not read sBox, which is empty throughout
// that table.
struct TStep {
    const char* sWhat;
    TProfile profile;
    // Any part of the message will do, but it must match to the letter, with numbers as the
    // message prints them: Nuvel's height 117.5835 in the file is 117.584 here.
    const char* sBox;  // what the report says: the line and both stations; "" for a file that converts
};

const TStep kSteps[] = {
    {"Arbel record file",
     {&Arbel::ConverterDef, 1, "s.alz", "examples/arbel/eje1.alz", "370,", "150,103C,0R\r\n370,"},
     "line 4: the vertex at station 150.000 stands at the station 150.000 of the vertex before it (line 3) with "
     "other values"},
    {"Arbel MS-DOS listing",
     {&Arbel::ConverterDef, 1, "s.txt", "tests/data/arbel/profile_dos.txt", "  2  240.000  101.600",
      "  2  160.000  102.000"},
     "Line 9: the vertex at station 160.000 (height 102.000) stands at the station 160.000 of the vertex before "
     "it (height 101.600)"},
    {"Arbel RTF listing",
     {&Arbel::ConverterDef, 1, "s.rtf", "tests/data/arbel/profile_listing.rtf",
      "\\pard\\intbl 5\\cell \\pard\\intbl \\cell \\pard\\intbl 1+000,000",
      "\\pard\\intbl 5\\cell \\pard\\intbl \\cell \\pard\\intbl 0+900,000"},
     "the vertex at station 900.000 (height 99.500) stands at the station 900.000 of the vertex before it "
     "(height 100.000)"},
    {"Dorin grade listing",
     {&Dorin::ConverterDef, 1, "s.lst", "examples/dorin/rasantes.lst", "     -1.000    340.000",
      "      1.000  0.000   0.000   0.000   103.500   150.000   103.500   150.000   103.500\r\n"
      "     -1.000    340.000"},
     "Line 7: the station 150.000 is not beyond the vertex before it at 150.000"},
    {"Elvar LandXML",
     {&Elvar::ConverterDef, 1, "s.xml", "examples/elvar/track_profile.xml", "<PVI>750 54.4</PVI>",
      "<PVI>750 54.4</PVI><PVI>750 54.9</PVI>"},
     "Two vertical intersection points at the station 750.000 (points 4 and 5, heights 54.400 and 54.900)"},
    {"Elvar LandXML, a point given twice",
     {&Elvar::ConverterDef, 1, "s.xml", "examples/elvar/track_profile.xml", "<PVI>750 54.4</PVI>",
      "<PVI>750 54.4</PVI><PVI>750 54.4</PVI>"},
     ""},
    {"Fennic LandXML",
     {&Fennic::ConverterDef, 1, "s.xml", "examples/fennic/road_profile.xml", "<PVI>0 20</PVI>",
      "<PVI>0 20</PVI><PVI>0 20.5</PVI>"},
     "Two vertical intersection points at the station 0.000 (points 1 and 2, heights 20.000 and 20.500)"},
    {"Gorvo GDX, rule 1",
     {&Gorvo::ConverterDef, 1, "s.gdx", "examples/gorvo/line1.gdx", "0;1490.000;103.400;0",
      "0;1490.000;103.000;0\r\n0;1490.000;103.400;0"},
     "Line 21: the vertex at station 1490.000 (height 103.400) stands at the station 1490.000 of the vertex "
     "before it (height 103.000)"},
    {"Gorvo GDX, rule 2",
     {&Gorvo::ConverterDef, 2, "s.gdx", "examples/gorvo/line1.gdx", "0;1490.000;103.400;0",
      "0;1490.000;103.000;0\r\n0;1490.000;103.400;0"},
     "Line 21: the vertex at station 1490.000"},
    // A row that repeats the row before in every field loses nothing: it is passed over.
    {"Gorvo GDX, a row given twice",
     {&Gorvo::ConverterDef, 2, "s.gdx", "examples/gorvo/line1.gdx", "0;1490.000;103.400;0",
      "0;1490.000;103.400;0\r\n0;1490.000;103.400;0"},
     ""},
    {"Ivrel vertical listing",
     {&Ivrel::ConverterDef, 1, "s.txt", "examples/ivrel/eje1_alzado.txt", "0+370.000",
      "0+200.000\t0.000\t101.500\t0.000\t-1.000\r\n0+370.000"},
     "Line 6: the vertex at station 200.000 (height 101.500) stands at the station 200.000 of the vertex before "
     "it (height 101.000)"},
    {"Jasko profile block",
     {&Jasko::ConverterDef, 1, "s.trf", "examples/jasko/voie1.trf",
      "  4   320   5\r\n1                   200.0000      53.0000               200.0000               1.500000\r\n",
      "  4   320   6\r\n1                   200.0000      53.0000               200.0000               1.500000\r\n"
      "1                   200.0000      53.5000                 0.0000               1.500000\r\n"},
     "Line 34: the vertex at station 200.000 (height 53.500) stands at the station 200.000 of the vertex before "
     "it (height 53.000)"},
    {"Kelby profile",
     {&Kelby::ConverterDef, 1, "s.asc", "examples/kelby/track1_profile.asc", "CIR  1+270.000",
      "LIN  1+210.000  102.900  -0.01     0\r\nCIR  1+270.000"},
     "Line 6: the vertex at station 1210.000 (height 102.900) stands at the station 1210.000 of the vertex "
     "before it (height 102.400)"},
    {"Nuvel VER",
     {&Nuvel::ConverterDef, 1, "s.ver", "examples/nuvel/tunel.ver", "   372.000",
      "   250.000   117.5835      0.0 0\r\n   372.000"},
     "VER line 5: the height changes at one chainage: the vertex at station 250.000 (height 117.584) stands at "
     "the station 250.000 of the vertex before it (height 117.084)"},
    {"Ordex rows, after a row of no length",
     {&Ordex::ConverterDef, 1, "s.txt", "examples/ordex/rasante.txt", "3  130  101  -0.02  0  100",
      "3  130  101.000  0  0  0\r\n4  130  101.500  -0.02  0  100"},
     "Profile line 5: the vertex at station 130.000 (height 101.500) stands at the station 130.000 of the "
     "vertex before it (height 101.000)"},
    {"Quorin rows, after a row of no length",
     {&Quorin::ConverterDef, 1, "s.txt", "examples/quorin/alzado.txt", "3\t160\t501.799918",
      "3\t160\t501.799918\t0\t0\t0\r\n4\t160\t502.5"},
     "Profile line 5: the vertex at station 160.000 (height 502.500) stands at the station 160.000 of the "
     "vertex before it (height 501.800)"},
    {"Pexin LON, after a record of no length",
     {&Pexin::ConverterDef, 1, "s.lon", "examples/pexin/axe1.lon", "V;S=180;",
      "V;S=180;Z=103.2;P=1.5;SL=0\r\nV;S=180;"},
     "Line 3: the vertex at station 180.000 (height 102.700) stands at the station 180.000 of the vertex before "
     "it (height 103.200)"},
    {"Sendo profile, blocks without a curve",
     {&Sendo::ConverterDef, 1, "s.sal", "", "",
      "P.K. 0+000 0.000 100.000 0\r\n"
      "TANGENTE 1 100.000 102.000 2.000\r\nPIV 1 100.000 102.000 0\r\nTANGENTE 1 100.000 102.000 -1.000\r\n"
      "TANGENTE 2 100.000 102.500 -1.000\r\nPIV 2 100.000 102.500 0\r\nTANGENTE 2 100.000 102.500 -1.000\r\n"
      "P.K.FINAL 0+200 200.000 101.500 0\r\n"},
     "Line 6: the vertex at station 100.000 (height 102.500) stands at the station 100.000 of the vertex before "
     "it (height 102.000)"},
};

// The checks inside the loop do not end the test, so one run tells about all readers.
TEST_F(ProfileSteps, TwoVerticesAtOneStationAreRefusedWithTheLineAndBothStations) {
    for (const TStep& c : kSteps) {
        SCOPED_TRACE(c.sWhat);
        TVtElements vt;
        const bool bOk = Import(c.profile, vt);
        // The empty text needs its own branch: find would report it in any box text, and these
        // files must convert, not be refused.
        if (*c.sBox == '\0') {
            EXPECT_TRUE(bOk) << Boxes();
            // A reader could answer true and store next to nothing, so the elements are asked for
            // as well.
            EXPECT_GE(UBound(vt), 2);
            continue;
        }
        EXPECT_FALSE(bOk);
        // A refusal alone is not enough, since the edited file could be refused for some other
        // reason; the box must name this step.
        EXPECT_NE(Boxes().find(c.sBox), std::string::npos) << Boxes();
    }
}

// Overlaps just inside what the printed values allow: each file converts,
// and each element starts where the one before ends or after it.
const TStep kOverlaps[] = {
    {"Dorin grade listing: the second curve starts 5 mm before the first ends (printed to the cm)",
     {&Dorin::ConverterDef, 1, "o.lst", "", "",
      " (%)   Pendiente  Longitud  Parametro  Bisectriz  Cota-V   PK-Entrada  Cota-Ent  PK-Salida  Cota-Sal\r\n"
      " ---------------------------------------------------------------------------------------------------\r\n"
      "      0.000    100.000\r\n"
      "      2.000  150.000   5000.000   0.563   103.000   75.00   101.500   225.00   102.250\r\n"
      "     -1.000  350.000   17500.000   0.875   100.500   224.995   102.250   575.000   102.250\r\n"
      "      1.000    600.000    102.500\r\n"},
     ""},
    {"Ordex rows: a row 5 mm into the one before, its length printed to the cm",
     {&Ordex::ConverterDef, 1, "o.txt", "", "",
      "LISTADO DE RASANTE\r\n1  0.000  100.000  0.02  0  50.00\r\n2  49.995  100.9999  0.02  -2000  80.000\r\n"
      "3  129.995  101.000  -0.02  0  100.000\r\n"},
     ""},
    {"Quorin rows: a row of no length just past the next row's start",
     {&Quorin::ConverterDef, 1, "o.txt", "", "",
      "Alzado\r\n1\t0.000\t500.000\t0.015\t0\t100.00\r\n2\t100.004\t501.500\t0.015\t0\t0\r\n"
      "3\t99.999\t501.500\t0.015\t-3000\t60.000\r\n4\t159.999\t501.800\t-0.005\t0\t160.000\r\n"},
     ""},
    {"Jasko profile block: an element 0.8 mm longer than its start allows",
     {&Jasko::ConverterDef, 1, "o.trf", "examples/jasko/voie1.trf",
      "2                   400.0000      54.0000               200.0000",
      "2                   400.0000      54.0000               200.0008"},
     ""},
    {"Elvar LandXML: touching curves whose vertices put the second half a millimetre into the first",
     {&Elvar::ConverterDef, 1, "o.xml", "examples/elvar/track_profile.xml",
      "<CircCurve length=\"90\" radius=\"6000\">600 53.5</CircCurve>",
      "<ParaCurve length=\"130\">474.9995 53.5</ParaCurve>"},
     ""},
    {"Pexin LON: a record 1 cm into the one before, both printed to the metre",
     {&Pexin::ConverterDef, 1, "o.lon", "examples/pexin/axe1.lon", "V;S=180;", "V;S=179.99;"},
     ""},
};

// Unlike the test above, this one stops at the first file that fails to convert or stores too
// little, because the loop below needs its elements; the cases after it are then not run.
TEST_F(ProfileSteps, OverlapsWithinTheRoundingAreStoredTouching) {
    for (const TStep& c : kOverlaps) {
        SCOPED_TRACE(c.sWhat);
        TVtElements vt;
        ASSERT_TRUE(Import(c.profile, vt)) << Boxes();
        ASSERT_GE(UBound(vt), 3);
        // Slot 0 holds no element, so counting starts at 1.
        for (std::size_t i = 1; i < vt.size(); ++i) {
            const TVtElement& e = vt[i];
            // Radius 0 means a straight grade line. Stored as printed, the one between Dorin's two
            // curves would run from 225.00 back to 224.995, a length of -0.005. Curves are left
            // out of this check, and the end computed below takes a length without its sign.
            EXPECT_FALSE(e.dRadius == 0.0 && e.dLength < 0.0) << "a grade line of negative length at " << e.dChainage;
            // The first element has none before it to compare with.
            if (i == 1) continue;
            const TVtElement& b = vt[i - 1];
            // Only going back fails; a gap between elements passes. Ordex's first row ends at
            // 0.000 + 50.00 = 50.00 and its second is printed at 49.995, so storing both as
            // printed would fall 0.005 short, far more than the 1e-9 left for floating-point
            // noise.
            EXPECT_GE(e.dChainage, b.dChainage + std::fabs(b.dLength) - 1e-9)
                << "element " << i << " at " << e.dChainage << " starts before the one before ends";
        }
    }
}

}  // namespace
