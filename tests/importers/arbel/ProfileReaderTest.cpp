#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArbelTestEnv.h"
#include "importers/arbel/Entry.h"

namespace {

using namespace ArbelGeo;
namespace Entry = Arbel::Entry;

struct TExpectVt {
    double dStation;
    double dHeight;
    double dGrade;
    double dRadius;
    double dLength;
};

void ExpectProfile(const TVtElements& vt, const std::vector<TExpectVt>& expected) {
    ASSERT_EQ(vt.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TVtElement& el = vt[i + 1];
        SCOPED_TRACE("element " + std::to_string(i + 1));
        EXPECT_EQ(el.nNumber, static_cast<int32_t>(i + 1));
        EXPECT_NEAR(el.dChainage, expected[i].dStation, 1e-9);
        EXPECT_NEAR(el.dHeight, expected[i].dHeight, 1e-9);
        EXPECT_NEAR(el.dGrade, expected[i].dGrade, 1e-12);
        EXPECT_NEAR(el.dRadius, expected[i].dRadius, 1e-6);
        EXPECT_NEAR(el.dLength, expected[i].dLength, 1e-9);
    }
}

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

// The profile of profile.alz and profile_dos.txt: vertices at 0, 200, 400,
// 600 and 800 with heights 100, 102, 100, 103, 103; a crest of tangent 40 at
// 200, a sag of offset 0.25 at 400, a crest of radius 6000 at 600.
const std::vector<TExpectVt> kListingProfile = {
    {0, 100, 0.01, 0, 160},        {160, 101.6, 0.01, -4000, 80}, {240, 101.6, -0.01, 0, 120},
    {360, 100.4, -0.01, 3200, 80}, {440, 100.6, 0.015, 0, 115},   {555, 102.325, 0.015, -6000, 90},
    {645, 103, 0, 0, 155},         {800, 103, 0, 0, 0},
};

using ProfileRecordFile = ArbelTest;

// The curves are checked against the parabola through each vertex, computed
// here from the vertex heights: a tangent T gives length 2T, an offset F at
// the vertex gives length 8F / |dg|, and the radius is length / |dg|.
TEST_F(ProfileRecordFile, CurvesByTangentOffsetAndRadiusMatchTheParabola) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadAlz(vt, Data("profile.alz"))) << Boxes();
    const double stations[] = {0, 200, 400, 600, 800};
    const double heights[] = {100, 102, 100, 103, 103};
    struct Curve {
        int vertex;  // 0-based
        double length;
    } curves[] = {{1, 2 * 40.0}, {2, 8 * 0.25 / 0.025}, {3, 6000 * 0.015}};
    for (const Curve& c : curves) {
        const double gIn = (heights[c.vertex] - heights[c.vertex - 1]) / (stations[c.vertex] - stations[c.vertex - 1]);
        const double gOut = (heights[c.vertex + 1] - heights[c.vertex]) / (stations[c.vertex + 1] - stations[c.vertex]);
        const double start = stations[c.vertex] - c.length / 2;
        const TVtElement* el = nullptr;
        for (std::size_t i = 1; i < vt.size(); ++i)
            if (std::fabs(vt[i].dChainage - start) < 1e-9) el = &vt[i];
        ASSERT_NE(el, nullptr) << "a curve starts at " << start;
        EXPECT_NEAR(el->dLength, c.length, 1e-9);
        EXPECT_NEAR(el->dRadius, c.length / (gOut - gIn), 1e-6);
        EXPECT_NEAR(el->dHeight, heights[c.vertex] - gIn * c.length / 2, 1e-9);
        // At the vertex the parabola lies dg L / 8 off the vertex.
        const double d = c.length / 2;
        EXPECT_NEAR(el->dHeight + el->dGrade * d + d * d / (2 * el->dRadius),
                    heights[c.vertex] + (gOut - gIn) * c.length / 8, 1e-9);
    }
    ExpectProfileChained(vt, 1e-9);
    EXPECT_NEAR(vt.back().dChainage + vt.back().dLength, 800.0, 1e-9);
}

