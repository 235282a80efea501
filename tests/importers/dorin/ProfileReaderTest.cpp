// The grade listing: start, vertex and end rows over two pages into grade
// lines, curves and a closing point.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "DorinTestEnv.h"
#include "framework/alignment/Alg.h"
#include "importers/dorin/Entry.h"

namespace {

using DorinProfile = DorinTest;

const std::string kHeader =
    "RASANTES\r\n (%) Pendiente Longitud Parametro Bisectriz Cota-V PK-E Cota-E PK-S Cota-S\r\n"
    " ----------------------------------------------------------\r\n";

TEST_F(DorinProfile, TwoPageListingGivesGradesCurvesAndTheClosingPoint) {
    TVtElements vt;
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Data("rasantes.lst"), 1)) << Boxes();
    struct {
        double ch, h, g, r, len;
    } const expected[] = {
        {0.0, 100.0, 0.02, 0.0, 75.0},
        // Listed +5000, but the grades fall: a crest.
        {75.0, 101.5, 0.02, -5000.0, 150.0},
        {225.0, 102.25, -0.01, 0.0, 125.0},
        // Listed -4000, but the grades rise: a sag.
        {350.0, 101.0, -0.01, 4000.0, 100.0},
        {450.0, 101.25, 0.015, 0.0, 150.0},
        {600.0, 103.5, 0.0, 0.0, 0.0},
    };
    ASSERT_EQ(UBound(vt), 6);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const auto& e = expected[i - 1];
        EXPECT_EQ(vt[i].nNumber, i);
        EXPECT_DOUBLE_EQ(vt[i].dChainage, e.ch);
        EXPECT_NEAR(vt[i].dHeight, e.h, 1e-9);
        EXPECT_DOUBLE_EQ(vt[i].dGrade, e.g);
        EXPECT_DOUBLE_EQ(vt[i].dRadius, e.r);
        EXPECT_DOUBLE_EQ(vt[i].dLength, e.len);
    }
    // Each element ends at the height where the next begins (closed-form parabola).
    for (int i = 1; i < 6; ++i) {
        const TVtElement& e = vt[i];
        const double d = e.dLength;
        const double h = e.dHeight + e.dGrade * d + (e.dRadius == 0.0 ? 0.0 : d * d / (2.0 * e.dRadius));
        EXPECT_NEAR(h, vt[i + 1].dHeight, 1e-9) << "element " << i;
    }
    // The page footer is passed over and said in the log.
    EXPECT_NE(Log().find("1 line passed over"), std::string::npos) << Log();
}

TEST_F(DorinProfile, PerMilleAndCircularCaption) {
    const std::string text =
        "RASANTES\r\n(O/OO) Pendiente Longitud Radio Bisectriz Cota-V PK-E Cota-E PK-S Cota-S\r\n"
        "----------\r\n"
        "0.000 100.000\r\n"
        "20.000 150.000 5000.000 0.563 103.000 75.000 101.500 225.000 102.250\r\n"
        "-10.000 300.000 101.500\r\n";
    TVtElements vt;
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", text), 0)) << Boxes();
    ASSERT_EQ(UBound(vt), 4);
    EXPECT_DOUBLE_EQ(vt[1].dGrade, 0.02);
    EXPECT_DOUBLE_EQ(vt[2].dRadius, -5000.0);
    EXPECT_DOUBLE_EQ(vt[2].dLength, -150.0);  // circular
    EXPECT_DOUBLE_EQ(vt[3].dGrade, -0.01);
    EXPECT_DOUBLE_EQ(vt[4].dChainage, 300.0);
}

TEST_F(DorinProfile, StartAndEndRowsOnlyGiveOneGradeLine) {
    TVtElements vt;
    ASSERT_TRUE(
        Dorin::Entry::ImportVtAligment(vt, Write("r.lst", kHeader + "0.000 100.000\r\n2.000 200.000 104.000"), 0));
    ASSERT_EQ(UBound(vt), 2);
    EXPECT_DOUBLE_EQ(vt[1].dLength, 200.0);
    EXPECT_DOUBLE_EQ(vt[2].dChainage, 200.0);
    EXPECT_DOUBLE_EQ(vt[2].dHeight, 104.0);
}

