/*
 * Checks the import of left (G) and right (D) side records into cross sections whose heights start
 * from the vertical profile of a stored alignment. Profile() goes into the static alignment store
 * before each test, and Import() writes a text to a file and runs the importer on it. Expected
 * points come from ProfileHeight(), Side() and Section(), which work out the geometry by closed
 * forms, and ExpectPoints() compares them with the points of the first layer. Message boxes and
 * log lines pile up between imports within one test, so tests that count boxes after several
 * imports clear them in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/alignment/CAligmentsDatas.h"
#include "importers/pexin/Entry.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace Entry = Pexin::Entry;
using Points = std::vector<std::pair<double, double>>;  // offset, height

// Grade line 0..100 from 50 at 1 %, sag parabola 100..300 (R 10000), grade
// line 300..400, closing vertex.
TVtElements Profile() {
    // Index 0 stays unused: the elements run from 1 to 4, and the final resize drops the sixth
    // slot so that the closing vertex is the last one. The end of the parabola is worked out here
    // as height 51 + 2 + 2 = 55 and grade 0.01 + 0.02 = 0.03, which puts the closing vertex at 55
    // + 3 = 58.
    TVtElements vt(6);
    vt[1] = {1, 0, 50, 0.01, 0, 0, 100};
    vt[2] = {2, 100, 51, 0.01, 0, 10000, 200};
    vt[3] = {3, 300, 51 + 0.01 * 200 + 200.0 * 200.0 / 20000.0, 0.01 + 200.0 / 10000.0, 0, 0, 100};
    vt[4] = {4, 400, vt[3].dHeight + vt[3].dGrade * 100, 0, 0, 0, 0};
    vt.resize(5);
    return vt;
}

// Profile height by the closed forms, apart from the profile routines.
double ProfileHeight(double s) {
    // The branches agree where they meet: 51 at chainage 100 and 55 at 300. Halfway along the sag,
    // at 200, the height is 51 + 1 + 0.5 = 52.5. Nothing is clamped, so a chainage outside 0..400
    // would simply extend a grade line.
    if (s <= 100) return 50 + 0.01 * s;
    if (s <= 300) return 51 + 0.01 * (s - 100) + (s - 100) * (s - 100) / 20000.0;
    return 51 + 2 + 2 + 0.03 * (s - 300);
}

// One side's points: each segment moves |width| outward and rises by
// |width| * crossfall / 100.
Points Side(double s, int side, const std::vector<std::pair<double, double>>& segments) {
    Points pts;
    // Offset and height both carry over from one segment to the next. Side(20, 1, {{2, 1}, {1,
    // 2}}) starts at 50.2 and gives (2, 50.22) and (3, 50.24); with side -1 the offsets turn
    // negative and the heights stay the same. The axis itself gives no point.
    double off = 0, h = ProfileHeight(s);
    for (const auto& [w, p] : segments) {
        off += side * w;
        h += std::fabs(w) * p / 100.0;
        pts.emplace_back(off, h);
    }
    return pts;
}

Points Section(const Points& left, const Points& right) {
    // Side() lists its points from the axis outward, so the left ones are reversed to put the
    // farthest left first. Either side may be empty.
    Points all(left.rbegin(), left.rend());
    all.insert(all.end(), right.begin(), right.end());
    return all;
}

Points PointsOf(const TCrossSection& sec) {
    Points pts;
    // A section without layers gives no points, so the caller's comparison fails on the count
    // instead of reading a layer that is not there.
    if (sec.Layers.empty()) return pts;
    for (const TCrPoint& p : sec.Layers[0].Points) pts.emplace_back(p.dOffset, p.dHeight);
    return pts;
}

void ExpectPoints(const Points& got, const Points& expected, const std::string& what) {
    // The counts must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << what << ", point " << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-9) << what << ", point " << i;
    }
}

class ProFile : public KtTest {
protected:
    void SetUp() override {
        KtTest::SetUp();
        // The store is static and outlives the fixture, so it is emptied both before and after
        // each test. The alignment added next is then number 1, the number its profile is set for.
        CAligmentsDatas::InitAligments();
        CAligmentsDatas::AddAligment();
        CAligmentsDatas::SetAligmentVt(1, Profile());
        AppModel().TokenFile().ReadFile(
            Write("t.lng", "E_NOVALIDFILE = Not valid.\r\nE_PEXIN_NO_PROFILE = No profile for the heights.\r\n"));
    }
    void TearDown() override {
        CAligmentsDatas::InitAligments();
        KtTest::TearDown();
    }
    bool Import(const std::string& text, TCrossSections& cr) {
        // Points left from an earlier import into the same variable must not pass for results of
        // this one.
        cr = TCrossSections{};
        return Entry::ImportCrAligment(cr, Write("s.pro", text), 1);
    }
};

TEST_F(ProFile, BothSidesMakeOneSectionFarLeftFirstWhateverTheFormOfTheRecords) {
    // Most cases share this right record, so what varies is mainly the form of the left one. Each
    // case has to end in the same four points.
    const std::string right = "D;L=DROITE;PMDEV=120;N=2;D1=3.5;P1=-2.5;D2=1;P2=50;\r\n";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"as written", "G;L=GAUCHE;PMDEV=120;N=2;D1=3.5;P1=-2.5;D2=1;P2=50;\r\n" + right},
        {"left record without its final ;", "G;L=GAUCHE;PMDEV=120;N=2;D1=3.5;P1=-2.5;D2=1;P2=50\r\n" + right},
        {"keys shuffled", "G;P2=50;D1=3.5;L=GAUCHE;P1=-2.5;N=2;PMDEV=120;D2=1\r\n" + right},
        {"PMDEV after P1 is the chainage", "G;L=GAUCHE;D1=3.5;P1=-2.5;PMDEV=120;D2=1;P2=50\r\n" + right},
        {"right record takes the chainage of the left",
         "G;L=GAUCHE;PMDEV=120;N=2;D1=3.5;P1=-2.5;D2=1;P2=50\r\nD;L=DROITE;N=2;D1=3.5;P1=-2.5;D2=1;P2=50"},
        {"other keys, D and P without a number are not segments",
         "G;L= GAUCHE ;PMDEV=120;D=9;P=9;DX=9;PK=9;D1=3.5;P1=-2.5;D2=1;P2=50\r\n" + right},
        {"N off on both sides",
         "G;L=GAUCHE;PMDEV=120;N=5;D1=3.5;P1=-2.5;D2=1;P2=50\r\n"
         "D;L=DROITE;PMDEV=120;N=1;D1=3.5;P1=-2.5;D2=1;P2=50\r\n"},
        {"right record first", right + "G;L=GAUCHE;PMDEV=120;N=2;D1=3.5;P1=-2.5;D2=1;P2=50;\r\n"},
        {"right record first, left takes its chainage", right + "G;L=GAUCHE;N=2;D1=3.5;P1=-2.5;D2=1;P2=50;\r\n"},
    };
    // Profile height 51.4 at 120 (on the parabola).
    const double H = ProfileHeight(120);
    // The first segment falls by 3.5 * 2.5 / 100 = 0.0875 and the second rises by 1 * 50 / 100 =
    // 0.5 from there. The order is far left to far right, also when the right record comes first
    // in the file.
    const Points expected = {{-4.5, H - 0.0875 + 0.5}, {-3.5, H - 0.0875}, {3.5, H - 0.0875}, {4.5, H - 0.0875 + 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCrossSections cr;
        ASSERT_TRUE(Import(c.text, cr)) << Boxes();
        // Two sections here would mean that the left and right records were not joined at their
        // common chainage.
        ASSERT_EQ(cr.Sections.size(), 1u);
        EXPECT_EQ(cr.Sections[0].dChainage, 120.0);
        ASSERT_EQ(cr.Sections[0].Layers.size(), 1u);
        EXPECT_EQ(cr.Sections[0].Layers[0].nLayer, 0);
        ExpectPoints(PointsOf(cr.Sections[0]), expected, c.name);
        ASSERT_EQ(cr.LayerDefs.size(), 1u);
        EXPECT_EQ(cr.LayerDefs[0].sName, "Layer");
        EXPECT_EQ(cr.LayerDefs[0].Names.size(), 4u) << "the first section's points are named";
    }
    // The boxes are not cleared between the cases, so this covers all of them at once, including
    // the one where N disagrees.
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    // N is a cross-check: it never adds or drops a point, and a difference is logged.
    EXPECT_NE(Log().find("N=5 but 2 points were made"), std::string::npos) << Log();
    EXPECT_NE(Log().find("N=1 but 2 points were made"), std::string::npos) << Log();
}

TEST_F(ProFile, HeightsAccumulateOutwardFromTheProfileHeight) {
    const std::vector<std::pair<double, double>> left = {{3.75, -2}, {0.5, -6}, {2.25, 66.7}, {1.2, -50}};
    const std::vector<std::pair<double, double>> right = {{3.0, 2.5}, {2.5, -33.3}};
    std::string text;
    // One station lies on the first grade line, two on the parabola, one of them a millimetre
    // before its end, and one on the last grade line. At 365 the profile stands at 55 + 0.03 * 65
    // = 56.95, so the first left point is 0.075 lower, at 56.875.
    const double stations[] = {50, 130.5, 299.999, 365};
    for (double s : stations) {
        const std::string ch = std::to_string(s);
        text += "G;L=GAUCHE;PMDEV=" + ch + ";N=4;D1=3.75;P1=-2;D2=0.5;P2=-6;D3=2.25;P3=66.7;D4=1.2;P4=-50;\r\n";
        // The right record gives its second segment first and its keys in mixed order: segments
        // are paired and ordered by their number, not by their place in the line.
        text += "D;L=DROITE;PMDEV=" + ch + ";N=2;P2=-33.3;D2=2.5;P1=2.5;D1=3\r\n";
    }
    TCrossSections cr;
    ASSERT_TRUE(Import(text, cr)) << Boxes();
    ASSERT_EQ(cr.Sections.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(cr.Sections[i].dChainage, stations[i], 1e-6);
        // The expected heights use the chainage that was read, not the station, so rounding by
        // std::to_string to six decimals cannot disturb the 1e-9 comparison.
        ExpectPoints(PointsOf(cr.Sections[i]),
                     Section(Side(cr.Sections[i].dChainage, -1, left), Side(cr.Sections[i].dChainage, 1, right)),
                     "section " + std::to_string(i));
    }
}

TEST_F(ProFile, WhichRecordsOpenASection) {
    // A right record with no section open opens one; a right record at
    // another chainage opens the next; a left record does unless it gives the
    // left side of the section open at its chainage.
    const std::string text =
        "D;L=DROITE;PMDEV=100;D1=2;P1=-2;D2=1;P2=10\r\n"
        "G;L=GAUCHE;PMDEV=120;D1=3;P1=-2\r\n"
        "D;L=DROITE;PMDEV=120;D1=3;P1=-2\r\n"
        "D;L=DROITE;PMDEV=140;D1=4;P1=1\r\n"
        "G;L=GAUCHE;PMDEV=160;D1=5;P1=1\r\n";
    TCrossSections cr;
    ASSERT_TRUE(Import(text, cr)) << Boxes();
    // Five records make four sections, because only the two at 120 belong together.
    ASSERT_EQ(cr.Sections.size(), 4u);
    ExpectPoints(PointsOf(cr.Sections[0]), Side(100, 1, {{2, -2}, {1, 10}}), "right record first");
    ExpectPoints(PointsOf(cr.Sections[1]), Section(Side(120, -1, {{3, -2}}), Side(120, 1, {{3, -2}})), "pair");
    ExpectPoints(PointsOf(cr.Sections[2]), Side(140, 1, {{4, 1}}), "right record at another chainage");
    // The empty list stands for the missing right side; the section keeps its left point alone.
    ExpectPoints(PointsOf(cr.Sections[3]), Section(Side(160, -1, {{5, 1}}), {}), "left record alone");
    EXPECT_EQ(cr.Sections[3].dChainage, 160.0);
}

// Profiles stand in their place along the alignment: a record written twice
// adds nothing and is passed over; a profile before the one before, or a
// side given again differently at one chainage, refuses the file.
TEST_F(ProFile, ARecordWrittenTwiceIsPassedOverOneGoingBackOrGivingASideAgainRefuses) {
    const std::string g120 = "G;L=GAUCHE;PMDEV=120;D1=3;P1=-2\r\n", d120 = "D;L=DROITE;PMDEV=120;D1=3;P1=-2\r\n";
    const std::string g140 = "G;L=GAUCHE;PMDEV=140;D1=3;P1=-2\r\n", d140 = "D;L=DROITE;PMDEV=140;D1=3;P1=-2\r\n";
    TCrossSections once;
    // The plain file is the yardstick: the variants with a repeated record must give exactly its
    // sections.
    ASSERT_TRUE(Import(g120 + d120 + g140 + d140, once)) << Boxes();
    // The second variant repeats the right record with blanks around the side and 120.0 for 120,
    // so a repeat is recognised by its values and not by its text.
    for (const std::string& text :
         {g120 + g120 + d120 + g140 + d140, g120 + d120 + "D; L=DROITE ;PMDEV=120.0;D1=3;P1=-2\r\n" + g140 + d140}) {
        SCOPED_TRACE(text);
        TCrossSections cr;
        ASSERT_TRUE(Import(text, cr)) << Boxes();
        ASSERT_EQ(cr.Sections.size(), once.Sections.size());
        for (std::size_t i = 0; i < cr.Sections.size(); ++i) {
            EXPECT_EQ(cr.Sections[i].dChainage, once.Sections[i].dChainage);
            ExpectPoints(PointsOf(cr.Sections[i]), PointsOf(once.Sections[i]), "section " + std::to_string(i));
        }
    }
    const struct {
        const char* name;
        std::string text;
        const char* box;
    } cases[] = {
        {"a profile going back", g120 + g140 + d120 + d140,
         "Line 3: the profile at 120.000 lies before the profile at 140.000 before it."},
        {"a left side given again differently", g120 + "G;L=GAUCHE;PMDEV=120;D1=4;P1=-2\r\n" + d120,
         "Line 2: the left side of the profile at 120.000 is given twice, differently."},
        {"a right side given again differently", g120 + d120 + "D;L=DROITE;PMDEV=120;D1=4;P1=-2\r\n",
         "Line 3: the right side of the profile at 120.000 is given twice, differently."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes of the case before would otherwise satisfy the search below.
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Import(c.text, cr));
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(ProFile, IncompleteSegmentsMakeNoPoint) {
    TCrossSections cr;
    ASSERT_TRUE(Import("D;L=DROITE;PMDEV=20;N=3;D1=2;P1=1;D2=1;P3=5;D4=1;P4=2\r\n", cr)) << Boxes();
    // The incomplete segments 2 and 3 move neither offset nor height: the second point lies at 2 +
    // 1 = 3, and segment 4 starts from the height at the end of segment 1.
    ExpectPoints(PointsOf(cr.Sections[0]), Side(20, 1, {{2, 1}, {1, 2}}), "segments 1 and 4");
    EXPECT_NE(Log().find("segment 2 lacks its crossfall"), std::string::npos) << Log();
    EXPECT_NE(Log().find("segment 3 lacks its width"), std::string::npos) << Log();
    EXPECT_NE(Log().find("N=3 but 2 points were made"), std::string::npos) << Log();
}

TEST_F(ProFile, SectionsOutsideTheProfileAreSkippedWithALogLine) {
    TCrossSections cr;
    ASSERT_TRUE(
        Import("D;L=DROITE;PMDEV=-5;D1=2;P1=1\r\nD;L=DROITE;PMDEV=400;D1=2;P1=1\r\n"
               "D;L=DROITE;PMDEV=400.5;D1=2;P1=1\r\n",
               cr));
    // The end of the profile at 400 still counts as inside. Skipping the other two does not make
    // the import fail as long as one section remains.
    ASSERT_EQ(cr.Sections.size(), 1u);
    EXPECT_EQ(cr.Sections[0].dChainage, 400.0);
    // Sections at the profile's ends that rounding puts a few millimetres
    // outside it: kept, the first at the height of the profile's start.
    TCrossSections ends;
    ASSERT_TRUE(Import("D;L=DROITE;PMDEV=-0.004;D1=2;P1=1\r\nD;L=DROITE;PMDEV=400.004;D1=2;P1=1\r\n", ends));
    ASSERT_EQ(ends.Sections.size(), 2u);
    // The chainage is kept as written, not moved to the profile's end.
    EXPECT_EQ(ends.Sections[0].dChainage, -0.004);
    EXPECT_EQ(ends.Sections[1].dChainage, 400.004);
    // The height is the 50 of the start plus 2 * 1 / 100. Extending the first grade line back by 4
    // mm would give 0.00004 less, which the 1e-9 tolerance would reject.
    ExpectPoints(PointsOf(ends.Sections[0]), {{2, 50.02}}, "the section before the start");
    EXPECT_NE(Log().find("The cross section at -5.000 of "), std::string::npos) << Log();
    EXPECT_NE(Log().find("The cross section at 400.500 of "), std::string::npos) << Log();
}

TEST_F(ProFile, Refusals) {
    struct Case {
        const char* name;
        const char* text;
        const char* box;  // nullptr: none
    } cases[] = {
        {"empty file", "", nullptr},
        {"no section with points", "G;L=GAUCHE;PMDEV=10\r\nD;L=DROITE;PMDEV=10;N=2\r\n", "Not valid."},
        {"only sections off the profile", "G;L=GAUCHE;PMDEV=1000;D1=1;P1=1\r\n", "Not valid."},
        {"a side without a value", "G;L;PMDEV=10;D1=1;P1=1\r\n", "Unhandler Error in ImportCrAligment\r\nThe field L"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Import(c.text, cr)) << c.name;
        // An empty file is refused without a box, the other cases with exactly one. The count is
        // also what makes reading the first box below valid.
        ASSERT_EQ(boxes->shown.size(), c.box ? 1u : 0u) << c.name << ": " << Boxes();
        if (c.box) {
            // Only the beginning is compared, since rfind with position 0 matches at the start of
            // the text alone.
            EXPECT_EQ(boxes->shown[0].sText.rfind(c.box, 0), 0u) << c.name << ": " << boxes->shown[0].sText;
        }
    }
}

// The heights hang on the profile of the alignment being imported (the last
// one of the store); without it the import is refused, never made with 0.
TEST_F(ProFile, NoProfileOfTheAlignmentBeingImportedIsRefused) {
    // Alignment 1 keeps its full profile during the first two imports, so a refusal there shows
    // that the profile of another alignment is not borrowed.
    const std::string text = "D;L=DROITE;PMDEV=20;D1=2;P1=1\r\n";
    TCrossSections cr;
    CAligmentsDatas::AddAligment();  // alignment 2, no profile: the one being imported
    EXPECT_FALSE(Import(text, cr));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "No profile for the heights.");
    EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Critical);
    EXPECT_TRUE(cr.Sections.empty());

    // A single slot is the unused index 0, so this profile is set but has no element to take a
    // height from.
    CAligmentsDatas::SetAligmentVt(2, TVtElements(1));  // a profile without elements
    boxes->shown.clear();
    EXPECT_FALSE(Import(text, cr));
    EXPECT_EQ(boxes->shown.size(), 1u);

    CAligmentsDatas::InitAligments();  // nothing stored at all
    boxes->shown.clear();
    EXPECT_FALSE(Import(text, cr));
    EXPECT_EQ(boxes->shown.size(), 1u);

    // After the store was emptied the new alignment is number 1 again. The same text now imports,
    // which shows that the refusals came from the missing profile and not from the record.
    CAligmentsDatas::AddAligment();
    CAligmentsDatas::SetAligmentVt(1, Profile());
    boxes->shown.clear();
    ASSERT_TRUE(Import(text, cr)) << Boxes();
    ExpectPoints(PointsOf(cr.Sections[0]), Side(20, 1, {{2, 1}}), "with the profile");
}

}  // namespace