TEST_F(ProfileRecordFile, HeightsFromCodesAndHeaders) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<double> heights;  // at the elements' starts
    } cases[] = {
        {"C and P rows", "*ALZ\r\n0,100C,0R\r\n100,1P,0R\r\n200,-1P,0R\r\n", {100, 101, 100}},
        {"*ALZ1 drops its second line",
         "*ALZ1\r\n0,50C,0R\r\n0,100C,0R\r\n100,1P,0R\r\n200,-1P,0R\r\n",
         {100, 101, 100}},
        {"first row by grade starts at 0", "*ALZ\r\n0,5P,0R\r\n100,1P,0R\r\n", {0, 1}},
        {"blanks after the header", "*ALZ  \r\n0,100C,0R\r\n100,1P,0R\r\n", {100, 101}},
        {"empty lines and page counts passed over, LF ends",
         "*ALZ\n\n0,100C,0R\n2\n,,\n\f\n100,1P,0R\n2 / 2\n\f200,-1P,0R\n   3\n",
         {100, 101, 100}},
        {"blanks around the coded fields", "*ALZ\r\n0, 100C ,0R\r\n100, 1P , 0R\r\n", {100, 101}},
        {"a row written twice is passed over",
         "*ALZ\r\n0,100C,0R\r\n100,1P,0R\r\n100,1P,0R\r\n200,-1P,0R\r\n",
         {100, 101, 100}},
    };
    for (const auto& c : cases) {
        TVtElements vt;
        ASSERT_TRUE(Entry::ReadAlz(vt, Write("p.alz", c.text))) << c.name << Boxes();
        std::vector<double> got;
        for (std::size_t i = 1; i < vt.size(); ++i) got.push_back(vt[i].dHeight);
        EXPECT_EQ(got, c.heights) << c.name;
    }
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadAlz(vt, Write("p.alz", "*ALZ\r\n0,100C,0R\r\n100,1P,0R\r\n200,-1P,0R\r\n")));
    EXPECT_DOUBLE_EQ(vt[1].dGrade, 0.01);
    EXPECT_DOUBLE_EQ(vt[2].dGrade, -0.01);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(ProfileRecordFile, UnreadableRowsAndFaultsAnswerFalse) {
    AppModel().TokenFile().ReadFile(Write("t.lng", "E_ARBEL_ROW = This row cannot be read:\r\n"));
    struct Case {
        const char* name;
        const char* text;
        const char* box;  // start of the one box shown; nullptr: none
    } cases[] = {
        {"no header", "0,100C,0R\r\n100,1P,0R\r\n", nullptr},
        {"header only", "*ALZ\r\n", nullptr},
        {"*ALZ1 without rows", "*ALZ1\r\nx\r\n", nullptr},
        // A code the format does not know is never taken as a height or radius of 0.
        {"lower-case code", "*ALZ\r\n0,100C,0R\r\n100,1p,0R\r\n", "This row cannot be read:\r\n100,1p,0R"},
        {"unknown curve code", "*ALZ\r\n0,100C,0R\r\n100,101C,50X\r\n200,100C,0R\r\n",
         "This row cannot be read:\r\n100,101C,50X"},
        {"radius without a grade change", "*ALZ\r\n0,100C,0R\r\n100,1P,500R\r\n200,1P,0R\r\n",
         "Unknown vertical element"},
        {"a single row", "*ALZ\r\n0,100C,0R\r\n", "Unhandler Error in ReadAlz\r\nA profile needs two vertices"},
        // Curves of 100 and 111 m around vertices 100 m apart overlap by far
        // more than millimetres of rounding make of their tangents.
        {"curves that overlap",
         "*ALZ\r\n0.000,100.000C,0R\r\n1000.000,120.000C,5000R\r\n1100.000,120.000C,5000R\r\n"
         "2000.000,100.000C,0R\r\n",
         "Line 4: the vertical curves overlap near station 1044.444"},
        {"blank coded field", "*ALZ\r\n0,100C,0R\r\n100, ,50T\r\n", "Unhandler Error in ReadAlz"},
        // An empty field keeps its place: the vertex and its curve are never lost.
        {"an empty height", "*ALZ\r\n0,100C,0R\r\n150,,30T\r\n370,-0.5P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the height or grade '' is not a number"},
        {"an empty station", "*ALZ\r\n0,100C,0R\r\n,1.5P,30T\r\n370,-0.5P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the station '' is not a number"},
        {"an empty curve value", "*ALZ\r\n0,100C,0R\r\n150,1.5P,\r\n370,-0.5P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the curve value '' is not a number"},
        {"a short row", "*ALZ\r\n0,100C,0R\r\n1,2\r\n100,1P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nLine 3 is not a valid vertex row: it holds 2 values, three needed"},
        // A value reads whole before its code.
        {"a value in part", "*ALZ\r\n0,100C,0R\r\n150,1.5.0P,30T\r\n370,-0.5P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the height or grade '1.5.0P' is not a number"},
        {"a code without its value", "*ALZ\r\n0,100C,0R\r\n150,1.5P,T\r\n370,-0.5P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the curve value 'T' is not a number"},
        // A value printed as asterisks, dashes or "nan" is never read as 0.
        {"a station of asterisks", "*ALZ\r\n0,100C,0R\r\n*****,1P,0R\r\n200,-1P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the station '*****' is not a number"},
        {"a height of dashes", "*ALZ\r\n0,100C,0R\r\n100,-------C,0R\r\n200,-1P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the height or grade '-------C' is not a number"},
        {"a radius of nan", "*ALZ\r\n0,100C,0R\r\n100,1P,nanR\r\n200,-1P,0R\r\n",
         "Unhandler Error in ReadAlz\r\nType mismatch: p.alz line 3: the curve value 'nanR' is not a number"},
        // Rows stand in their place: a vertex behind the one before, or at its
        // station with other values, refuses the file naming both.
        {"a vertex behind the one before", "*ALZ\r\n0,100C,0R\r\n200,102C,0R\r\n100,101C,0R\r\n",
         "p.alz line 4: the vertex at station 100.000 lies behind the station 200.000 of the vertex before it (line "
         "3): the file cannot be read."},
        {"two vertices at one station", "*ALZ\r\n0,100C,0R\r\n100,1P,0R\r\n100,1P,30T\r\n200,-1P,0R\r\n",
         "p.alz line 4: the vertex at station 100.000 stands at the station 100.000 of the vertex before it (line 3) "
         "with other values: the file cannot be read."},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ReadAlz(vt, Write("p.alz", c.text))) << c.name;
        if (!c.box) {
            EXPECT_TRUE(boxes->shown.empty()) << c.name << ": " << Boxes();
        } else {
            ASSERT_EQ(boxes->shown.size(), 1u) << c.name << ": " << Boxes();
            EXPECT_EQ(boxes->shown[0].sText.rfind(c.box, 0), 0u) << c.name << ": " << boxes->shown[0].sText;
        }
    }
}

