#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "importers/lumar/Entry.h"
#include "tests/support/ChainCheck.h"
#include "tests/support/PlanCases.h"
#include "tests/support/WrittenSpirals.h"

namespace {

namespace Entry = Lumar::Entry;
constexpr double kGon = 3.14159265358979323846 / 200.0;

using LumarPlan = PlanCasesTest;

struct TRow {
    double ch, x, y, azGon, A, R;
};

std::string Line(const TRow& r) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "  %.4f %.6f %.6f %.10f %.3f %.3f\r\n", r.ch, r.x, r.y, r.azGon, r.A, r.R);
    return buf;
}

// Straight 100, clothoid A 200 into an arc of radius R, arc 100, clothoid A
// 200 out of it, straight 100: each row's point integrated here from the one
// before.
std::vector<TRow> Road(double R, double dSignA) {
    struct TPiece {
        double k0, k1, len, A, Rword;
    };
    const double k = 1.0 / R, L = 200.0 * 200.0 / std::fabs(R);
    const TPiece pieces[] = {{0, 0, 100, 0, 0},
                             {0, k, L, dSignA * 200, R},
                             {k, k, 100, 0, R},
                             {k, 0, L, dSignA * 200, 0},
                             {0, 0, 100, 0, 0}};
    std::vector<TRow> rows;
    double x = 5000, y = 2000, az = 0.3, ch = 1000;
    for (const TPiece& p : pieces) {
        rows.push_back({ch, x, y, az / kGon, p.A, p.Rword});
        const ChainCheck::TEnd e = ChainCheck::Integrate(x, y, az, p.k0, p.k1, p.len);
        x = e.x, y = e.y, az = e.az, ch += p.len;
    }
    rows.push_back({ch, x, y, az / kGon, 0, 0});
    return rows;
}

TEST_F(LumarPlan, RowsBecomeElementsThatMeetTheirNeighbours) {
    for (const double R : {500.0, -500.0}) {
        SCOPED_TRACE("radius " + std::to_string(R));
        std::string text = "* axis of the test road\r\n";
        const std::vector<TRow> rows = Road(R, R > 0 ? 1.0 : -1.0);  // a negative A is read as |A|
        for (const TRow& r : rows) text += Line(r);
        THzElements hz;
        TStaEquations eq(2);
        std::string name;
        // A row given twice is passed over.
        std::string twiceText;
        for (std::size_t i = 0; i < rows.size(); ++i)
            twiceText += Line(rows[i]) + (i == 2 || i + 1 == rows.size() ? Line(rows[i]) : "");
        THzElements twice;
        ASSERT_TRUE(Entry::ImportHzAligment(twice, eq, name, Write("road.eje", twiceText), 1)) << Boxes();
        ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("road.eje", text), 1)) << Boxes();
        ASSERT_EQ(twice.size(), hz.size()) << "no element of the repeat";
        for (std::size_t i = 1; i < hz.size(); ++i) EXPECT_EQ(twice[i].dLength, hz[i].dLength);
        EXPECT_EQ(name, "road");
        EXPECT_TRUE(eq.empty());
        ASSERT_EQ(hz.size(), 6u);
        const double inf = R > 0 ? 0.001 : -0.001;
        const double radii[] = {0, inf, R, R, 0};
        const double as[] = {0, 200, 0, 200, 0};
        for (int i = 1; i <= 5; ++i) {
            SCOPED_TRACE("element " + std::to_string(i));
            EXPECT_EQ(hz[i].nNumber, i);
            EXPECT_NEAR(hz[i].dRadius, radii[i - 1], 1e-9);
            EXPECT_EQ(hz[i].dA, as[i - 1]);
            EXPECT_NEAR(hz[i].dStartChainage, rows[i - 1].ch, 1e-9);
        }
        ChainCheck::ExpectChained(hz, 2e-5);
    }
}

// Rows of the pieces as Lumar prints them: chainage, X and Y to the mm, the
// azimuth to 1e-7 gon (as the example) and the parameter to one decimal. Each piece is
// {start curvature, end curvature, length, printed A, printed radius}.
struct TPiece {
    double k0, k1, len, A, R;
};

