#include <gtest/gtest.h>

#include <memory>

#include <cmath>
#include <string>
#include <vector>

#include "importers/pexin/Entry.h"
#include "tests/support/KtTestEnv.h"

namespace {

namespace Entry = Pexin::Entry;
constexpr double kPi = 3.14159265358979323846;

struct TExpectHz {
    double dStation, dX, dY, dAzimuth, dRadius, dA, dLength;
};

void ExpectElement(const THzElement& el, const TExpectHz& e, const std::string& what) {
    EXPECT_NEAR(el.dStartChainage, e.dStation, 1e-9) << what;
    EXPECT_NEAR(el.dStartX, e.dX, 1e-9) << what;
    EXPECT_NEAR(el.dStartY, e.dY, 1e-9) << what;
    EXPECT_NEAR(el.dStartAzimuth, e.dAzimuth, 1e-12) << what;
    EXPECT_EQ(el.dRadius, e.dRadius) << what;
    EXPECT_EQ(el.dA, e.dA) << what;
    EXPECT_NEAR(el.dLength, e.dLength, 1e-9) << what;
    EXPECT_EQ(el.eKind, hkByGeometry) << what;
}

using PtcFile = KtTest;

TEST_F(PtcFile, EachRecordIsOneElementWhateverTheOrderOfItsKeys) {
    struct Case {
        const char* record;
        TExpectHz expected;
    } cases[] = {
        {"C;AO=100;X=1000;Y=2000;G=50;L=80;R=-300", {100, 1000, 2000, kPi / 4, 300, 0, 80}},
        {"C;R=-300;L=80;G=50;Y=2000;X=1000;AO=100", {100, 1000, 2000, kPi / 4, 300, 0, 80}},
        // A transition without a radius starts at an infinite one turning as its A's sign says.
        {"A;AO=0;A=-120;L=50", {0, 0, 0, 0, 0.001, 120, 50}},
        {"A;AO=0;A= 120 ;L=50", {0, 0, 0, 0, -0.001, 120, 50}},
        {"A;AO=0;A=  -120;L=50", {0, 0, 0, 0, 0.001, 120, 50}},
        // ...but only a record of type "A", and only without a radius.
        {"C;A=-120;L=50", {0, 0, 0, 0, 0, 120, 50}},
        {"A;A=-120;R=-600;L=50", {0, 0, 0, 0, 600, 120, 50}},
        // A cubic parabola keeps the file's radius sign, with R before or after LR.
        {"P;R=500;LR=60;L=60", {0, 0, 0, 0, 500, -60, 60}},
        {"P;LR=60;R=500;L=60", {0, 0, 0, 0, 500, -60, 60}},
        {"P;LR=-60;R=-500;L=60", {0, 0, 0, 0, -500, -60, 60}},
        // The last field is read with or without a ";" after it, and a later key wins.
        {"C;X=1;X=2;L=10;", {0, 2, 0, 0, 0, 0, 10}},
        {"C;G=400;L=10;;unknown=5", {0, 0, 0, 2 * 200 * 0.015707963267949, 0, 0, 10}},
        // Blanks in a number are ignored.
        {"C;L=12.5;X= 1 000", {0, 1000, 0, 0, 0, 0, 12.5}},
    };
    for (const auto& c : cases) {
        THzElements hz;
        ASSERT_TRUE(Entry::ReadPtc(hz, Write("a.ptc", std::string(c.record) + "\r\n"))) << c.record;
        ASSERT_EQ(hz.size(), 2u) << c.record;
        EXPECT_EQ(hz[1].nNumber, 1);
        ExpectElement(hz[1], c.expected, c.record);
        EXPECT_FALSE(std::signbit(hz[1].dRadius) && hz[1].dRadius == 0.0) << c.record << ": no negative zero";
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A value of the file's keys that starts with no number is never read as 0:
// in the first record it says the file is of another kind, in a later one it
// refuses the file naming the line and the key.
TEST_F(PtcFile, AValueThatDoesNotReadRefusesTheFile) {
    const struct {
        const char* text;
        const char* box;
    } cases[] = {
        {"C;AO=0;X=abc;L=10\r\nC;AO=10;L=20\r\n", "E_NOVALIDFILE"},
        {"C;AO=0;L=10\r\nC;AO=10;L=x20\r\n", "a.ptc line 2: the L value 'x20' is not a number"},
        // A number reads whole, and a spoilt type word is no other type.
        {"C;AO=0;L=10\r\nC;AO=10;L=12.5m\r\n", "a.ptc line 2: the L value '12.5m' is not a number"},
        {"C;AO=0;L=10\r\nC;AO=10;X=1,000.000;L=5\r\n", "a.ptc line 2: the X value '1,000.000' is not a number"},
        {"C;AO=0;L=10\r\n*******;AO=10;A=-120;L=50\r\n", "a.ptc line 2: the record type '*******' is not a word"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        THzElements hz;
        EXPECT_FALSE(Entry::ImportHzAligment(hz, *std::make_unique<TStaEquations>(), *std::make_unique<std::string>(),
                                             Write("a.ptc", c.text), 1))
            << c.text;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.text;
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
    const struct {
        const char* text;
        const char* box;
    } profiles[] = {
        {"V;S=0;Z=high;P=1.5;SL=180\r\nV;S=180;Z=102.7;P=1.5;SL=120\r\n", "E_NOVALIDFILE"},
        {"V;S=0;Z=100;P=1.5;SL=180\r\nV;S=180;Z=102.7;P=1.5;SL=l\r\n",
         "b.lon line 2: the SL value 'l' is not a number"},
    };
    for (const auto& c : profiles) {
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("b.lon", c.text), 1)) << c.text;
        ASSERT_EQ(boxes->shown.size(), 1u) << c.text;
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
    }
}

TEST_F(PtcFile, LinesWithoutKeyValueFieldsAreSkippedWithALogLineAndElementsNumberedInOrder) {
    const std::string text =
        "\r\nC;AO=0;L=10\r\n   \t\r\nHEADER LINE\r\nC;;junk\r\nC;AO=10;L=20\nC;AO=30;L=5";  // no end after the last
    THzElements hz;
    ASSERT_TRUE(Entry::ReadPtc(hz, Write("a.ptc", text)));
    ASSERT_EQ(hz.size(), 4u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(hz[i].nNumber, i);
    EXPECT_EQ(hz[3].dStartChainage, 30.0);
    EXPECT_EQ(hz[3].dLength, 5.0);
    const std::string log = Log();
    // A blank line is no record.
    EXPECT_NE(log.find("Msg a.ptc: 2 lines passed over (no KEY=VALUE field): 4, 5\r\n"), std::string::npos) << log;
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(PtcFile, NoElementLimit) {
    std::string text;
    const int n = 33000;  // beyond 32,767
    text.reserve(static_cast<std::size_t>(n) * 24);
    for (int i = 0; i < n; ++i) text += "C;AO=" + std::to_string(i * 10) + ";L=10\r\n";
    THzElements hz;
    ASSERT_TRUE(Entry::ReadPtc(hz, Write("big.ptc", text)));
    ASSERT_EQ(UBound(hz), n);
    EXPECT_EQ(hz[n].nNumber, n);
    EXPECT_EQ(hz[n].dStartChainage, (n - 1) * 10.0);
}

// The readers answer false when nothing was stored: quietly for a file
// without records, with the "not a valid file" message otherwise; a known key
// without "=" is a fault reported under the procedure's name.
TEST_F(PtcFile, RefusalsOfThePlanAndProfileReaders) {
    AppModel().TokenFile().ReadFile(Write("t.lng", "E_NOVALIDFILE = Not valid.\r\n"));
    struct Case {
        const char* text;
        const char* box;  // nullptr: no box
    } cases[] = {
        {"", nullptr},
        {"\r\n  \r\n\t\r\n", nullptr},
        {"HEADER\r\nC;;\r\n", "Not valid."},
    };
    for (const auto& c : cases) {
        const std::string path = Write("f.txt", c.text);
        TStaEquations staEq;
        std::string sName;
        THzElements hz;
        TVtElements vt;
        boxes->shown.clear();
        EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, path, 1)) << c.text;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, path, 1)) << c.text;
        EXPECT_EQ(sName, "f");
        const std::size_t nBoxes = c.box ? 2 : 0;
        ASSERT_EQ(boxes->shown.size(), nBoxes) << c.text << ": " << Boxes();
        for (const auto& b : boxes->shown) EXPECT_EQ(b.sText.rfind(c.box, 0), 0u) << b.sText;
    }
    // A missing key's value names the key and the line.
    boxes->shown.clear();
    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, Write("r.ptc", "C;L=1\r\nC;AO=0;R;L=10\r\n"), 1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText,
              "Unhandler Error in ImportHzAligment\r\nThe field R on line 2 has no \"=\" and no value");
    EXPECT_EQ(UBound(hz), 1) << "what was read before the fault stays";
    // A file that is not there.
    boxes->shown.clear();
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, (dir / "none.ptc").string(), 1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_NE(boxes->shown[0].sText.find("File not found"), std::string::npos);
}