TEST_F(DorinProfile, RowsOfOtherShapesNeverBecomeElementsAtZero) {
    // A vertex row whose curve stations are equal gives only the grade after it.
    const std::string text = kHeader + "10.000 100.000\r\n" + "   \r\n" + "Pagina 1 de 2 total\r\n" +
                             "2.000 0 0 0 102.000 60.000 101.000 60.000 101.000\r\n" + "Nota: 100.000\r\n" +
                             "-1.000 110.000 100.500\r\n";
    TVtElements vt;
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", text), 0)) << Boxes();
    ASSERT_EQ(UBound(vt), 3);
    EXPECT_DOUBLE_EQ(vt[1].dChainage, 10.0);
    EXPECT_DOUBLE_EQ(vt[2].dChainage, 60.0);
    EXPECT_DOUBLE_EQ(vt[2].dGrade, -0.01);
    EXPECT_DOUBLE_EQ(vt[3].dChainage, 110.0);
    EXPECT_DOUBLE_EQ(vt[3].dHeight, 100.5);
}

// A start, vertex or end row whose needed word does not read refuses the
// listing, naming the line and the word, whether the word is a spoilt
// number or no number at all. A dropped first or last row would leave no gap.
TEST_F(DorinProfile, ARowWithABadWordRefusesTheListing) {
    const std::string vertex = "2.000 0 0 0 102.000 60.000 101.000 60.000 101.000\r\n";
    const std::string sMismatch = "Unhandler Error in ImportVtAligment\r\nType mismatch: r.lst ";
    const std::pair<std::string, std::string> cases[] = {
        {"0.000 1O0.000\r\n" + vertex + "-1.000 110.000 100.500\r\n",
         sMismatch + "line 4: the start height '1O0.000' is not a number|"},
        {"10.000 100.000\r\n" + vertex + "-1.000 11O.000 100.500\r\n",
         sMismatch + "line 6: the end station '11O.000' is not a number|"},
        {"10.000 100.000\r\n2.000 0 0 0 102.000 sixty 101.000 60.000 101.000\r\n-1.000 110.000 100.500\r\n",
         sMismatch + "line 5: the curve start station 'sixty' is not a number|"},
        {"0.000 h100\r\n" + vertex + "-1.000 110.000 100.500\r\n",
         sMismatch + "line 4: the start height 'h100' is not a number|"},
        {"10.000 100.000\r\n" + vertex + "-1.000 pk110 100.500\r\n",
         sMismatch + "line 6: the end station 'pk110' is not a number|"},
        {"0.000 *******\r\n" + vertex + "-1.000 110.000 100.500\r\n",
         sMismatch + "line 4: the start height '*******' is not a number|"},
        {"10.000 100.000\r\n" + vertex + "-1.000 110.000 100.500 5\r\n",
         "Unhandler Error in ImportVtAligment\r\nLine 6 is not a valid grade listing row: it holds 4 values, 2, 3 "
         "or 9 needed|"},
    };
    for (const auto& [rows, report] : cases) {
        SCOPED_TRACE(report);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", kHeader + rows), 0));
        EXPECT_EQ(Boxes(), report);
    }
}

// Page headers and footers among the rows (a date and time, a page count)
// are passed over wherever they stand, never read as a start or end row;
// stations that go back refuse the listing.
TEST_F(DorinProfile, FootersArePassedOverAndStationsGoingBackRefuse) {
    const std::string start = "0.000 100.000\r\n";
    const std::string vertex = "2.000 0 0 0 102.000 60.000 101.000 140.000 101.000\r\n";
    const std::string end = "-1.000 200.000 100.400\r\n";
    TVtElements clean;
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(clean, Write("r.lst", kHeader + start + vertex + end), 0)) << Boxes();
    for (const std::string footer : {"17/12/2026  10:31", "2 de 5", "2 / 5", "Page 2 of 5", "Hoja 1"}) {
        SCOPED_TRACE(footer);
        TVtElements vt;
        const std::string f = footer + "\r\n";
        ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", kHeader + f + start + f + vertex + f + end), 0))
            << Boxes();
        ASSERT_EQ(vt.size(), clean.size());
        for (std::size_t i = 1; i < vt.size(); ++i) {
            EXPECT_EQ(vt[i].dChainage, clean[i].dChainage);
            EXPECT_EQ(vt[i].dHeight, clean[i].dHeight);
            EXPECT_EQ(vt[i].dLength, clean[i].dLength);
        }
    }
    const std::pair<std::string, std::string> back[] = {
        {start + "2.000 0 0 0 102.000 60.000 101.000 140.000 101.000\r\n" +
             "1.000 0 0 0 102.000 90.000 101.000 110.000 101.000\r\n" + end,
         "Line 6: the station 100.000 is not beyond the vertex before it at 100.000"},
        {start + vertex + "-1.000 90.000 100.500\r\n", "Line 6: the station 90.000 is not beyond the vertex"},
        {"100.000 100.000\r\n" + vertex + end, "Line 5: the station 100.000 is not beyond the vertex"},
        {start + "2.000 0 0 0 102.000 140.000 101.000 60.000 101.000\r\n" + end,
         "Line 5: the station 60.000 is not beyond its curve's start at 140.000"},
        {start + vertex + "1.000 0 0 0 102.000 130.000 101.000 190.000 101.000\r\n" + end,
         "Line 6: the station 130.000 is not beyond the end of the curve before it at 140.000"},
    };
    for (const auto& [rows, report] : back) {
        SCOPED_TRACE(report);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", kHeader + rows), 0));
        EXPECT_NE(Boxes().find(report), std::string::npos) << Boxes();
    }
}

