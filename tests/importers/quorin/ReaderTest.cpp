#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "importers/quorin/Entry.h"
#include "importers/quorin/QuorinConverter.h"
#include "tests/support/Chained.h"
#include "tests/support/CurveVertices.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace Entry = Quorin::Entry;

class QuorinTest : public KtTest {
protected:
    static std::string Data(const std::string& name) { return std::string(KT_TEST_DATA_DIR) + "/quorin/" + name; }
};

// Height at horizontal distance d along a circular vertical curve of signed
// radius R (+ sag) that starts at height h with slope g: the sine of the
// tangent angle grows by d / R, and the height by R (cos t0 - cos t).
double CircleHeight(double h, double g, double R, double d) {
    const double s0 = g / std::sqrt(1 + g * g);
    const double s1 = s0 + d / R;
    return h + R * (std::sqrt(1 - s0 * s0) - std::sqrt(1 - s1 * s1));
}

using QuorinProfile = QuorinTest;

// Curves under a metre with heights and grades printed rounded: the grades
// either side of a curve then differ by more than its length makes, yet its
// vertex stays between its ends, on its entry grade.
TEST_F(QuorinProfile, AShortCurveAtRoundedValuesKeepsItsVertexInside) {
    for (const double R : {50000.0, -30000.0})
        for (const double L : {0.5, 0.7, 0.9}) {
            SCOPED_TRACE(std::to_string(R) + " " + std::to_string(L));
            const double g1 = 0.03124;
            const TShortCurve c = ShortCurve(300, 100 + g1 * 300, g1, R, L);
            const std::string text = ShortCurveListing("Alzado\r\n", "%d\t%.3f\t%.3f\t%.4f\t%.0f\t%.3f\r\n", c);
            TVtElements vt;
            ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("short.txt", text), 1)) << Boxes();
            ExpectVertexInsideTheCurve(vt, dir / "short.xml", c, 0.002);
        }
}

TEST_F(QuorinProfile, TheClosingVertexSitsAtTheEndOfTheLastElement) {
    struct Case {
        const char* name;
        std::string lastRow;
        double dChainage;
        double dHeight;
    } cases[] = {
        // A parabola ends at the mean of its grades times its length:
        // 0.02 in, 0.02 + 40 / -500 = -0.06 out.
        {"parabola", "2 50 101 0.02 -500 40", 90, 101 + 40 * (0.02 - 0.06) / 2},
        {"crest circle", "2 200 101 0.02 -500 -30", 230, CircleHeight(101, 0.02, -500, 30)},
        {"sag circle", "2 200 101 -0.03 800 -45", 245, CircleHeight(101, -0.03, 800, 45)},
        {"grade line", "7.5 50 101 -0.01 0 25", 75, 100.75},
    };
    for (const auto& c : cases) {
        TVtElements vt;
        ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("vt.txt", "1 0 100 0.02 0 50\n" + c.lastRow + "\n"), 1))
            << c.name;
        ASSERT_EQ(vt.size(), 4u) << c.name;
        const TVtElement& v = vt[3];
        EXPECT_EQ(v.nNumber, vt[2].nNumber + 1) << c.name;
        EXPECT_NEAR(v.dChainage, c.dChainage, 1e-9) << c.name;
        EXPECT_NEAR(v.dHeight, c.dHeight, 1e-9) << c.name;
        EXPECT_EQ(v.dGrade, 0.0);
        EXPECT_EQ(v.dGrade2, 0.0);
        EXPECT_EQ(v.dRadius, 0.0);
        EXPECT_EQ(v.dLength, 0.0);
    }
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(QuorinProfile, ExampleListingEndsWhereItsElementsSay) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Data("alzado.txt"), 1));
    ASSERT_EQ(vt.size(), 5u);
    // The circular crest meets the grade line after it.
    EXPECT_NEAR(CircleHeight(501.5, 0.015, -3000, 60), vt[3].dHeight, 1e-6);
    EXPECT_EQ(vt[4].nNumber, 4);
    EXPECT_NEAR(vt[4].dChainage, 320, 1e-9);
    EXPECT_NEAR(vt[4].dHeight, vt[3].dHeight + 160 * vt[3].dGrade, 1e-9);
}

