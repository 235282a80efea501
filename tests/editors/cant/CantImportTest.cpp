// The cant imports: LandXML 1.1 and 1.2 (metric, imperial, without units,
// several Cant elements) and Pexin cross-section files.
#include "editors/cant/CantCodes.h"
#include "editors/cant/CantFile.h"
#include "editors/cant/CantImport.h"
#include "editors/cant/Global.h"
#include "framework/core/ErrRecord.h"
#include "framework/crosssection/clsSuperelevation.h"
#include "tests/editors/cant/CantTestEnv.h"

using namespace Ulmar;

namespace {

// The version goes into both the namespace and the version attribute. Passing an empty text for
// the units leaves the Units element out altogether, which is how the cases without units are
// made.
std::string LandXml(const std::string& ns, const std::string& units, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-" + ns + "\" version=\"" +
           ns + "\">" + units + body + "</LandXML>";
}

// One Cant with its stations out of order, covering ccw alone and cw with adverse "true", "1" and
// "false". The apostrophes in both names would upset a lookup that pasted names into a quoted
// expression. The gauge is 1.435 m given in feet, so the foot cases give a realistic value.
const std::string kCant =
    "<Alignments><Alignment name=\"Track 'A'\" length=\"1\"><Cant name=\"O'Neil cant\" gauge=\"4.708\" rotationPoint=\"rightRail\">"
    "<CantStation station=\"300\" appliedCant=\"4.5\" curvature=\"cw\" adverse=\"true\"/>"
    "<CantStation station=\"100\" appliedCant=\"2.5\" curvature=\"ccw\"/>"
    "<CantStation station=\"200\" appliedCant=\"3\" curvature=\"cw\" adverse=\"1\"/>"
    "<CantStation station=\"400\" appliedCant=\"1\" curvature=\"cw\" adverse=\"false\"/>"
    "</Cant></Alignment></Alignments>";

}  // namespace

// Runs the same Cant through each version and unit, so differences in the outcome come from the
// units alone. With metres or no units the station text is kept as written; otherwise it is
// converted to metres with four decimals.
TEST_F(CantTest, LandXmlOfEitherVersionWithAnyUnits) {
    struct Case {
        const char* name;
        std::string ns, units;
        double gauge;
        TCantRow first;  // the row of station 100 after sorting
    };
    // Traced for the foot case: station 100 / 3.280839895 is 30.4800 m, and a cant of 2.5 is taken
    // as inches, 63.500 mm. In the millimetre case station 100 becomes 0.1000 m, but the cant
    // stays 2.5, since metric cants are taken as millimetres already.
    const Case cases[] = {
        {"1.2 metric",
         "1.2",
         "<Units><Metric linearUnit=\"meter\" areaUnit=\"squareMeter\"/></Units>",
         4.708,
         {"100", "2.5", "Left rail", "Cubic", ""}},
        {"1.1 metric",
         "1.1",
         "<Units><Metric linearUnit=\"meter\"/></Units>",
         4.708,
         {"100", "2.5", "Left rail", "Cubic", ""}},
        {"1.1 no units", "1.1", "", 4.708, {"100", "2.5", "Left rail", "Cubic", ""}},
        {"1.2 no units", "1.2", "", 4.708, {"100", "2.5", "Left rail", "Cubic", ""}},
        {"1.2 millimetre",
         "1.2",
         "<Units><Metric linearUnit=\"millimeter\"/></Units>",
         0.004708,
         {"0.1000", "2.5", "Left rail", "Cubic", ""}},
        {"1.1 foot",
         "1.1",
         "<Units><Imperial linearUnit=\"foot\"/></Units>",
         4.708 / 3.280839895,
         {"30.4800", "63.500", "Left rail", "Cubic", ""}},
        {"1.2 US foot",
         "1.2",
         "<Units><Imperial linearUnit=\"USSurveyFoot\"/></Units>",
         4.708 / 3.28083333333,
         {"30.4801", "63.500", "Left rail", "Cubic", ""}},
    };
    for (const Case& c : cases) {
        const std::string path = Write("lx.xml", LandXml(c.ns, c.units, kCant));
        clsCantTable t;
        t.nCantFormat = 1;  // every import switches to millimetres first
        int asked = 0;
        // The callback picks from the list of Cants. With only one in the file it must not be
        // called, so the lambda counts its calls before returning the first position.
        ASSERT_TRUE(ImportFromLandXML(t, path, "Cubic", [&](const auto&) { return ++asked, 0; })) << c.name;
        EXPECT_EQ(asked, 0) << c.name;
        EXPECT_EQ(t.nCantFormat, 0) << c.name;
        EXPECT_NEAR(t.dGauge, c.gauge, 1e-12) << c.name;
        EXPECT_EQ(t.nDefaultRotation, 4) << c.name;
        EXPECT_TRUE(t.bSuperWithRotation);
        ASSERT_EQ(t.rows.size(), 4u) << c.name;
        EXPECT_EQ(t.rows[0], c.first) << c.name;
        // cw + adverse "1" and cw + adverse "true" turn to the left rail; cw alone the right.
        EXPECT_EQ(t.rows[1][2], "Left rail") << c.name;
        EXPECT_EQ(t.rows[2][2], "Left rail") << c.name;
        // This is station 400, where adverse is written out as "false"; it must count the same as
        // a missing attribute.
        EXPECT_EQ(t.rows[3][2], "Right rail") << c.name;
    }
}

