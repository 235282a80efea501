#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KelbyTestEnv.h"
#include "importers/kelby/Entry.h"

namespace {

namespace Entry = Kelby::Entry;

std::string Fixed(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9f", v);
    return buf;
}

class ProfileFile : public KelbyTest {
protected:
    TVtElements Read(const std::vector<std::string>& lines, bool bExpect = true) {
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, Asc(lines), 1), bExpect) << Boxes();
        return vt;
    }
};

TEST_F(ProfileFile, PrintedGradesAreSharpenedFromTheHeightsWhenTooCoarse) {
    struct Case {
        const char* grade;
        double h2;
        double expected;
    } cases[] = {
        {"0.5", 100.26, 0.0052},      // 1 decimal: 50 > 10^-2, taken from the heights
        {"0.00520", 100.26, 0.0052},  // 5 decimals: 50 is not above 10^2, kept as printed
        {"0.00600", 100.26, 0.006},  {"0,5", 100.26, 0.0052},
        {"0.5", 100.0, 0.5},  // equal heights keep the printed grade
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        std::vector<std::string> rows = {"LIN 0 100.00 " + std::string(c.grade) + " 0",
                                         "LIN 50 " + Fixed(c.h2) + " 0 0"};
        // A file that writes its grades with decimal commas writes its heights so too.
        if (std::string(c.grade).find(',') != std::string::npos)
            for (std::string& r : rows) std::replace(r.begin(), r.end(), '.', ',');
        const TVtElements vt = Read(rows);
        ASSERT_EQ(vt.size(), 3u);
        EXPECT_NEAR(vt[1].dGrade, c.expected, 1e-12);
        EXPECT_EQ(vt[1].dLength, 50.0);
    }
    // A point given twice: the first is a point of grade 0.
    const TVtElements vt = Read({"LIN 0 100 0.3 0", "LIN 0 100 0.01 0", "LIN 100 102 0.01 0"});
    EXPECT_EQ(vt[1].dLength, 0.0);
    EXPECT_EQ(vt[1].dGrade, 0.0);
}