// Rows stand in their place: a row in a page's header or after the end row
// refuses the listing (it would be lost); a row given twice is passed over.
TEST_F(DorinProfile, RowsStandInTheirPlace) {
    const std::string start = "0.000 100.000\r\n";
    const std::string vertex = "2.000 0 0 0 102.000 60.000 101.000 140.000 101.000\r\n";
    const std::string end = "-1.000 200.000 100.400\r\n";
    TVtElements clean;
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(clean, Write("r.lst", kHeader + start + vertex + end), 0)) << Boxes();
    struct Case {
        const char* what;
        std::string text;
        const char* report;  // "" when it reads as the plain listing
    } cases[] = {
        {"each row given twice", kHeader + start + start + vertex + vertex + end + end, ""},
        {"a footer after the end row", kHeader + start + vertex + end + "\r\n  Hoja 1\r\n", ""},
        {"a row below the end row", kHeader + start + end + vertex,
         "r.lst line 6: a row stands after the end row (line 5)"},
        {"a row above the dash line",
         "RASANTES\r\n (%) Pendiente Longitud Parametro Bisectriz Cota-V PK-E Cota-E PK-S Cota-S\r\n" + start +
             " ----------------------------------------------------------\r\n" + vertex + end,
         "r.lst line 3: a row stands above the dash line of the page's header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes->shown.clear();
        TVtElements vt;
        const bool bRead = Dorin::Entry::ImportVtAligment(vt, Write("r.lst", c.text), 0);
        EXPECT_EQ(bRead, *c.report == '\0') << Boxes();
        if (!bRead) {
            EXPECT_NE(Boxes().find(c.report), std::string::npos) << Boxes();
            continue;
        }
        ASSERT_EQ(vt.size(), clean.size());
        for (std::size_t i = 1; i < vt.size(); ++i) {
            EXPECT_EQ(vt[i].dChainage, clean[i].dChainage);
            EXPECT_EQ(vt[i].dLength, clean[i].dLength);
        }
    }
}