// The second Cant belongs to an alignment without a name and is left out of the list. Both listed
// Cants share the name "It's", so only the alignment tells them apart.
TEST_F(CantTest, LandXmlListsNamedCantsAndImportsTheOneChosen) {
    const std::string body =
        "<Alignments>"
        "<Alignment name=\"Main\"><Cant name=\"It's\" gauge=\"1\"><CantStation station=\"1\" appliedCant=\"1\" curvature=\"cw\"/></Cant></Alignment>"
        "<Alignment><Cant name=\"anonymous alignment\" gauge=\"2\"/></Alignment>"
        "<Alignment name=\"O'Hara\"><Cant name=\"It's\" gauge=\"3\"><CantStation station=\"7\" appliedCant=\"70\" curvature=\"ccw\"/></Cant></Alignment>"
        "</Alignments>";
    const std::string path = Write("many.xml", LandXml("1.2", "", body));
    std::vector<TCantEntry> seen;
    clsCantTable t;
    // Keeps a copy of the entries for the check below, then answers 1, the second entry of the
    // list.
    ASSERT_TRUE(ImportFromLandXML(t, path, "Linear", [&](const std::vector<TCantEntry>& e) {
        seen = e;
        return 1;
    }));
    EXPECT_EQ(seen, (std::vector<TCantEntry>{{"Main", "It's"}, {"O'Hara", "It's"}}));
    // Position 1 counts in the list shown, not in the document, where the second Cant has gauge 2.
    // Gauge 3 shows that the right one was taken.
    EXPECT_DOUBLE_EQ(t.dGauge, 3.0);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0], (TCantRow{"7", "70", "Left rail", "Linear", ""}));

    // The list closed: nothing changes.
    clsCantTable u;
    // A negative position stands for a closed list: the import returns false instead of raising an
    // error, and the table keeps its default gauge.
    EXPECT_FALSE(ImportFromLandXML(u, path, "Linear", [](const auto&) { return -1; }));
    EXPECT_TRUE(u.rows.empty());
    EXPECT_DOUBLE_EQ(u.dGauge, 1.435);
}

TEST_F(CantTest, LandXmlFailures) {
    struct Case {
        const char* name;
        std::string text;
        int32_t err;
    };
    // Text that does not parse gives 10003, a document without a LandXML Cant 10011, and a missing
    // gauge or curvature 94. In the 94 cases the Cant stands directly under the root, so a
    // surrounding Alignment is not required. The document type with an external entity ends like
    // text that does not parse.
    const Case cases[] = {
        {"not xml", "<LandXML", 10003},
        {"no cant", LandXml("1.2", "", "<Alignments/>"), 10011},
        {"other root", "<Cant gauge=\"1\"/>", 10011},
        {"no gauge", LandXml("1.2", "", "<Cant><CantStation station=\"1\" appliedCant=\"1\" curvature=\"cw\"/></Cant>"),
         94},
        {"no curvature", LandXml("1.2", "", "<Cant gauge=\"1\"><CantStation station=\"1\" appliedCant=\"1\"/></Cant>"),
         94},
        {"external entity", "<!DOCTYPE LandXML [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><LandXML>&x;</LandXML>",
         10003},
    };
    for (const Case& c : cases) {
        const std::string path = Write("bad.xml", c.text);
        clsCantTable t;
        // The empty callback is enough because none of these files holds more than one Cant to
        // choose from.
        EXPECT_EQ(ErrorOf([&] { ImportFromLandXML(t, path, "Linear", {}); }), c.err) << c.name;
    }
}

// The example's LandXML file, as Ulmar's README imports it: one Cant, taken
// without a list, in the by-curve form; saved, the converters read it.
TEST_F(CantTest, ExampleLandXmlImportsAndSavesForTheConverters) {
    clsCantTable t;
    int asked = 0;
    // Reads the example from the source tree, so editing that file means updating the rows and
    // gauge expected here.
    ASSERT_TRUE(ImportFromLandXML(t, std::string(KT_SOURCE_DIR) + "/examples/ulmar/cant_landxml.xml", "Linear",
                                  [&](const auto&) { return ++asked, 0; }));
    EXPECT_EQ(asked, 0);
    EXPECT_DOUBLE_EQ(t.dGauge, 1.435);
    // Compares through the file word, so the test does not depend on where the inside rail stands
    // in the code table.
    EXPECT_EQ(t.nDefaultRotation, RotationPointPos("insideRail"));
    EXPECT_TRUE(t.bSuperWithRotation);
    EXPECT_EQ(t.nCantFormat, 0);
    const std::vector<TCantRow> expected = {
        {"0.000", "0.0", "Right rail", "Linear", ""},    {"100.000", "0.0", "Right rail", "Linear", ""},
        {"148.000", "70.0", "Right rail", "Linear", ""}, {"198.000", "70.0", "Right rail", "Linear", ""},
        {"246.000", "0.0", "Right rail", "Linear", ""},  {"326.000", "0.0", "Right rail", "Linear", ""},
    };
    EXPECT_EQ(t.rows, expected);

    const auto path = dir / "saved.xml";
    SaveToXml(t, path);
    clsSuperelevation sup;
    ASSERT_TRUE(sup.Import(path.string(), luMeter)) << Boxes();
    EXPECT_DOUBLE_EQ(sup.Gauge(), 1.435);
    EXPECT_EQ(sup.RotationPoint(), rpInsideRail);
    ASSERT_EQ(sup.Stations().size(), 6u);
    EXPECT_DOUBLE_EQ(sup.Stations()[2].station, 148.0);
    // The table's "70.0" is millimetres and the job is in metres, hence 0.07.
    EXPECT_DOUBLE_EQ(sup.Stations()[2].appliedCant, 0.07);
    EXPECT_EQ(sup.Stations()[2].rotationPoint, rpRightRail);
}