// The heights give the grade only where their rounding over the line is
// below the printed grade's: a 4-decimal grade beats heights of 2 decimals
// over 15 m, heights of 3 decimals over 400 m beat it.
TEST_F(ProfileFile, AGradeLineTakesTheSurerOfItsPrintedGradeAndItsHeights) {
    struct Case {
        const char *from, *to;
        double expected;
    } cases[] = {
        {"LIN 0 100.00 0.0052 0", "LIN 15 100.08 0 0", 0.0052},
        {"LIN 0 100.000 0.0052 0", "LIN 400 102.081 0 0", 2.081 / 400},
        {"LIN 0 100.00 0.0052 0", "LIN 2000 110.42 0 0", 10.42 / 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        const TVtElements vt = Read({c.from, c.to});
        ASSERT_EQ(vt.size(), 3u);
        EXPECT_NEAR(vt[1].dGrade, c.expected, 1e-12);
    }
}

TEST_F(ProfileFile, ParabolaParameterFromItsEndHeight) {
    // Grade line 0.01 into a parabola of length 100 from height 10 to 11.5.
    const TVtElements vt = Read({"LIN 0 9 0.01 0", "PAR 100 10 0.07 1", "LIN 200 11.5 0.02 0", "LIN 300 13.5 0.02 0"});
    ASSERT_EQ(vt.size(), 5u);
    const TVtElement& p = vt[2];
    EXPECT_NEAR(p.dGrade, 0.01, 1e-15);  // the grade line's, not the printed 0.07
    EXPECT_EQ(p.dLength, 100.0);
    EXPECT_NEAR(p.dRadius, 10000.0, 1e-9);
    // Independent: the parabola with that parameter ends on the next row
    // with the next grade line's grade.
    EXPECT_NEAR(p.dHeight + p.dGrade * 100 + 100.0 * 100.0 / (2 * p.dRadius), 11.5, 1e-9);
    EXPECT_NEAR(p.dGrade + 100 / p.dRadius, vt[3].dGrade, 1e-12);
    // A parabola that changes no grade is a grade line.
    const TVtElements flat = Read({"LIN 0 9 0.01 0", "PAR 100 10 0.01 1", "LIN 200 11 0.01 0"});
    EXPECT_EQ(flat[2].dRadius, 0.0);
}

TEST_F(ProfileFile, ACurveAfterAGradeLineOfNoLengthKeepsItsOwnGrade) {
    // Touching curves: the grade line between them has no length, so its
    // grade of 0 must not become the next curve's start grade.
    for (const char* kind : {"PAR 100 101.00 0.0100 1", "CIR 100 101.00 0.0100 0 1000.00"}) {
        SCOPED_TRACE(kind);
        const TVtElements vt = Read({"LIN 0 100.00 0.0100 0", "LIN 100 101.00 0.0100 0", kind,
                                     "LIN 120 101.40 0.0300 0", "LIN 200 103.80 0.03 0"});
        ASSERT_EQ(vt.size(), 6u);
        EXPECT_EQ(vt[2].dLength, 0.0);
        EXPECT_NEAR(vt[3].dGrade, 0.01, 1e-12);
    }
}

TEST_F(ProfileFile, CircularRowsWithAndWithoutTheirRadius) {
    // With a radius word: its sign reversed.
    const TVtElements given = Read({"LIN 0 100 0.01 0", "CIR 100 101 0.01 0 2500", "LIN 160 101 0 0"});
    EXPECT_EQ(given[2].dRadius, -2500.0);
    EXPECT_EQ(given[2].dLength, -60.0);
    // A radius word of 0: no curve, a grade line running forward.
    const TVtElements none = Read({"LIN 0 100 0.01 0", "CIR 100 101 0.01 0 0", "LIN 160 101.6 0.01 0"});
    EXPECT_EQ(none[2].dRadius, 0.0);
    EXPECT_EQ(none[2].dLength, 60.0);

    // Without: from the chord and the grades of true circles, a crest (grade
    // falling) and a sag (grade rising), built here from their centres.
    struct Case {
        double g1, g2, R;
    } cases[] = {{0.02, -0.01, -2000}, {-0.01, 0.03, 1500}, {-0.03, -0.05, -800}, {0.0, 0.04, 1200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.R);
        const double a1 = std::atan(c.g1), a2 = std::atan(c.g2);
        const double xc = -c.R * std::sin(a1), yc = 100 + c.R * std::cos(a1);
        const double xe = xc + c.R * std::sin(a2), ye = yc - c.R * std::cos(a2);
        const TVtElements vt =
            Read({"CIR 0 100 " + Fixed(c.g1) + " 0", "LIN " + Fixed(xe) + " " + Fixed(ye) + " " + Fixed(c.g2) + " 0",
                  "LIN " + Fixed(xe + 100) + " " + Fixed(ye + 100 * c.g2) + " 0 0"});
        ASSERT_EQ(vt.size(), 4u);
        EXPECT_NEAR(vt[1].dRadius, c.R, 1e-4);
        EXPECT_NEAR(vt[1].dLength, -xe, 1e-9);
        EXPECT_EQ(vt[1].dGrade, c.g1);
    }
    // Between equal grades: a grade line, never a division by zero.
    const TVtElements line = Read({"CIR 0 100 0.01 0", "LIN 100 101 0.01 0", "LIN 200 102 0 0"});
    EXPECT_EQ(line[1].dRadius, 0.0);
    EXPECT_EQ(line[1].dLength, 100.0);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(ProfileFile, TheLastRowIsTheClosingVertex) {
    for (const char* last :
         {"CIR 200 102 0.01 0", "CIR 200 102 0.01 0 900", "PAR 200 102 0.01 5", "LIN 200 102 0.5 0"}) {
        SCOPED_TRACE(last);
        const TVtElements vt = Read({"LIN 0 100 0.01 0", "LIN 100 101 0.01 0", last});
        ASSERT_EQ(vt.size(), 4u);
        EXPECT_EQ(vt[3].dChainage, 200.0);
        EXPECT_EQ(vt[3].dHeight, 102.0);
        EXPECT_EQ(vt[3].dLength, 0.0);
        EXPECT_EQ(vt[3].dRadius, 0.0);
    }
}

TEST_F(ProfileFile, CommentsAndLinesOfOtherKindsAreSkipped) {
    const TVtElements vt = Read({
        "{ profile",
        "* comment",
        "",
        " \t",
        "PAR Station Height Grade Parameter",  // caption: skipped with a log line
        "LIN 0+000 100 0.01 0",
        "2",  // a page count
        "LIN 0+100 101 0.01 0 extra words",
    });
    ASSERT_EQ(vt.size(), 3u);
    EXPECT_EQ(vt[2].dChainage, 100.0);
    EXPECT_NE(Log().find("Msg t.asc: 2 lines passed over (not a row): 5, 7\r\n"), std::string::npos) << Log();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(ProfileFile, RefusalsAndEmptyFiles) {
    Read({}, false);
    Read({"{ nothing but comments", "* here"}, false);
    EXPECT_TRUE(boxes->shown.empty());
    // Rows running back.
    Read({"LIN 100 100 0.01 0", "LIN 50 101 0.01 0"}, false);
    // A circular curve of no length and no radius: none can be worked out.
    Read({"LIN 0 100 0.01 0", "CIR 100 101 0.01 0", "LIN 100 101 0 0", "LIN 200 102 0 0"}, false);
    ASSERT_EQ(boxes->shown.size(), 2u);
    EXPECT_NE(boxes->shown[0].sText.find("100.000 > 50.000"), std::string::npos) << Boxes();
    EXPECT_NE(boxes->shown[1].sText.find("E_KELBY_VT_ROW"), std::string::npos) << Boxes();
    TVtElements vt;
    EXPECT_FALSE(Entry::ImportVtAligment(vt, (dir / "none.asc").string(), 1));
    EXPECT_EQ(boxes->shown.size(), 3u);
}

TEST_F(ProfileFile, ARowWithAFieldThatDoesNotReadOrShortOfOneRefusesTheFileNamingLine) {
    const struct {
        std::vector<std::string> lines;
        const char* sExpected;
    } cases[] = {
        {{"LIN 0 OO 0.01 0", "PAR 100 101 0.01 1", "LIN 200 102 0 0"}, "t.asc line 1: the height 'OO' is not a number"},
        {{"LIN 0 100 0.01 0", "PAR 100 101 0.01 1", "LIN 200 102 x 0"}, "t.asc line 3: the grade 'x' is not a number"},
        {{"LIN 0 100 0.01 0", "PAR 100 101 0.01 p", "LIN 200 102 0 0"}, "line 2: the parameter 'p' is not a number"},
        {{"LIN 0 100 0.01 0", "CIR 100 101 0.01 0 R", "LIN 200 102 0 0"}, "line 2: the radius 'R' is not a number"},
        // A row short of a value lost it: "LIN 0 0.01 0" cannot be told
        // from a grade line without its unread parameter, both are refused.
        {{"LIN 0 0.01 0", "PAR 100 101 0.01 1", "LIN 200 102 0 0"},
         "Line 1 is not a valid LIN row: it holds 4 values, five needed"},
        {{"LIN 0 100 0.01 0", "PAR 100 101 0.01", "LIN 200 102 0 0"}, "Line 2 is not a valid PAR row"},
        // A row is a row whatever field failed, its station and kind word
        // included (kinds are upper case); a value reads whole.
        {{"LIN 0 100 0.01 0", "PAR  *********  101.800   0.02     1", "LIN 200 102 0 0"},
         "line 2: the chainage '*********' is not a number"},
        {{"LIN 0 100 0.01 0", "PAR 100 1,101.000 0.01 1", "LIN 200 102 0 0"},
         "line 2: the height '1,101.000' is not a number"},
        // A file writes its decimals one way: among point decimals "-3,000"
        // is -3000 grouped (not -3), among comma decimals "1.030" no number.
        {{"LIN 0 100.00 0.01 0", "CIR 100 101.00 0.01 0 -3,000", "LIN 200 102.00 0 0"},
         "line 2: the value '-3,000' writes its decimals with ',' where the file writes them with '.'"},
        {{"LIN 0 100,00 0,01 0", "CIR 100 101,00 0,01 0 1.030", "LIN 200 102,00 0 0"},
         "line 2: the value '1.030' writes its decimals with '.' where the file writes them with ','"},
        {{"LIN 0 100 0.01 0", "P*R 100 101 0.01 1", "LIN 200 102 0 0"}, "E_NOVALIDFILE"},
        {{"LIN 0 100 0.01 0", "par 100 101 0.01 1", "LIN 200 102 0 0"}, "E_NOVALIDFILE"},
        {{"LIN 0 100 0.01 0", "GRD 100 101 0.01 1", "LIN 200 102 0 0"}, "E_NOVALIDFILE"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        Read(c.lines, false);
        ASSERT_EQ(boxes->shown.size(), 1u) << c.sExpected;
        EXPECT_NE(Boxes().find(c.sExpected), std::string::npos) << Boxes();
    }
}

}  // namespace