// A page footer standing alone after the rows ("   2", "2 / 2") is passed
// over: the listing ends where its elements say.
TEST_F(QuorinProfile, APageCountAfterTheRowsIsPassedOver) {
    TVtElements clean;
    ASSERT_TRUE(Entry::ImportVtAligment(clean, Data("alzado.txt"), 1));
    for (const std::string footer : {"   2", "\r\n   2\r\n", "2 / 2\f"}) {
        SCOPED_TRACE("'" + footer + "'");
        TVtElements vt;
        ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("vt.txt", ReadBytes(Data("alzado.txt")) + footer), 1)) << Boxes();
        ASSERT_EQ(vt.size(), clean.size());
        EXPECT_EQ(vt.back().dChainage, clean.back().dChainage);
        EXPECT_EQ(vt.back().dHeight, clean.back().dHeight);
    }
    EXPECT_EQ(Boxes(), "");
}

TEST_F(QuorinProfile, NoRowsNoVertex) {
    for (const std::string text : {"", "\r\n\r\n", "Alzado\r\n\r\n"}) {
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("vt.txt", text), 1));
        EXPECT_EQ(vt.size(), 1u);
    }
    EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");  // the caption-only file
}

TEST_F(QuorinProfile, ShortRowIsRefused) {
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("vt.txt", "1 0 100 0.02 0 50\n2 50 101\n"), 1));
    EXPECT_NE(Boxes().find("Unhandler Error in ImportVtAligment"), std::string::npos) << Boxes();
}

using QuorinPlan = QuorinTest;

TEST_F(QuorinPlan, ReadsTheListingAndEveryElementMeetsTheNext) {
    THzElements hz;
    TStaEquations staEq(2);
    std::string sName;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("planta.txt"), 1));
    EXPECT_EQ(sName, "planta");
    EXPECT_TRUE(staEq.empty());
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[2].dRadius, -300.0);
    Chained::ExpectChained(hz, 2e-4);
}

// Rows whose values commas part are rows whatever value is spoilt, the
// first included: never passed over as a caption.
TEST_F(QuorinPlan, ARowOfCommaPartedValuesIsARowWhateverValueIsSpoilt) {
    const std::string base = ReadBytes(Data("planta.txt"));
    const std::string row = "2,120.0000,3084.8528,1084.8528,50.000000,-300,0,100";
    ASSERT_NE(base.find(row), std::string::npos);
    for (const std::string spoilt :
         {"*******,120.0000,3084.8528,1084.8528,50.000000,-300,0,100",
          "nan,120.0000,3084.8528,1084.8528,50.000000,-300,0,100", ",120.0000,3084.8528,1084.8528,50.000000,-300,0,100",
          "2,120.0000,3084.8528,1084.8528,50.000000,,0,100"}) {
        SCOPED_TRACE(spoilt);
        std::string text = base;
        text.replace(text.find(row), row.size(), spoilt);
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("planta.txt", text), 1));
        EXPECT_NE(Boxes().find("Unhandler Error in ImportHzAligment"), std::string::npos) << Boxes();
        EXPECT_NE(Boxes().find("ine 3"), std::string::npos) << Boxes();  // "line 3" or "Line 3 is not a valid"
    }
}

using QuorinConverter = QuorinTest;

TEST_F(QuorinConverter, CrossSectionsAndStringlinesAreLoggedAsNotAvailable) {
    auto importer = Quorin::ConverterDef().makeImporter();
    TCrossSections cr;
    EXPECT_FALSE(importer->ImportCrAligment(cr, Data("planta.txt"), 1));
    TStringLines strLns;
    EXPECT_FALSE(importer->ImportStrLnAligment(strLns, Data("planta.txt")));
    EXPECT_EQ(importer->GetLinearUnitsDefault(Data("planta.txt"), 1), 0);
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_NE(Log().find("Error: 20000 Cross sections are not supported in this converter in ImportCrAligment"),
              std::string::npos)
        << Log();
}

}  // namespace