// Covers the record format's freedoms: keys and sides in either case, blanks round a value, fields
// in varying order, blank lines and a decimal comma. A left record makes no row by itself; the row
// comes with the right record, so the left one at 300 leaves nothing.
TEST_F(CantTest, PexinRecordsGiveLeftAndRightCants) {
    const std::string path = Write("cant.pro",
                                   "PROFIL;L=Gauche;PMDEV=120.5;D1=0;P1=0.0624\r\n"
                                   "\r\n"
                                   "PROFIL;l= droite ;pmdev=120.5;d1=0;p1=-0,0376\r\n"
                                   // The side written after P1 still belongs to its record.
                                   "PROFIL;P1=0.05;PMDEV=80;L=GAUCHE\r\n"
                                   "PROFIL;P1=-0.02;L=DROITE;PMDEV=80\r\n"
                                   // Two right records in a row: the second has no left partner.
                                   "PROFIL;L=DROITE;PMDEV=200;P1=0.01\r\n"
                                   "PROFIL;L=DROITE;PMDEV=210;P1=0.03;OTHER=x\r\n"
                                   "PROFIL;L=GAUCHE;PMDEV=300;P1=0.5\r\n");
    clsCantTable t;
    // Set to inches so that the switch back to millimetres by the import can be seen.
    t.nCantFormat = 2;
    // The blanks round the name are deliberate: the rows below hold it trimmed.
    ImportFromPexin(t, path, " Cubic ");
    EXPECT_FALSE(t.bSuperWithRotation);
    EXPECT_EQ(t.nCantFormat, 0);
    ASSERT_EQ(t.rows.size(), 4u);
    // Station 80 comes second in the file but first here, so the import sorts. P1 is in metres and
    // is written as whole millimetres: 0.05 gives "50" and -0.02 gives "-20".
    EXPECT_EQ(t.rows[0], (TCantRow{"80.0000", "50", "-20", "Cubic", ""}));
    EXPECT_EQ(t.rows[1], (TCantRow{"120.5000", "62", "-38", "Cubic", ""}));
    // A right record without a left partner still makes a row, with "0" as its left cant, and is
    // reported in the trace checked below.
    EXPECT_EQ(t.rows[2], (TCantRow{"200.0000", "0", "10", "Cubic", ""}));
    EXPECT_EQ(t.rows[3], (TCantRow{"210.0000", "0", "30", "Cubic", ""}));
    const std::string& tr = Global::TraceBuffer();
    EXPECT_NE(tr.find("Right profile without a left one at station 200.0000"), std::string::npos) << tr;
    EXPECT_NE(tr.find("at station 210.0000"), std::string::npos) << tr;
    // A complete pair must leave no such line, otherwise the warning would say nothing.
    EXPECT_EQ(tr.find("at station 120.5000"), std::string::npos) << tr;
}

TEST_F(CantTest, PexinFailures) {
    clsCantTable t;
    // Only some error is expected; its number is left open.
    EXPECT_NE(ErrorOf([&] { ImportFromPexin(t, (dir / "missing.pro").string(), "Linear"); }), 0);
    // A used field without "=": the rows before it stay.
    const std::string path = Write("bad.pro", "X;L=DROITE;PMDEV=1;P1=0.1\r\nX;L=DROITE;PMDEV\r\n");
    EXPECT_EQ(ErrorOf([&] { ImportFromPexin(t, path, "Linear"); }), Err::kSubscriptOutOfRange);
    // Rows are added while the file is read and not taken back on an error, so a caller has to
    // expect a partly filled table. This one comes from the first record, a right one without a
    // partner.
    EXPECT_EQ(t.rows.size(), 1u);
    // Only left records: no row.
    clsCantTable u;
    // The line ends in a bare LF here, unlike the CRLF of the files above.
    ImportFromPexin(u, Write("left.pro", "X;L=GAUCHE;PMDEV=1;P1=0.1\n"), "Linear");
    EXPECT_TRUE(u.rows.empty());
}