std::string PrintedRows(const std::vector<TPiece>& pieces) {
    std::string text;
    double x = 2000, y = 3000, az = 0.7, ch = 150;
    const auto row = [&](double A, double R) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "  %.3f %.3f %.3f %.7f %.1f %.3f\r\n", ch, x, y, az / kGon, A, R);
        text += buf;
    };
    for (const TPiece& p : pieces) {
        row(p.A, p.R);
        const ChainCheck::TEnd e = ChainCheck::Integrate(x, y, az, p.k0, p.k1, p.len);
        x = e.x, y = e.y, az = e.az, ch += p.len;
    }
    row(0, 0);
    return text;
}

// An egg transition of 0.85 m between arcs of radius 60 and 85: its parameter
// (13.17) printed as 13.2 makes the turn between its rows nearer to that of a
// transition from a straight into 85 (2.05 m long) than to the egg's, so its
// length decides that it starts at the radius of the arc before it.
TEST_F(LumarPlan, AShortEggTransitionStartsAtTheRadiusOfTheArcBefore) {
    for (const double s : {1.0, -1.0}) {
        SCOPED_TRACE(s);
        const double R1 = s * 60, R2 = s * 85, L = 0.85;
        const double A = std::sqrt(L / std::fabs(1 / R1 - 1 / R2));
        const std::string text =
            PrintedRows({{1 / R1, 1 / R1, 46.548, 0, R1}, {1 / R1, 1 / R2, L, A, R2}, {1 / R2, 1 / R2, 30, 0, R2}});
        THzElements hz;
        TStaEquations eq;
        std::string name;
        ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("egg.eje", text), 1)) << Boxes() << text;
        ASSERT_EQ(hz.size(), 4u);
        EXPECT_EQ(hz[2].dRadius, R1);
        EXPECT_EQ(hz[2].dA, 13.2);
        EXPECT_NEAR(hz[2].dLength, L, 1e-9);
        ExpectOneEggSpiral(hz, dir / "egg.xml", "60.000000", "85.000000");
    }
}

// After a straight a transition starts from it whatever its length: the one
// of its length from a straight converts, one of the egg's length is refused.
TEST_F(LumarPlan, ATransitionAfterAStraightStillStartsFromIt) {
    const double R = 85, A = 13.2;
    const double L = A * A / R;  // 2.05
    const std::string good = PrintedRows({{0, 0, 40, 0, 0}, {0, 1 / R, L, A, R}, {1 / R, 1 / R, 30, 0, R}});
    THzElements hz;
    TStaEquations eq;
    std::string name;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, eq, name, Write("spiral.eje", good), 1)) << Boxes();
    ASSERT_EQ(hz.size(), 4u);
    EXPECT_EQ(hz[2].dRadius, 0.001);
    ChainCheck::ExpectChained(hz, 0.002);

    // The same parameter on a transition of the egg's length out of a straight.
    const std::string bad = PrintedRows({{0, 0, 40, 0, 0}, {0, 1 / R, 0.85, A, R}, {1 / R, 1 / R, 30, 0, R}});
    EXPECT_FALSE(Entry::ImportHzAligment(hz, eq, name, Write("spiral.eje", bad), 1)) << bad;
    EXPECT_NE(Boxes().find("2.050 long, not the 0.850"), std::string::npos) << Boxes();
}