// Records stand in their place along the alignment: one written twice adds
// nothing and is passed over (its values written otherwise, keys in another
// order); one starting before the record before, or at its start when that
// one has some length, refuses the file.
TEST_F(PtcFile, ARecordWrittenTwiceIsPassedOverOneGoingBackOrDifferingAtItsStartRefuses) {
    const std::string a = "C;AO=0;X=0;Y=0;G=100;L=50\r\n", b = "C;AO=50;X=50;Y=0;G=100;L=50\r\n",
                      c = "C;AO=100;X=100;Y=0;G=100;L=50\r\n";
    const struct {
        const char* name;
        std::string text;
        int elements;  // 0: refused
        const char* box;
    } cases[] = {
        {"a record written twice", a + b + b + c, 3, ""},
        {"a record written twice otherwise", a + b + "C;X=50.0;AO=50;Y=0;G=100;L=50\r\n" + c, 3, ""},
        {"records swapped", a + c + b, 0, "Line 3: the element starts at 50.000, not beyond the start 100.000"},
        {"a record differing at the start of the one before", a + b + "C;AO=50;X=50;Y=0;G=100;L=40\r\n" + c, 0,
         "Line 3: the element starts at 50.000, not beyond the start 50.000"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        boxes->shown.clear();
        THzElements hz;
        TStaEquations staEq;
        std::string sName;
        EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, Write("o.ptc", k.text), 1), k.elements > 0);
        if (k.elements > 0) EXPECT_EQ(UBound(hz), k.elements);
        if (*k.box)
            EXPECT_NE(Boxes().find(k.box), std::string::npos) << Boxes();
        else
            EXPECT_EQ(Boxes(), "");
    }
}