// The end row prints the height the profile ends at, surer than the last
// grade carried over the whole grade line: the closing vertex takes it, and
// the grade only has to agree with it within its own rounding. A crest of
// R 20000 from +1 % into the last grade, whose vertex at 74023.394 / 1093.825
// is 2,844 m before the end row's 76867.179 / 979.574, printed at 2, 3 and
// 4 decimals (the 3-decimal grade -4.018 % carried over the line ends 1 cm
// below the printed height).
TEST_F(DorinProfile, TheClosingVertexTakesThePrintedEndHeight) {
    const double V = 74023.394, Hv = 1093.825, Se = 76867.179, Hend = 979.574, g1 = 0.01, R = 20000;
    const double g2 = (Hend - Hv) / (Se - V), T = R * (g1 - g2) / 2, S0 = 72000;
    const auto listing = [&](int d, double dEndHeight) {
        const auto f = [d](double x) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.*f", d, x);
            return std::string(buf);
        };
        return kHeader + f(S0) + " " + f(Hv - g1 * (V - S0)) + "\r\n" + f(g1 * 100) + " " + f(V) + " " + f(R) + " 0 " +
               f(Hv) + " " + f(V - T) + " " + f(Hv - g1 * T) + " " + f(V + T) + " " + f(Hv + g2 * T) + "\r\n" +
               f(g2 * 100) + " " + f(Se) + " " + f(dEndHeight) + "\r\n";
    };
    for (int d : {2, 3, 4}) {
        SCOPED_TRACE(d);
        const std::string text = listing(d, Hend);
        TVtElements vt;
        ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", text), 0)) << Boxes();
        const std::size_t n = vt.size() - 1;
        const std::string sEnd = text.substr(text.rfind(' ') + 1);
        EXPECT_EQ(vt[n].dChainage, std::stod(text.substr(text.rfind(' ', text.rfind(' ') - 1) + 1)));
        EXPECT_EQ(vt[n].dHeight, std::stod(sEnd));
        // The last grade line ends there.
        const TVtElement& line = vt[n - 1];
        EXPECT_EQ(line.dRadius, 0.0);
        EXPECT_NEAR(line.dHeight + line.dGrade * line.dLength, vt[n].dHeight, 1e-9);
        EXPECT_NEAR(line.dGrade, g2, 0.5 * std::pow(10.0, -d) / 100);
    }
    // An end height 10 cm from where the 3-decimal grade carries the
    // profile: the listing contradicts itself.
    boxes->shown.clear();
    TVtElements vt;
    EXPECT_FALSE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", listing(3, Hend + 0.1)), 0));
    EXPECT_EQ(Boxes(),
              "Line 6: the end height 979.674 lies 0.110 from the height 979.564 the last grade carries the profile "
              "to from station 74525.151, more than the rounding of the printed values allows: the grade listing "
              "cannot be read.|");
}

// A short curve's heights say crest or sag no better than their rounding:
// the printed grades on either side of its vertex do. A crest of R 1500
// from 0.3 % to 0.2 %, 1.5 m long, whose heights to 3 decimals rise alike
// on both halves.
TEST_F(DorinProfile, AShortCurveIsACrestOrASagByItsGrades) {
    const std::string text = kHeader + "900.000 99.700\r\n" +
                             "0.300 1000.750 1500.000 0.000 100.002 1000.000 100.000 1001.500 100.004\r\n" +
                             "0.200 1100.000 100.201\r\n";
    TVtElements vt;
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", text), 0)) << Boxes();
    ASSERT_EQ(UBound(vt), 4);
    EXPECT_DOUBLE_EQ(vt[2].dRadius, -1500.0);
    // The sag the other way round keeps its sign.
    const std::string sag = kHeader + "900.000 100.300\r\n" +
                            "-0.300 1000.750 1500.000 0.000 99.998 1000.000 100.000 1001.500 99.996\r\n" +
                            "-0.200 1100.000 99.799\r\n";
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", sag), 0)) << Boxes();
    ASSERT_EQ(UBound(vt), 4);
    EXPECT_DOUBLE_EQ(vt[2].dRadius, 1500.0);
}

// A page count standing alone is passed over wherever it stands.
TEST_F(DorinProfile, PageCountsStandingAloneArePassedOver) {
    TVtElements clean;
    ASSERT_TRUE(Dorin::Entry::ImportVtAligment(clean, Data("rasantes.lst"), 1)) << Boxes();
    const std::string text = ReadBytes(Data("rasantes.lst"));
    for (const char* footer : {"2", "   2", "2 / 2", "- 2 -", "\f", "\f   2"}) {
        for (const char* before : {"      2.000", "     -1.000"}) {
            SCOPED_TRACE(std::string(footer) + " before " + before);
            std::string with = text;
            with.insert(with.find(before), std::string(footer) + "\r\n");
            TVtElements vt;
            ASSERT_TRUE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", with), 1)) << Boxes();
            ASSERT_EQ(vt.size(), clean.size()) << Log();
            for (std::size_t i = 1; i < vt.size(); ++i) {
                EXPECT_EQ(vt[i].dChainage, clean[i].dChainage);
                EXPECT_EQ(vt[i].dHeight, clean[i].dHeight);
            }
        }
    }
}

TEST_F(DorinProfile, ListingsWithoutHeaderOrRowsAreRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"no caption", "RASANTES\r\n0.000 100.000\r\n"},
        {"no dash line", "RASANTES\r\n(%) a b c d e f g h i\r\n0.000 100.000\r\n"},
        {"one row only", kHeader + "0.000 100.000\r\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Dorin::Entry::ImportVtAligment(vt, Write("r.lst", text), 0));
        EXPECT_EQ(Boxes(), "E_NOVALIDFILE|");
    }
}

}  // namespace
