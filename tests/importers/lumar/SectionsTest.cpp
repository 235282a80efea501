#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importers/lumar/Entry.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace Entry = Lumar::Entry;
using LumarSections = KtTest;

// Offsets of one section layer, in the order stored.
std::vector<double> Offsets(const TCrossSection& sec, int nLayer) {
    for (const TCrSectionLayer& l : sec.Layers)
        if (l.nLayer == nLayer) {
            std::vector<double> v;
            for (const TCrPoint& p : l.Points) v.push_back(p.dOffset);
            return v;
        }
    return {};
}

using V = std::vector<double>;
constexpr int kTal = 0, kCun = 1, kSub = 2, kRas = 3;

TEST_F(LumarSections, CodesSortPointsByTheRangesOfTheFileVersion) {
    // One point per code, at offsets 1, 2, 3... so each layer's offsets say
    // which codes it took.
    const double codes[] = {0, 20, 21, 40, 41, 59, 60, 61, 80, 81, 98, 99, 139, 140, 20.5, -1};
    std::string text;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 16; ++i)
            text += std::to_string(10 * s) + " " + std::to_string(i + 1) + " 100 " + std::to_string(codes[i]) + "\n";
    struct Case {
        int16_t filter;
        V ras, cun, tal;
    } cases[] = {
        {1, {1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},
        {2, {1, 2, 3, 4, 15}, {5, 6, 7}, {8, 9, 10, 11, 12}},  // 20.5 is a Rasante code here
        {3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 15}, {10, 11}, {12, 13}},
        {7, {1, 2}, {3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}},  // unknown version: read as the first
    };
    const std::string path = Write("codes.tra", text);
    for (const Case& c : cases) {
        SCOPED_TRACE("filter " + std::to_string(c.filter));
        TCrossSections cr;
        ASSERT_TRUE(Entry::ImportCrAligment(cr, path, c.filter)) << Boxes();
        ASSERT_EQ(cr.Sections.size(), 2u);
        ASSERT_EQ(cr.LayerDefs.size(), 4u);
        EXPECT_EQ(cr.LayerDefs[kSub].sName, "Subrasante");
        // All points lie right of the axis: the inner layer's last point
        // joins the outer layer right after its (no) left points.
        V cun = c.cun, tal = c.tal;
        cun.insert(cun.begin(), c.ras.back());
        tal.insert(tal.begin(), cun.back());
        EXPECT_EQ(Offsets(cr.Sections[0], kRas), c.ras);
        EXPECT_EQ(Offsets(cr.Sections[0], kCun), cun);
        EXPECT_EQ(Offsets(cr.Sections[0], kTal), tal);
        EXPECT_TRUE(Offsets(cr.Sections[0], kSub).empty());
    }
    EXPECT_NE(Log().find("version 7"), std::string::npos) << Log();
}

TEST_F(LumarSections, EdgePointsJoinTheLayerOutside) {
    // Listed left to right; codes of version 1: 70 Taludes, 30 Cunetas, 5 Rasante.
    const std::string withDitches =
        "100 -12 90 70\n100 -8 95 30\n100 -3.5 99 5\n100 0 100 5\n100 3.5 99 5\n100 8 95 30\n100 12 90 70\n";
    const std::string withoutDitches =
        "200 -12 90 70\n200 -8 95 70\n200 -3.5 99 5\n200 0 100 5\n200 3.5 99 5\n200 8 95 70\n200 12 90 70\n";
    TCrossSections cr;
    ASSERT_TRUE(Entry::ImportCrAligment(cr, Write("join.tra", withDitches + withoutDitches), 1)) << Boxes();
    ASSERT_EQ(cr.Sections.size(), 2u);
    EXPECT_EQ(Offsets(cr.Sections[0], kCun), (V{-8, -3.5, 3.5, 8}));
    EXPECT_EQ(Offsets(cr.Sections[0], kTal), (V{-12, -8, 8, 12}));
    EXPECT_EQ(Offsets(cr.Sections[0], kRas), (V{-3.5, 0, 3.5}));
    EXPECT_EQ(Offsets(cr.Sections[1], kTal), (V{-12, -8, -3.5, 3.5, 8, 12}));
    EXPECT_TRUE(Offsets(cr.Sections[1], kCun).empty());
}