using LonFile = KtTest;

TEST_F(LonFile, ARecordWrittenTwiceIsPassedOverOneDifferingRefuses) {
    const std::string a = "V;S=0;Z=100;P=1;SL=50\r\n", b = "V;S=50;Z=100.5;P=1;SL=50\r\n";
    TVtElements vt;
    ASSERT_TRUE(Entry::ImportVtAligment(vt, Write("o.lon", a + b + "V;Z=100.50;S=50;P=1;SL=50\r\n"), 1)) << Boxes();
    EXPECT_EQ(UBound(vt), 3);  // two elements and the closing vertex
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("o.lon", a + b + "V;S=50;Z=100.5;P=1;SL=40\r\n"), 1));
    EXPECT_NE(Boxes().find("Line 3: the element starts at 50.000, before the end 100.000"), std::string::npos)
        << Boxes();
}

// Height of the store's circular vertical curve, from its centre: independent
// of the profile routines.
double CircleHeight(double s0, double z0, double g, double r, double d) {
    const double a = std::atan(g);
    const double xc = s0 - r * std::sin(a);
    const double zc = z0 + r * std::cos(a);
    const double x = s0 + d - xc;
    return zc - (r > 0 ? 1 : -1) * std::sqrt(r * r - x * x);
}

TEST_F(LonFile, ElementsAndTheClosingVertex) {
    // Grade line, crest parabola, grade line, sag circle; the keys of the
    // circle in another order.
    const std::string text =
        "V;S=0;Z=100;P=1.5;SL=180\r\n"
        "V;S=180;Z=102.7;P=1.5;SL=120;RP=-4000\r\n"
        "V;S=300;Z=102.7;P=-1.5;SL=200\r\n"
        "V;RC=3000;SL=60;P=-1.5;Z=99.7;S=500\r\n";
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadLon(vt, Write("a.lon", text)));
    ASSERT_EQ(UBound(vt), 5);
    struct E {
        double s, z, g, r, l;
    } const expected[] = {
        {0, 100, 0.015, 0, 180},
        {180, 102.7, 0.015, -4000, 120},
        {300, 102.7, -0.015, 0, 200},
        {500, 99.7, -0.015, 3000, -60},  // a negative length marks the circle
    };
    for (int i = 1; i <= 4; ++i) {
        const E& e = expected[i - 1];
        EXPECT_EQ(vt[i].nNumber, i);
        EXPECT_DOUBLE_EQ(vt[i].dChainage, e.s);
        EXPECT_DOUBLE_EQ(vt[i].dHeight, e.z);
        EXPECT_DOUBLE_EQ(vt[i].dGrade, e.g);
        EXPECT_DOUBLE_EQ(vt[i].dRadius, e.r);
        EXPECT_DOUBLE_EQ(vt[i].dLength, e.l);
        EXPECT_EQ(vt[i].dGrade2, 0.0);
    }
    const TVtElement& end = vt[5];
    EXPECT_EQ(end.nNumber, 5);
    EXPECT_DOUBLE_EQ(end.dChainage, 560.0);
    EXPECT_NEAR(end.dHeight, CircleHeight(500, 99.7, -0.015, 3000, 60), 1e-9);
    EXPECT_EQ(end.dGrade, 0.0);
    EXPECT_EQ(end.dRadius, 0.0);
    EXPECT_EQ(end.dLength, 0.0);

    // Ending on the parabola: height + g L + L^2 / 2R.
    ASSERT_TRUE(Entry::ReadLon(vt, Write("b.lon", "V;S=180;Z=102.7;P=1.5;SL=120;RP=-4000")));
    ASSERT_EQ(UBound(vt), 2);
    EXPECT_DOUBLE_EQ(vt[2].dChainage, 300.0);
    EXPECT_NEAR(vt[2].dHeight, 102.7 + 0.015 * 120 - 120.0 * 120.0 / 8000.0, 1e-9);
}

TEST_F(LonFile, TheEdgeRecordOfTheFormatAndANegativeLength) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadLon(vt, Write("a.lon", "V;S=0;Z=100;P=2;SL=50;RC=1000\r\n")));
    EXPECT_DOUBLE_EQ(vt[1].dChainage, 0.0);
    EXPECT_DOUBLE_EQ(vt[1].dHeight, 100.0);
    EXPECT_DOUBLE_EQ(vt[1].dGrade, 0.02);
    EXPECT_DOUBLE_EQ(vt[1].dRadius, 1000.0);
    EXPECT_DOUBLE_EQ(vt[1].dLength, -50.0);
    EXPECT_DOUBLE_EQ(vt[2].dChainage, 50.0);

    // A negative length in the file would read as a circle in the store: refused.
    AppModel().TokenFile().ReadFile(Write("t.lng", "E_PEXIN_NEGATIVE_LENGTH = Negative length on line\r\n"));
    EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("n.lon", "V;S=0;Z=1;SL=10\r\nV;S=10;Z=1;SL=-5\r\n"), 1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText, "Negative length on line 2");
}

}  // namespace