TEST_F(LumarPlan, OddFilesAnswerFalse) {
    const std::vector<TPlanCase> cases = {
        {"empty", "", 0, ""},
        {"blank lines", "  \r\n\r\n", 0, ""},
        {"one row", "0 100 200 0 0 0\r\n", 0, ""},
        {"two rows", "0 100 200 0 0 0\r\n25.5 100 225.5 0 0 0\r\n", 1, ""},
        // A "*" line is a note; a page number alone or "2 5" cannot be told
        // from a row and is passed over, but a row short of a value lost it.
        {"star lines and page numbers ignored",
         "* 0 100 200 0 0 0\r\n0 100 200 0 0 0\r\n2 5\r\n25 100 225 0 0 0\r\n3\r\n", 1, ""},
        {"a later row short of a value", "0 100 200 0 0 0\r\n25 100 225 0 0 0\r\n50 100 250 0 0\r\n", 0,
         "Line 3 is not a valid axis row: it holds 5 values, six needed"},
        {"a first row short of a value", "0 100 200 0 0\r\n25 100 225 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        {"caption skipped", "PK X Y AZ A R\r\n0 100 200 0 0 0\r\n25 100 225 0 0 0", 1, ""},
        {"only captions", "PK X Y AZ A R\r\nfoo bar baz qux quux corge\r\n", 0, "E_NOVALIDFILE"},
        // A row that starts with a chainage reads whole: the first one's bad
        // word says another kind of file, a later one's names line and word.
        {"a first row's word", "0 OO 200 0 0 0\r\n25 100 225 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        {"a last row's word", "0 100 200 0 0 0\r\n25 100 225 0 0 R\r\n", 0, "odd.eje line 2: the radius 'R'"},
        {"a last row's spoilt chainage", "0 100 200 0 0 0\r\n25 100 225 0 0 0\r\nnan 100 250 0 0 0\r\n", 0,
         "odd.eje line 3: the chainage 'nan'"},
        {"a last row's thousands grouped", "0 100 200 0 0 0\r\n25 100 225 0 0 0\r\n50 100 1,250 0 0 0\r\n", 0,
         "odd.eje line 3: the Y '1,250'"},
        // Page counts standing alone, wherever they stand.
        {"page counts", "2\r\n0 100 200 0 0 0\r\n   2\r\n2 / 2\r\n- 2 -\r\n\f\r\n25 100 225 0 0 0\r\n2\r\n", 1, ""},
        {"chainage running back", "0 100 200 0 0 0\r\n25 100 225 0 0 0\r\n20 100 220 0 0 0\r\n", 0,
         "does not lie beyond"},
        // No element is shorter than the line between its points.
        {"a first point beyond its chainage", "0 100 200 0 0 0\r\n25 100 260 0 0 0\r\n", 0, "E_NOVALIDFILE"},
        // A straight runs in its azimuth: the next point lies on its line.
        {"a first straight off its azimuth", "0 100 200 50 0 0\r\n25 100 225 50 0 0\r\n", 0, "E_NOVALIDFILE"},
        {"a later straight off its azimuth", "0 100 200 0 0 0\r\n25 100 225 0 0 0\r\n50 110 247 0 0 0\r\n", 0,
         "EJE line 3: the point lies 10.000 aside of the straight before it"},
        // A transition is A² over its end radius long (from a straight: 150² / 300 = 75).
        {"a first transition too long for its parameter", "0 100 200 0 150 300\r\n100 100 300 0 0 300\r\n", 0,
         "E_NOVALIDFILE"},
        {"a later transition too long for its parameter",
         "0 100 100 0 0 0\r\n100 100 200 0 150 300\r\n200 100 300 0 0 300\r\n", 0,
         "EJE line 3: a transition of parameter 150.000 between its radii is 75.000 long, not the 100.000"},
        {"a later point beyond its chainage", "0 100 200 0 0 0\r\n25 100 225 0 0 0\r\n50 100 300 0 0 0\r\n", 0,
         "EJE line 3: the point lies 75.000 from the point before, farther than the 25.000 its chainage gives."},
    };
    const std::vector<THzElements> lists = ExpectPlanCases(Entry::ImportHzAligment, "odd.eje", cases);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].elements == 0) continue;
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(lists[i].size(), cases[i].elements + 1);
        EXPECT_DOUBLE_EQ(lists[i][1].dLength, 25.0 + (cases[i].text.find("25.5") != std::string::npos ? 0.5 : 0.0));
    }
}

TEST_F(LumarPlan, AMissingFileIsReportedAsNotFound) {
    THzElements hz;
    TStaEquations eq;
    std::string name;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, eq, name, (dir / "none.eje").string(), 1));
    EXPECT_NE(Boxes().find("File not found"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find("ImportHzAligment"), std::string::npos) << Boxes();
}

}  // namespace