using ProfileDosListing = ArbelTest;

// profile_dos.txt: two pages; the second record's third line stands on the
// second page after its header; FF ESC ends the listing.
TEST_F(ProfileDosListing, ReadsBothPagesAndEveryElementMeetsTheNext) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadAlzListing(vt, Data("profile_dos.txt"))) << Boxes();
    ExpectProfile(vt, kListingProfile);
    ExpectProfileChained(vt, 1e-9);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(ProfileDosListing, EndsOfTheListing) {
    const std::string base = ReadBytes(Data("profile_dos.txt"));
    const std::string end = "\f\x1b@\r\n";
    ASSERT_EQ(base.substr(base.size() - end.size()), end);
    const std::string body = base.substr(0, base.size() - end.size());
    const std::string rule = "  ==========================================================\r\n";
    const std::size_t page2Rule = base.find(rule, base.find('\f')) + rule.size();
    const std::size_t record3 = base.find("  3  440.000");
    const std::string record3Line1 = "  3  440.000  100.600  1.500\r\n";

    struct Case {
        const char* name;
        std::string text;
        std::vector<TExpectVt> expected;
    } cases[] = {
        {"end of file without FF ESC", body, kListingProfile},
        {"FF ESC followed by blank lines and captions", body + "\f\x1b@\r\n\r\n  Total\r\n\f\r\n", kListingProfile},
        // A record cut short by the end of the file yields nothing beyond what its lines hold.
        {"file ends in mid-record",
         base.substr(0, record3) + record3Line1,
         {{0, 100, 0.01, 0, 160},
          {160, 101.6, 0.01, -4000, 80},
          {240, 101.6, -0.01, 0, 120},
          {360, 100.4, -0.01, 3200, 80},
          {440, 100.6, 0, 0, 0}}},
        // A page break whose page ends the file: the listing ends there.
        {"file ends after the next page's rule",
         base.substr(0, page2Rule),
         {{0, 100, 0.01, 0, 160}, {160, 101.6, 0.01, -4000, 80}, {240, 101.6, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVtElements vt;
        EXPECT_TRUE(Entry::ReadAlzListing(vt, Write("dos.txt", c.text)));
        ExpectProfile(vt, c.expected);
        for (std::size_t i = 1; i < vt.size(); ++i) EXPECT_GE(vt[i].dLength, 0.0) << "element " << i;
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    // A record line after FF ESC, or above the column captions, would be
    // lost: the listing is refused.
    const std::string sAbove = "  1  0.000  100.000  1.000\r\n" + base;
    const std::string sAmong = base.substr(0, base.find(rule) + rule.size()) + "  1  0.000  100.000  1.000\r\n" +
                               base.substr(base.find(rule) + rule.size());
    const struct {
        std::string text;
        const char* box;
    } refused[] = {
        {body + "\f\x1b\r\n  5  900.000  1.000  0.000\r\n  x\r\n  TE  5  950.000  1  2  KV  9\r\n",
         "dos.txt line 23: a record line stands after the listing's end (form feed and ESC), where no record is "
         "read: the listing cannot be read."},
        {sAbove,
         "dos.txt line 1: a record line stands above the listing's column captions, where no record is read: the "
         "listing cannot be read."},
        {sAmong,
         "dos.txt line 4: a record line stands above the listing's column captions, where no record is read: the "
         "listing cannot be read."},
    };
    for (const auto& c : refused) {
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ReadAlzListing(vt, Write("dos.txt", c.text)));
        EXPECT_EQ(Boxes(), std::string(c.box) + "|");
    }
}

// A line without a field (blank, or the commas a spreadsheet writes for an
// empty row when the listing is saved again), a page count standing alone
// or a form feed is passed over wherever it stands: before the first record,
// inside one, between records, around a page break and before the end.
TEST_F(ProfileDosListing, LinesWithoutAFieldArePassedOver) {
    const std::string base = ReadBytes(Data("profile_dos.txt"));
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < base.size();) {
        const std::size_t end = base.find("\r\n", at);
        lines.push_back(base.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 22u);
    ASSERT_EQ(lines[5].rfind("  1  0.000", 0), 0u);
    for (const char* empty : {",,,,", " , ,\t, ", "", "   ", "\t", "   2", "2 / 2", "\f", "\f  - 2 -"}) {
        for (const std::size_t before : {5, 6, 7, 8, 10, 13, 14, 15, 17, 21}) {
            SCOPED_TRACE(std::string("'") + empty + "' before line " + std::to_string(before + 1));
            std::string text;
            for (std::size_t i = 0; i < lines.size(); ++i)
                text += (i == before ? std::string(empty) + "\r\n" : "") + lines[i] + "\r\n";
            TVtElements vt;
            EXPECT_TRUE(Entry::ImportVtAligment(vt, Write("dos.txt", text), 1));
            ExpectProfile(vt, kListingProfile);
        }
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

// A record's second line is not read: after its vertex label it may hold
// anything.
TEST_F(ProfileDosListing, TheVertexLineIsNotRead) {
    std::string text = ReadBytes(Data("profile_dos.txt"));
    for (const char* from : {"     V1  200.000  102.000", "     V2  400.000  100.000", "     V3  600.000  103.000"}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(from).size(), std::string(from).substr(0, 7) + "  vertex, see plan");
    }
    TVtElements vt;
    EXPECT_TRUE(Entry::ImportVtAligment(vt, Write("dos.txt", text), 1)) << Boxes();
    ExpectProfile(vt, kListingProfile);
}

// A record line short of a field it is read for lost a value: the value of
// the record before would stand in for it.
TEST_F(ProfileDosListing, ARecordLineShortOfAValueRefusesTheListing) {
    const std::string base = ReadBytes(Data("profile_dos.txt"));
    const struct {
        const char* from;
        const char* to;
        const char* report;
    } cases[] = {
        {"  3  440.000  100.600  1.500", "  3  440.000  1.500", "Line 16 is not a valid grade line row: it holds 3"},
        {"  TE  3  555.000  102.325  1.500  KV  -6000.000", "  TE  3  555.000  102.325  1.500  -6000.000",
         "Line 18 is not a valid vertical curve row: it holds 6 values, seven needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        std::string text = base;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.from).size(), c.to);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("dos.txt", text), 1));
        EXPECT_NE(Boxes().find(c.report), std::string::npos) << Boxes();
    }
}

// Where blanks part the fields, a number with its thousands grouped is one
// field: cut at its comma it would read as two.
TEST_F(ProfileDosListing, ANumberWithItsThousandsGroupedRefusesTheListing) {
    const std::string base = ReadBytes(Data("profile_dos.txt"));
    const struct {
        const char* from;
        const char* to;
        const char* report;
    } cases[] = {
        {"KV  -4000.000", "KV  -4,000.000", "dos.txt line 8: the curve radius '-4,000.000' is not a number"},
        {"  3  440.000  100.600", "  3  440.000  1,100.600",
         "dos.txt line 16: the grade line start height '1,100.600'"},
        {"  TE  3  555.000", "  TE  3  1,555.000", "dos.txt line 18: the curve start station '1,555.000'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = base;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.from).size(), c.to);
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ImportVtAligment(vt, Write("dos.txt", text), 1));
        EXPECT_NE(Boxes().find(c.report), std::string::npos) << Boxes();
    }
}

// The last record prints the height the profile ends at: the closing vertex
// takes it, not the printed grade carried over the grade line (0.033 % for
// 1/30 % over 1000 m: 3.3 mm short); a height beyond the grade's rounding
// refuses the listing.
TEST_F(ProfileDosListing, TheProfileEndsAtThePrintedEndHeight) {
    const std::string base = ReadBytes(Data("profile_dos.txt"));
    const std::string last =
        "  4  645.000  103.000  0.000\r\n     FIN  800.000  103.000\r\n"
        "  FIN  4  800.000  103.000  0.000  KV  0.000\r\n";
    ASSERT_NE(base.find(last), std::string::npos);
    const auto listing = [&](const char* sEnd) {
        std::string text = base;
        text.replace(text.find(last), last.size(),
                     std::string("  4  645.000  103.000  0.033\r\n     FIN  1645.000  ") + sEnd +
                         "\r\n  FIN  4  1645.000  " + sEnd + "  0.033  KV  0.000\r\n");
        return text;
    };
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadAlzListing(vt, Write("dos.txt", listing("103.333")))) << Boxes();
    EXPECT_DOUBLE_EQ(vt.back().dChainage, 1645.0);
    EXPECT_DOUBLE_EQ(vt.back().dHeight, 103.333);
    const TVtElement& line = vt[vt.size() - 2];
    EXPECT_NEAR(line.dHeight + line.dGrade * line.dLength, 103.333, 1e-9);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    EXPECT_FALSE(Entry::ReadAlzListing(vt, Write("dos.txt", listing("103.345"))));
    EXPECT_NE(Boxes().find("Line 21: the end height 103.345 lies 0.015 from the height 103.330"), std::string::npos)
        << Boxes();
}

TEST_F(ProfileDosListing, ListingWithoutRuleAnswersFalseQuietly) {
    TVtElements vt;
    EXPECT_FALSE(Entry::ReadAlzListing(vt, Write("dos.txt", "  ARBEL\r\n  1  0.000  100.000  1.000\r\n")));
    EXPECT_EQ(vt.size(), 1u);
    EXPECT_TRUE(boxes->shown.empty());
}

using ProfileRtfListing = ArbelTest;

// profile_listing.rtf, written from a known profile: start 0 at height 100
// and +2 %; a crest of radius 5000 written "-5" (thousands), 200..400; a sag
// of radius 5000 written "5000", 625..775; a grade break without a curve at
// 900 (+1 % to -0.5 %); end at 1000, height 99.5.
TEST_F(ProfileRtfListing, RadiusInThousandsOrWholeAndGradeBreakWithoutCurve) {
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadAlzRtf(vt, Data("profile_listing.rtf"))) << Boxes();
    ExpectProfile(vt, {
                          {0, 100, 0.02, 0, 200},
                          {200, 104, 0.02, -5000, 200},
                          {400, 104, -0.02, 0, 225},
                          {625, 99.5, -0.02, 5000, 150},
                          {775, 98.75, 0.01, 0, 125},
                          {900, 100, -0.005, 0, 100},
                          {1000, 99.5, -0.005, 0, 0},
                      });
    ExpectProfileChained(vt, 1e-9);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(ProfileRtfListing, IncompleteLastRecordAndCurveOnTheFirstRecord) {
    // The last record without its third line is not used.
    std::string rtf = ReadBytes(Data("profile_listing.rtf"));
    const std::size_t lastRow = rtf.rfind("\\trowd");
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadAlzRtf(vt, Write("cut.rtf", rtf.substr(0, lastRow) + "}")));
    ASSERT_EQ(vt.size(), 7u);
    EXPECT_DOUBLE_EQ(vt.back().dChainage, 900.0);

    // A profile that starts with a curve keeps it: start 0, curve 0..100 of
    // radius 2500 from -2 % to +2 %.
    const std::string first =
        "{\\rtf1 Rasante\\par Cabecera\\par "
        "1\\tab 0+000\\tab 0+000\\tab 50,000\\tab -2,000\\tab \\tab 2,5\\par "
        "\\tab \\tab 0+100\\tab 50,000\\tab 2,000\\par x\\par "
        "2\\tab \\tab 0+300\\tab 54,000\\tab 2,000\\tab \\tab 0\\par "
        "\\tab \\tab 0+300\\tab 54,000\\tab 2,000\\par x\\par }";
    ASSERT_TRUE(Entry::ReadAlzRtf(vt, Write("first.rtf", first))) << Boxes();
    ExpectProfile(vt, {{0, 50, -0.02, 2500, 100}, {100, 50, 0.02, 0, 200}, {300, 54, 0.02, 0, 0}});
    ExpectProfileChained(vt, 1e-9);
}

// A record's first row written twice leaves the record without its curve's
// end: a curve that does not end beyond its start, or a point behind the end
// of the curve before it, refuses the listing.
TEST_F(ProfileRtfListing, ARecordOutOfPlaceRefusesTheListing) {
    const std::string base = ReadBytes(Data("profile_listing.rtf"));
    const std::string row2 = "\\pard\\intbl 2\\cell";
    const std::size_t at = base.find(row2);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = base.find("\n", at) + 1;
    const struct {
        std::string text;
        const char* box;
    } cases[] = {
        {base.substr(0, end) + base.substr(at, end - at) + base.substr(end),
         "Row 7: the curve at station 200.000 ends at station 200.000, not beyond its start: the listing cannot be "
         "read."},
        {Replace(base, "0+625,000\\cell", "0+350,000\\cell"),
         "profile.rtf line 9: the record at station 350.000 lies behind the station 400.000 of the record before "
         "it: the file cannot be read."},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ReadAlzRtf(vt, Write("profile.rtf", c.text)));
        EXPECT_EQ(Boxes(), std::string(c.box) + "|");
    }
}

// A curve value whose thousands are beyond range is an overflow the reader
// reports, never an infinite radius it stores.
// A cell the record is read for that is empty refuses the listing with its
// field, never reads as 0.
TEST_F(ProfileRtfListing, AnEmptyNeededCellRefusesTheListing) {
    const std::string base = ReadBytes(Data("profile_listing.rtf"));
    const struct {
        const char* cell;  // its first place in the listing
        const char* field;
    } cases[] = {
        {"100,000", "height"},          {"-5", "parameter"},   {"-2,000", "grade after"},
        {"98,750", "curve end height"}, {"5000", "parameter"}, {"0+625,000", "station"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string sCell = "\\pard\\intbl " + std::string(c.cell) + "\\cell";
        std::string text = base;
        const std::size_t at = text.find(sCell);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, sCell.size(), "\\pard\\intbl \\cell");
        boxes->shown.clear();
        TVtElements vt;
        EXPECT_FALSE(Entry::ReadAlzRtf(vt, Write("profile.rtf", text)));
        EXPECT_NE(Boxes().find("the " + std::string(c.field) + " '' is not a number"), std::string::npos) << Boxes();
    }
}

TEST_F(ProfileRtfListing, ARadiusInThousandsBeyondRangeIsAnOverflow) {
    const auto listing = [](const char* sCurve) {
        return std::string(
                   "{\\rtf1 Rasante\\par Cabecera\\par "
                   "1\\tab 0+000\\tab 0+000\\tab 50,000\\tab -2,000\\tab \\tab ") +
               sCurve +
               "\\par "
               "\\tab \\tab 0+100\\tab 50,000\\tab 2,000\\par x\\par "
               "2\\tab \\tab 0+300\\tab 54,000\\tab 2,000\\tab \\tab 0\\par "
               "\\tab \\tab 0+300\\tab 54,000\\tab 2,000\\par x\\par }";
    };
    // Listings print digits only: 10^305 and 10^306 written out.
    const std::string s305 = "1" + std::string(305, '0');
    const std::string s306 = "1" + std::string(306, '0');
    TVtElements vt;
    ASSERT_TRUE(Entry::ReadAlzRtf(vt, Write("kv.rtf", listing(s305.c_str())))) << Boxes();
    EXPECT_EQ(vt[1].dRadius, 1e308);
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
    EXPECT_FALSE(Entry::ReadAlzRtf(vt, Write("kv.rtf", listing(s306.c_str()))));
    ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ReadAlzRtf\r\nOverflow", 0), 0u) << Boxes();
    for (const TVtElement& el : vt) EXPECT_TRUE(std::isfinite(el.dRadius));
}

using ProfileImport = ArbelTest;

TEST_F(ProfileImport, ChoosesTheReaderByExtensionAndFirstLine) {
    const std::string alz = ReadBytes(Data("profile.alz"));
    const std::string dos = ReadBytes(Data("profile_dos.txt"));
    const std::string rtf = ReadBytes(Data("profile_listing.rtf"));
    struct Case {
        const char* file;
        std::string content;
        bool ok;
        std::size_t size;
    } cases[] = {
        {"r.alz", alz, true, 9},
        {"r.txt", dos, true, 9},
        {"r.RTF", rtf, true, 8},
        {"r.alz1", Replace(alz, "*ALZ\r\n", "*ALZ1\r\nskipped\r\n"), true, 9},
        // "*ALZ" only as the very first characters picks the record reader.
        {"blank.alz", " " + alz, false, 1},
        {"lower.alz", Replace(alz, "*ALZ", "*alz"), false, 1},
        {"late.alz", "\r\n" + alz, false, 1},
        {"empty.alz", "", false, 0},  // left as passed, no message
    };
    for (const auto& c : cases) {
        TVtElements vt;
        EXPECT_EQ(Entry::ImportVtAligment(vt, Write(c.file, c.content), 2), c.ok) << c.file;
        EXPECT_EQ(vt.size(), c.size) << c.file;
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    TVtElements vt(3);
    EXPECT_FALSE(Entry::ImportVtAligment(vt, (dir / "missing.alz").string(), 2));
    EXPECT_EQ(vt.size(), 3u) << "the list is left as it was";
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ImportVtAligment\r\n", 0), 0u);
}

}  // namespace
