#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HuldaTestEnv.h"
#include "tests/support/Boxes.h"
#include "tests/support/HuldaVertexRow.h"
#include "importers/hulda/Entry.h"

namespace {

namespace Entry = Hulda::Entry;

// Height and grade at the end of an element in element form, by the test's
// own formulas: a grade line, a parabola, or (negative length) the circle of
// radius R (+ sag, - crest) tangent to the start grade at the start point.
void EndOf(const TVtElement& e, double& h, double& g) {
    if (e.dRadius == 0.0) {
        h = e.dHeight + e.dGrade * e.dLength;
        g = e.dGrade;
    } else if (e.dLength > 0.0) {
        h = e.dHeight + e.dGrade * e.dLength + e.dLength * e.dLength / (2 * e.dRadius);
        g = e.dGrade + e.dLength / e.dRadius;
    } else {
        const double r = e.dRadius, s = r > 0 ? 1.0 : -1.0, th = std::atan(e.dGrade);
        const double cc = e.dChainage - r * std::sin(th), hc = e.dHeight + r * std::cos(th);
        const double dx = e.dChainage - e.dLength - cc;
        const double root = std::sqrt(r * r - dx * dx);
        h = hc - s * root;
        g = s * dx / root;
    }
}

void ExpectContinuous(const TVtElements& vt, double gradeTol) {
    for (std::size_t i = 1; i + 1 < vt.size(); ++i) {
        double h = 0, g = 0;
        EndOf(vt[i], h, g);
        EXPECT_NEAR(vt[i].dChainage + std::fabs(vt[i].dLength), vt[i + 1].dChainage, 1e-9) << "element " << i;
        EXPECT_NEAR(h, vt[i + 1].dHeight, 1e-6) << "height at the end of element " << i;
        EXPECT_NEAR(g, vt[i + 1].dGrade, gradeTol) << "grade at the end of element " << i;
    }
}

TVtElements Read(const std::string& path, bool bExpect = true) {
    TVtElements vt;
    EXPECT_EQ(Entry::ImportVtAligment(vt, path, 1), bExpect);
    return vt;
}

using VerticalReport = HuldaTest;

// profile.txt: vertices (0, 100), (250, 105) with a crest of radius 4000,
// (520, 99.6) with a sag of radius 3000, (756, 103.14); curve ends to three
// decimals, after two title lines, and a footer row.
TEST_F(VerticalReport, ReadsThePointsIntoCurvesAndGradeLines) {
    const TVtElements vt = Read(Data("profile.txt"));
    ASSERT_EQ(vt.size(), 7u) << Boxes();
    struct {
        double ch, r, len, g;
    } expected[] = {
        {0, 0, 170.016, 0.02},
        {170.016, -4000, -159.968, 0.02},  // the report's curve length, the sign from the
                                           // grades
        {329.984, 0, 137.527, -0.02},
        {467.511, 3000, -104.983, -0.02},
        {572.494, 0, 183.506, 0.015},
        {756, 0, 0, 0.015},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(vt[i + 1].dChainage, expected[i].ch, 5e-4) << i + 1;
        EXPECT_EQ(vt[i + 1].dRadius, expected[i].r) << i + 1;
        EXPECT_NEAR(vt[i + 1].dLength, expected[i].len, 1e-3) << i + 1;
        EXPECT_NEAR(vt[i + 1].dGrade, expected[i].g, 2e-5) << i + 1;
    }
    EXPECT_NEAR(vt[1].dHeight, 100, 1e-12);
    EXPECT_NEAR(vt[6].dHeight, 103.14, 1e-12);
    ExpectContinuous(vt, 2e-5);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    // The footer's texts are no point at 0/0.
    EXPECT_NE(Log().find("Msg profile.txt: 1 line passed over (a caption, page header or footer): 10\r\n"),
              std::string::npos)
        << Log();
}

// A page count standing alone is passed over wherever it stands among the
// points, the last line included.
TEST_F(VerticalReport, PageCountsStandingAloneArePassedOver) {
    const std::string text = ReadBytes(Data("profile.txt"));
    const TVtElements clean = Read(Data("profile.txt"));
    const std::size_t second = text.find("250.000");
    ASSERT_NE(second, std::string::npos);
    for (const char* footer : {"2", "   2", "2 / 2", "- 2 -", "\f", "2\t/\t2"}) {
        for (std::size_t at : {second, text.size()}) {
            SCOPED_TRACE(std::string("'") + footer + "' at " + std::to_string(at));
            std::string with = text;
            with.insert(at, std::string(footer) + "\r\n");
            const TVtElements vt = Read(Write("f.txt", with));
            ASSERT_EQ(vt.size(), clean.size()) << Boxes();
            for (std::size_t i = 1; i < vt.size(); ++i) {
                EXPECT_EQ(vt[i].dChainage, clean[i].dChainage) << i;
                EXPECT_EQ(vt[i].dHeight, clean[i].dHeight) << i;
                EXPECT_EQ(vt[i].dLength, clean[i].dLength) << i;
            }
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

const std::string kCaption1 = "VPI\t\tRv   [m]\tV/Curve\tV/Curve start station\tV/Curve end St.";
const std::string kCaption2 = "Station [m]\tElev.[m]\tRvsmin [m]\ttype\tStation [m]\tStation [m]";
const std::string kRows = "0\t100\r\n250\t105\t4000\tc\t170.016\t329.984\r\n520\t99.6\r\n";

// A row whose station or height begins with a number is an intersection
// point: a cell of it that does not read refuses the file with its line.
TEST_F(VerticalReport, APointWithABadCellRefusesTheFile) {
    const std::string head = kCaption1 + "\r\n" + kCaption2 + "\r\n";
    struct Case {
        const char* name;
        std::string rows;
        const char* report;
    } cases[] = {
        {"the first point's height", "0\t1OO\r\n250\t105\t4000\tc\t170.016\t329.984\r\n520\t99.6\r\n",
         "line 3: the elevation '1OO'"},
        {"the last point's station", "0\t100\r\n250\t105\t4000\tc\t170.016\t329.984\r\n52O\t99.6\r\n",
         "line 5: the station '52O'"},
        {"a curve end station", "0\t100\r\n250\t105\t4000\tc\t170.016\t3x\r\n520\t99.6\r\n",
         "line 4: the curve end station '3x'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Read(Write("v.txt", head + c.rows), false);
        ASSERT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(boxes->shown[0].sText, "Unhandler Error in ImportVtAligment\r\nType mismatch: v.txt " +
                                             std::string(c.report) + " is not a number");
    }
    // A curve whose radius cell is empty would be read as a plain vertex.
    boxes->shown.clear();
    Read(Write("v.txt", head + "0\t100\r\n250\t105\t\tc\t170.016\t329.984\r\n520\t99.6\r\n"), false);
    EXPECT_NE(Boxes().find("v.txt line 4: the curve radius '' is empty where the curve's stations are given"),
              std::string::npos)
        << Boxes();
}

TEST_F(VerticalReport, CaptionRowsAreFoundByTheirPairs) {
    struct Case {
        const char* name;
        std::string text;
        bool bFound;
    } cases[] = {
        {"at the top", kCaption1 + "\r\n" + kCaption2 + "\r\n" + kRows, true},
        {"after one title line", "Report\r\n" + kCaption1 + "\r\n" + kCaption2 + "\r\n" + kRows, true},
        {"after three title lines", "a\r\nb\r\nc\r\n" + kCaption1 + "\r\n" + kCaption2 + "\r\n" + kRows, true},
        {"a blank line between them", kCaption1 + "\r\n \r\n" + kCaption2 + "\r\n" + kRows, true},
        // Both caption rows one leading empty cell more than the data rows.
        {"shifted by one", "\t" + kCaption1 + "\r\n\t" + kCaption2 + "\r\n" + kRows, true},
        {"columns in another order",
         "V/Curve\tVPI\t\tV/Curve end St.\tV/Curve start station\tRv   [m]\r\n"
         "type\tStation [m]\tElev.[m]\tStation [m]\tStation [m]\tRvsmin\r\n"
         "\t0\t100\r\nc\t250\t105\t329.984\t170.016\t4000\r\n\t520\t99.6\r\n",
         true},
        {"radius caption with more after Rvsmin",
         kCaption1 + "\r\n" + "Station [m]\tElev.[m]\tRvsmin(R min) [m]\ttype\tStation [m]\tStation [m]\r\n" + kRows,
         true},
        {"no type column",
         "VPI\t\tRv   [m]\tV/Curve start station\tV/Curve end St.\r\n"
         "Station [m]\tElev.[m]\tRvsmin\tStation [m]\tStation [m]\r\n0\t100\r\n",
         false},
        {"another letter case",
         "vpi\t\tRv   [m]\tV/Curve\tV/Curve start station\tV/Curve end St.\r\n" + kCaption2 + "\r\n" + kRows, false},
        {"other spacing",
         "VPI\t\tRv [m]\tV/Curve\tV/Curve start station\tV/Curve end St.\r\n" + kCaption2 + "\r\n" + kRows, false},
        {"a group caption of blanks covers nothing",
         "VPI\t \tRv   [m]\tV/Curve\tV/Curve start station\tV/Curve end St.\r\n" + kCaption2 + "\r\n" + kRows, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        const TVtElements vt = Read(Write("v.txt", c.text), c.bFound);
        if (c.bFound) {
            ASSERT_EQ(vt.size(), 5u);
            EXPECT_NEAR(vt[2].dChainage, 170.016, 5e-4);
            EXPECT_EQ(vt[2].dRadius, -4000);
            EXPECT_NEAR(vt[2].dLength, -159.968, 1e-9);
            ExpectContinuous(vt, 2e-5);
        } else {
            ASSERT_EQ(boxes->shown.size(), 1u);
            EXPECT_EQ(boxes->shown[0].sText, "E_NOVALIDFILE");
        }
    }
}

TEST_F(VerticalReport, RowRules) {
    const std::string head = kCaption1 + "\r\n" + kCaption2 + "\r\n";
    // A radius of 0: no curve (a curve row without its radius refuses the
    // file, APointWithABadCellRefusesTheFile).
    TVtElements vt = Read(Write("b.txt", head + "0\t100\r\n250\t105\t0\tc\t170\t330\r\n520\t99.6\r\n"));
    ASSERT_EQ(vt.size(), 4u);
    EXPECT_EQ(vt[2].dRadius, 0);

    // A curve that ends before it starts is still a circular curve, and logged.
    vt = Read(Write("c.txt", head + "0\t100\r\n250\t105\t4000\tc\t329.984\t170.016\r\n520\t99.6\r\n"));
    ASSERT_EQ(vt.size(), 5u);
    EXPECT_NEAR(vt[2].dLength, -159.968, 1e-9);
    EXPECT_NE(Log().find("Msg c.txt line 4: its curve ends before it starts; the curve is read from 170.016 to "
                         "329.984\r\n"),
              std::string::npos)
        << Log();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    // Start and end equal: a curve of length 0, which the conversion refuses.
    Read(Write("d.txt", head + "0\t100\r\n250\t105\t4000\tc\t250\t250\r\n520\t99.6\r\n"), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "Unknown vertical element");

    // Curves so long that they overlap: refused, never a negative grade line.
    boxes->shown.clear();
    Read(Write("e.txt", head + "0\t100\r\n100\t102\t20000\tc\t0\t200\r\n200\t100\t20000\tc\t100\t300\r\n"
                               "300\t102\r\n"),
         false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("The vertical curves overlap near station ", 0), 0u) << Boxes();
}

// A curve of no length may leave its radius empty: the point has none. A
// row written twice is passed over; rows above the captions, or a station
// that goes back, refuse the file.
TEST_F(VerticalReport, RowsStandInTheirPlace) {
    const std::string head = kCaption1 + "\r\n" + kCaption2 + "\r\n";
    const std::string first = "0\t100\r\n", curve = "250\t105\t4000\tc\t170.016\t329.984\r\n", last = "520\t99.6\r\n";
    const TVtElements want = Read(Write("a.txt", head + first + curve + last));
    ASSERT_EQ(want.size(), 5u);
    for (const std::string& text : {head + first + curve + curve + last, head + first + first + curve + last + last,
                                    head + first + curve + last + " 520 \t 99.6 \t\t\r\n",
                                    "Vertical alignment report\r\nRoad 1\r\n\r\n" + head + first + curve + last}) {
        SCOPED_TRACE(text);
        const TVtElements vt = Read(Write("b.txt", text));
        ASSERT_EQ(vt.size(), want.size());
        for (std::size_t i = 1; i < vt.size(); ++i) {
            EXPECT_EQ(vt[i].dChainage, want[i].dChainage);
            EXPECT_EQ(vt[i].dLength, want[i].dLength);
        }
    }
    // Start and end one, the radius empty: a point without a curve.
    TVtElements vt = Read(Write("p.txt", head + first + "250\t105\t\tc\t250\t250\r\n" + last));
    ASSERT_EQ(vt.size(), 4u);
    EXPECT_EQ(vt[2].dChainage, 250);
    EXPECT_EQ(vt[2].dRadius, 0);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    const struct {
        const char* name;
        std::string text;
        const char* box;
    } refused[] = {
        {"a point row above the captions", first + head + curve + last,
         "v.txt line 1: a row stands above or among the table's caption rows, where no row is read: the report "
         "cannot be read."},
        {"a station that goes back", head + first + curve + "200\t99.6\r\n",
         "Line 5: the station 200.000 lies behind the station 250.000 of the vertex before. The profile cannot be "
         "read."},
        {"a row at the station before that differs", head + first + curve + "250\t105\r\n" + last,
         "Line 5: the station 250.000 is the station 250.000 of the vertex before (to its rounding): two vertices at "
         "one station are a step no design has. The profile cannot be read."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Read(Write("v.txt", c.text), false);
        EXPECT_EQ(Boxes(), std::string(c.box) + "|");
    }
}

// Curves of 500 at 100 and 119.7 overlap by about 0.29, far beyond what
// their own printed values allow (about 0.03); a crest of 50000 further on,
// whose tangents the rounded grades leave uncertain by about 0.2, allows
// nothing to them. Moved 0.5 apart they convert.
TEST_F(VerticalReport, EachPairOfCurvesIsJudgedByItsOwnRounding) {
    const std::string head = kCaption1 + "\r\n" + kCaption2 + "\r\n";
    const auto report = [&](double c2, double h2) {
        return head + HuldaVertexRow(0, 100) + HuldaVertexRow(100, 101, 500, 0.01, -0.03) +
               HuldaVertexRow(c2, h2, 500, -0.03, (103.212 - h2) / (400 - c2)) +
               HuldaVertexRow(400, 103.212, 50000, (103.212 - h2) / (400 - c2), 0.012) + HuldaVertexRow(600, 105.612);
    };
    Read(Write("o.txt", report(119.7, 100.409)), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("The vertical curves overlap near station 90.", 0), 0u) << Boxes();

    boxes->shown.clear();
    const TVtElements vt = Read(Write("g.txt", report(120.2, 100.394)));
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_EQ(vt.size(), 9u);
}

TEST_F(VerticalReport, FilesWithoutPointsAnswerFalse) {
    const std::string head = kCaption1 + "\r\n" + kCaption2 + "\r\n";
    struct Case {
        const char* name;
        std::string text;
        const char* box;
    } cases[] = {
        {"empty file", "", nullptr},
        {"captions only", head, "E_NOVALIDFILE"},
        {"footer rows only", head + "Total\tpage 1\r\n", "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        Read(Write("f.txt", c.text), false);
        BoxCheck::ExpectOneOrNone(*boxes, c.box);
    }
    boxes->shown.clear();
    Read(Data("no-such-file.txt"), false);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportVtAligment\r\n", 0), 0u);
}

}  // namespace