TEST_F(LumarSections, RowsGroupBySuccessiveChainages) {
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        std::vector<double> chainages;
        const char* box = "";  // a refusal's box, "" for none
    } cases[] = {
        {"one section is not enough", "10 -1 5 5\n10 1 5 5\n", false, {10}},
        {"a last section of one row counts", "10 -1 5 5\n10 1 5 5\n20 1 5 5", true, {10, 20}},
        // Sections run along the alignment: a short row still starts a section,
        // so the rows after it go back. (A bare integer alone is a page count.)
        {"a short row still starts a section",
         "10 -1 5 5\n10 0 5 5\n20.000\n10 1 5 5\n",
         false,
         {10},
         "TRA line 4: the chainage 10 lies before the section before."},
        // Three words are a point that lost a value, never a chainage alone.
        {"a point short of a value",
         "10 -1 5 5\n10 0 5 5\n20 1 5 5\n20 5 5\n",
         false,
         {10},
         "Line 4 is not a valid section point row: it holds 3 values, four needed"},
        {"a section going back",
         "10 -1 5 5\n10 1 5 5\n20 1 5 5\n20 2 5 5\n15 1 5 5\n",
         false,
         {10},
         "TRA line 5: the chainage 15"},
        {"a section going back before any of two points",
         "10 -1 5 5\n20 1 5 5\n15 1 5 5\n",
         false,
         {10},
         "E_NOVALIDFILE"},
        {"captions and blank lines skipped", "PK D Z COD\n\n10 -1 5 5\n10 1 5 5\n  \n20 1 5 5\n", true, {10, 20}},
        {"points of no layer add no section", "10 -1 5 500\n20 1 5 5\n20 2 5 5\n30 1 5 5\n", true, {20, 30}},
        // Points one a chainage are points along the alignment, no sections.
        {"no section of two points", "10 -1 5 5\n20 1 5 5\n30 1 5 5\n", false, {10, 20, 30}, "E_NOVALIDFILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCrossSections cr;
        EXPECT_EQ(Entry::ImportCrAligment(cr, Write("g.tra", c.text), 1), c.ok);
        std::vector<double> got;
        for (const TCrossSection& s : cr.Sections) got.push_back(s.dChainage);
        EXPECT_EQ(got, c.chainages);
        if (*c.box)
            EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
        else
            EXPECT_EQ(Boxes(), "");
        boxes->shown.clear();
    }
}

// A section's points run across it: a point given twice is passed over, one
// whose offset goes back (a row moved) refuses the file.
TEST_F(LumarSections, PointsRunAcrossTheSection) {
    const std::string a = "10 -3.5 5 5\n", b = "10 0 5.1 5\n", c = "10 3.5 5 5\n", next = "20 -1 5 5\n20 1 5 5\n";
    TCrossSections once, twice;
    ASSERT_TRUE(Entry::ImportCrAligment(once, Write("p.tra", a + b + c + next), 1)) << Boxes();
    ASSERT_TRUE(Entry::ImportCrAligment(twice, Write("p.tra", a + b + b + c + next + "20 1 5 5\n"), 1)) << Boxes();
    ASSERT_EQ(twice.Sections.size(), 2u);
    EXPECT_EQ(Offsets(twice.Sections[0], kRas), Offsets(once.Sections[0], kRas));
    EXPECT_EQ(Offsets(twice.Sections[1], kRas), Offsets(once.Sections[1], kRas));
    EXPECT_EQ(Offsets(once.Sections[0], kRas), (V{-3.5, 0, 3.5}));
    TCrossSections swapped;
    EXPECT_FALSE(Entry::ImportCrAligment(swapped, Write("p.tra", a + c + b + next), 1));
    EXPECT_NE(Boxes().find("TRA line 3: the offset 0 lies before the offset 3.500 of the point before it."),
              std::string::npos)
        << Boxes();
}

TEST_F(LumarSections, APointWithAWordThatDoesNotReadRefusesTheFile) {
    const struct {
        const char* text;
        const char* box;
    } cases[] = {
        {"10 -1 S 5\n10 1 5 5\n20 1 5 5\n", "E_NOVALIDFILE"},
        {"10 -1 5 5\n10 1 5 5\n20 1 5 x\n", "h.tra line 3: the code 'x' is not a number"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        TCrossSections cr;
        EXPECT_FALSE(Entry::ImportCrAligment(cr, Write("h.tra", c.text), 1)) << c.text;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.text;
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(LumarSections, InsertingAPointMovesTheRestUp) {
    std::vector<TCrSourcePoint> pts(1);
    TCrSourcePoint a, b, c;
    a.dOffset = 1, b.dOffset = 2, c.dOffset = 3;
    EXPECT_FALSE(Entry::InsertCrPoint(0, a, pts));
    EXPECT_TRUE(Entry::InsertCrPoint(5, a, pts));  // beyond the end: appended
    EXPECT_TRUE(Entry::InsertCrPoint(1, b, pts));
    EXPECT_TRUE(Entry::InsertCrPoint(2, c, pts));
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[1].dOffset, 2);
    EXPECT_EQ(pts[2].dOffset, 3);
    EXPECT_EQ(pts[3].dOffset, 1);
}

}  // namespace
