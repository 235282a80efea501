#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ArbelTestEnv.h"
#include "framework/alignment/GM.h"
#include "importers/arbel/Entry.h"

namespace {

using namespace ArbelGeo;
namespace Entry = Arbel::Entry;

using Chained::TExpectHz;

void ExpectElements(const THzElements& hz, const std::vector<TExpectHz>& expected) {
    Chained::ExpectHzElements(hz, expected);
}

// plan.plt: straight 150, clothoid A 100 into R 500 (right turn), arc 100,
// clothoid out of it, straight 80. Start (1000, 2000), azimuth 100 gon.
const std::vector<TExpectHz> kPlanElements = {
    {0.0, 0.0, 0.0, 150.0},     {150.0, 0.001, 100.0, 20.0},  // starts at infinite radius, turning right
    {170.0, 500.0, 0.0, 100.0}, {270.0, 500.0, 100.0, 20.0},  // starts at the arc's radius
    {290.0, 0.0, 0.0, 80.0},
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

using PlanRecordFile = ArbelTest;

TEST_F(PlanRecordFile, ReadsTheDesignAndEveryElementMeetsTheNext) {
    THzElements hz;
    ASSERT_TRUE(Entry::ReadPlt(hz, Data("plan.plt")));
    ExpectElements(hz, kPlanElements);
    EXPECT_DOUBLE_EQ(hz[1].dStartX, 1000.0);
    EXPECT_DOUBLE_EQ(hz[1].dStartY, 2000.0);
    EXPECT_DOUBLE_EQ(hz[1].dStartAzimuth, 100.0 * GM::kGonToRad);
    ExpectChained(hz, 2e-5);
    EXPECT_TRUE(boxes->shown.empty());
}

// The same rows in the other shapes a record file comes in.
TEST_F(PlanRecordFile, LineEndsBlankLinesAndSecondHeaderGiveTheSameElements) {
    const std::string base = ReadBytes(Data("plan.plt"));
    const std::string firstRow = "0.000,1000.000000,2000.000000,100.00000000,0,0";
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"LF only", Replace(base, "\r\n", "\n")},
        {"CR only", Replace(base, "\r\n", "\r")},
        {"no line end after the last row", base.substr(0, base.size() - 2)},
        {"blank lines after the last row", base + "\r\n   \r\n\r\n"},
        {"blank lines between rows", Replace(base, "150.000,", "  \r\n\r\n150.000,")},
        // A spreadsheet saves an empty row as its commas: a line without a field.
        {"empty spreadsheet rows between rows", Replace(base, "150.000,", ",,,,,\r\n , ,\t, \r\n150.000,")},
        {"empty spreadsheet rows after the last row", base + ",,,,,\r\n,,,,,\r\n"},
        {"empty lines before the header", "\r\n\r\n" + base},
        {"blanks after the header", Replace(base, "*PLT\r\n", "*PLT \t \r\n")},
        {"*PLT1: the second header line is dropped even when it is a row",
         Replace(base, "*PLT\r\n", "*PLT1\r\n" + firstRow + "\r\n")},
        {"fields after the sixth ignored", Replace(base, ",500,0\r\n", ",500,0,7,x\r\n")},
        // Page counts standing alone, before, between and after the rows.
        {"page counts and form feeds between rows",
         Replace(Replace(base, "150.000,", "2\r\n150.000,"), "290.000,", "2 / 2\r\n\f\r\n\f290.000,")},
        {"a page count after the header", Replace(base, "*PLT\r\n", "*PLT\r\n1\r\n")},
        {"a page count after the last row", base + "   2\r\n"},
        {"a page count and a form feed after the last row", base + "2 / 2\r\n\f"},
    };
    for (const auto& c : cases) {
        THzElements hz;
        EXPECT_TRUE(Entry::ReadPlt(hz, Write("plan.plt", c.text))) << c.name;
        ExpectElements(hz, kPlanElements);
        ExpectChained(hz, 2e-5);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(PlanRecordFile, StationAndRadiusRulesDropElements) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<TExpectHz> expected;
    } cases[] = {
        // A row written twice adds nothing.
        {"a row written twice",
         "*PLT\r\n0,0,0,100,0,0\r\n100,100,0,100,0,0\r\n100,100,0,100,0,0\r\n200,200,0,100,0,0\r\n",
         {{0, 0, 0, 100}, {100, 0, 0, 100}}},
        // A radius of exactly 0.001 on a row empties the element ending there...
        {"radius 0.001", "*PLT\r\n0,0,0,100,0,0\r\n100,100,0,100,0.001,0\r\n200,200,0,100,0,0\r\n", {{100, 0, 0, 100}}},
        // ...but not on the file's last line.
        {"radius 0.001 on the last line", "*PLT\r\n0,0,0,100,0,0\r\n100,100,0,100,0.001,0\r\n", {{0, 0.001, 0, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THzElements hz;
        EXPECT_TRUE(Entry::ReadPlt(hz, Write("p.plt", c.text)));
        ExpectElements(hz, c.expected);
    }
}

// A row whose station goes back, or stands at the station before with other
// values, would drop the element before it: the file is refused naming both.
TEST_F(PlanRecordFile, ARowWhoseStationGoesBackRefusesTheFile) {
    const std::string base = ReadBytes(Data("plan.plt"));
    const struct {
        const char* name;
        std::string text;
        const char* box;
    } cases[] = {
        {"rows at 370 then 290", base + "290.000,1288.572353,1983.291037,115.27887454,0,100\r\n",
         "p.plt line 8: the row at station 290.000 lies behind the station 370.000 of the row before it (line 7): the "
         "file cannot be read."},
        {"two rows at one station", Replace(base, "150.000,1150.000000", "0.000,1150.000000"),
         "p.plt line 3: the row at station 0.000 stands at the station 0.000 of the row before it (line 2) with "
         "other values: the file cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        THzElements hz;
        EXPECT_FALSE(Entry::ReadPlt(hz, Write("p.plt", c.text)));
        EXPECT_EQ(Boxes(), std::string(c.box) + "|");
    }
}

// An empty field keeps its place: a needed one refuses the file with its
// line and field, never lets the fields after it move forward; a field
// reads whole.
TEST_F(PlanRecordFile, AnEmptyOrPartNumberFieldRefusesTheFile) {
    const char* kFields[] = {"station", "X", "Y", "azimuth", "radius", "parameter"};
    const std::string good[] = {"150.000", "1150.000000", "2000.000000", "100.00000000", "0", "0"};
    const std::string base = ReadBytes(Data("plan.plt"));
    const std::string row = "150.000,1150.000000,2000.000000,100.00000000,0,0";
    for (std::size_t k = 0; k < 6; ++k) {
        for (const std::string spoilt : {"", " ", "1.150.000", "1150.0x"}) {
            SCOPED_TRACE(std::string(kFields[k]) + " '" + spoilt + "'");
            std::string fields[6];
            std::copy(std::begin(good), std::end(good), fields);
            fields[k] = spoilt;
            std::string line = fields[0];
            for (std::size_t j = 1; j < 6; ++j) line += "," + fields[j];
            boxes->shown.clear();
            THzElements hz;
            EXPECT_FALSE(Entry::ReadPlt(hz, Write("p.plt", Replace(base, row, line))));
            EXPECT_EQ(hz.size(), 1u);
            EXPECT_NE(Boxes().find("p.plt line 3: the " + std::string(kFields[k]) + " '"), std::string::npos)
                << Boxes();
        }
    }
}

TEST_F(PlanRecordFile, FilesWithoutElementsAnswerFalse) {
    struct Case {
        const char* name;
        const char* text;
        const char* box;  // nullptr: quietly
    } cases[] = {
        {"no header", "0,0,0,100,0,0\r\n100,100,0,100,0,0\r\n", nullptr},
        {"header with a blank before it", " *PLT\r\n0,0,0,100,0,0\r\n100,100,0,100,0,0\r\n", nullptr},
        {"header in lower case", "*plt\r\n0,0,0,100,0,0\r\n100,100,0,100,0,0\r\n", nullptr},
        {"blank lines only", "\r\n\r\n", nullptr},
        {"a single row", "*PLT\r\n0,0,0,100,0,0\r\n", nullptr},
        {"a single row and blank lines", "*PLT\r\n0,0,0,100,0,0\r\n\r\n  \r\n", nullptr},
        {"empty file", "", nullptr},  // an empty file answers False without a box
        {"ends within the header", "*PLT1\r\n", "Unhandler Error in ReadPlt\r\nInput past end of file"},
        {"fewer than six fields", "*PLT\r\n0,0,0,100,0,0\r\n100,100,0,100,0\r\n200,200,0,100,0,0\r\n",
         "Unhandler Error in ReadPlt\r\nA row needs six fields"},
        // An empty field is a field: the ones after it never move forward.
        {"an empty field", "*PLT\r\n0,,1000,2000,100,0,0\r\n100,1100,2000,100,0,0\r\n",
         "Unhandler Error in ReadPlt\r\nType mismatch: p.plt line 2: the X '' is not a number"},
        // A row whose station is lost is a row all the same.
        {"an empty station", "*PLT\r\n0,0,0,100,0,0\r\n,100,0,100,0,0\r\n200,200,0,100,0,0\r\n",
         "Unhandler Error in ReadPlt\r\nType mismatch: p.plt line 3: the station '' is not a number"},
        // A value printed as asterisks or "inf" is never read as 0.
        {"an X of asterisks", "*PLT\r\n0,0,0,100,0,0\r\n100,*****,0,100,0,0\r\n200,200,0,100,0,0\r\n",
         "Unhandler Error in ReadPlt\r\nType mismatch: p.plt line 3: the X '*****' is not a number"},
        {"a closing radius of inf", "*PLT\r\n0,0,0,100,0,0\r\n100,100,0,100,0,0\r\n200,200,0,100,inf,0\r\n",
         "Unhandler Error in ReadPlt\r\nType mismatch: p.plt line 4: the radius 'inf' is not a number"},
    };
    for (const auto& c : cases) {
        boxes->shown.clear();
        THzElements hz;
        EXPECT_FALSE(Entry::ReadPlt(hz, Write("p.plt", c.text))) << c.name;
        EXPECT_EQ(hz.size(), 1u) << c.name << ": the list is left empty";
        if (!c.box) {
            EXPECT_TRUE(boxes->shown.empty()) << c.name << ": " << Boxes();
        } else {
            ASSERT_EQ(boxes->shown.size(), 1u) << c.name;
            EXPECT_EQ(boxes->shown[0].sText.rfind(c.box, 0), 0u) << c.name << ": " << boxes->shown[0].sText;
            EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Critical);
        }
    }
}

using PlanRtfListing = ArbelTest;

// plan_listing.rtf: a table written as Arbel prints it (Spanish numbers,
// "Estación" header, rows of 6 to 9 cells, no line end after the last row),
// ending in a transition out of the arc.
TEST_F(PlanRtfListing, ReadsTheTableAndEveryElementMeetsTheNext) {
    THzElements hz;
    ASSERT_TRUE(Entry::ReadPlaRtf(hz, Data("plan_listing.rtf"))) << Boxes();
    ExpectElements(hz, {
                           {15.44, 0.0, 0.0, 1234.56},    // "1.234,56" on the row where it ends
                           {1250.0, 0.001, 100.0, 20.0},  // row of ten fields: radius and parameter
                           {1270.0, 500.0, 0.0, 100.0},   // row of nine fields: radius only
                           {1370.0, 500.0, 100.0, 20.0},
                           // The listing ends in a transition: two short pieces follow its last station.
                           {1390.0, 0.0, 0.0, 0.01},
                           {1390.01, 0.0, 0.0, 0.01},
                       });
    EXPECT_DOUBLE_EQ(hz[2].dStartX, 5872.9657);
    EXPECT_DOUBLE_EQ(hz[2].dStartY, 3872.9657);
    EXPECT_DOUBLE_EQ(hz[1].dStartAzimuth, 50.0 * GM::kGonToRad);
    ExpectChained(hz, 2e-4);
    EXPECT_TRUE(boxes->shown.empty());
}

// The readers expect a row as the RTF text gives a table: every cell followed
// by a TAB, so seven cells are eight fields and carry radius and parameter.
// The same row written as tab-separated paragraphs has seven fields, which by
// the field-count rule carry neither.
TEST_F(PlanRtfListing, TableShapeCarriesRadiusAndParameterTabbedParagraphsDoNot) {
    const std::vector<std::vector<std::string>> rows = {
        {"0+000,000", "0,000", "100,0000", "200,0000", "100,000000", "INFINITO", "0"},
        {"0+100,000", "100,000", "200,0000", "200,0000", "100,000000", "INFINITO", "0"},
        {"0+150,000", "50,000", "249,9583", "199,9167", "103,183099", "1.500,000", "0"},
    };
    auto listing = [&](bool bTable) {
        std::string rtf = "{\\rtf1\\ansi Planta\\par ";
        for (const auto& row : rows) {
            if (bTable) rtf += "\\trowd\\cellx1000 ";
            for (std::size_t k = 0; k < row.size(); ++k) {
                rtf += "\\pard" + std::string(bTable ? "\\intbl " : " ") + row[k];
                rtf += bTable ? "\\cell " : (k + 1 < row.size() ? "\\tab " : "");
            }
            rtf += bTable ? "\\row " : "\\par ";
        }
        return rtf + "}";
    };
    THzElements table, tabbed;
    ASSERT_TRUE(Entry::ReadPlaRtf(table, Write("table.rtf", listing(true))));
    ASSERT_TRUE(Entry::ReadPlaRtf(tabbed, Write("tabbed.rtf", listing(false))));
    ASSERT_EQ(table.size(), 4u);
    ASSERT_EQ(tabbed.size(), 4u);
    EXPECT_DOUBLE_EQ(table[2].dRadius, 1500.0);
    EXPECT_DOUBLE_EQ(table[2].dLength, 50.0);
    EXPECT_DOUBLE_EQ(tabbed[2].dRadius, 0.0);
    EXPECT_DOUBLE_EQ(tabbed[2].dLength, 50.0);
}

// The last row is the end point: the alignment ends at its station, the
// length it prints belongs to the element ending there.
TEST_F(PlanRtfListing, TheLastRowEndsTheAlignment) {
    const std::string rtf =
        "{\\rtf1\\ansi Planta\\par "
        "\\trowd\\cellx1000 \\pard\\intbl 0+000,000\\cell \\pard\\intbl 0,000\\cell \\pard\\intbl 100,0000\\cell "
        "\\pard\\intbl 200,0000\\cell \\pard\\intbl 100,000000\\cell \\pard\\intbl INFINITO\\cell \\pard\\intbl "
        "0\\cell \\row "
        "\\trowd\\cellx1000 \\pard\\intbl 0+213,850\\cell \\pard\\intbl 213,850\\cell \\pard\\intbl "
        "313,8500\\cell \\pard\\intbl 200,0000\\cell \\pard\\intbl 100,000000\\cell \\pard\\intbl INFINITO\\cell "
        "\\pard\\intbl 0\\cell \\row }";
    THzElements hz;
    ASSERT_TRUE(Entry::ReadPlaRtf(hz, Write("end.rtf", rtf))) << Boxes();
    ASSERT_GE(hz.size(), 2u);
    EXPECT_DOUBLE_EQ(hz[1].dLength, 213.85);
    double dEnd = 0.0;
    for (std::size_t i = 1; i < hz.size(); ++i) dEnd = std::max(dEnd, hz[i].dStartChainage + hz[i].dLength);
    EXPECT_DOUBLE_EQ(dEnd, 213.85) << "nothing runs on beyond the last row";
}

// A cell the row is read for that is empty refuses the listing with its
// field: never read as 0, never the row passed over (its station included).
TEST_F(PlanRtfListing, AnEmptyNeededCellRefusesTheListing) {
    const std::string base = ReadBytes(Data("plan_listing.rtf"));
    const struct {
        const char* cell;
        const char* field;
    } cases[] = {
        {"0+015,440", "station"}, {"1.234,56", "length"}, {"5.872,9657", "X"},      {"3.872,9657", "Y"},
        {"50,000000", "azimuth"}, {"500,000", "radius"},  {"100,000", "parameter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const std::string sCell = "\\pard\\intbl " + std::string(c.cell) + "\\cell";
        std::string text = base;
        const std::size_t at = text.find(sCell);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, sCell.size(), "\\pard\\intbl \\cell");
        boxes->shown.clear();
        THzElements hz;
        EXPECT_FALSE(Entry::ReadPlaRtf(hz, Write("plan.rtf", text)));
        EXPECT_NE(Boxes().find("the " + std::string(c.field) + " '' is not a number"), std::string::npos) << Boxes();
    }
}

// A row written twice adds nothing; one whose station goes back refuses the
// listing naming both.
TEST_F(PlanRtfListing, RowsStandInTheirPlace) {
    const std::string base = ReadBytes(Data("plan_listing.rtf"));
    const std::string row = "\\pard\\intbl 1+270,000\\cell";
    const std::size_t at = base.find(row);
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = base.find("\n", at) + 1;
    THzElements want, twice;
    ASSERT_TRUE(Entry::ReadPlaRtf(want, Data("plan_listing.rtf")));
    ASSERT_TRUE(Entry::ReadPlaRtf(
        twice, Write("twice.rtf", base.substr(0, end) + base.substr(at, end - at) + base.substr(end))))
        << Boxes();
    ASSERT_EQ(twice.size(), want.size());
    for (std::size_t i = 1; i < want.size(); ++i) {
        EXPECT_EQ(twice[i].dStartChainage, want[i].dStartChainage);
        EXPECT_EQ(twice[i].dLength, want[i].dLength);
        EXPECT_EQ(twice[i].dRadius, want[i].dRadius);
    }
    THzElements hz;
    EXPECT_FALSE(Entry::ReadPlaRtf(hz, Write("back.rtf", Replace(base, "1+370,000", "1+260,000"))));
    EXPECT_EQ(Boxes(),
              "back.rtf line 7: the row at station 1260.000 lies behind the station 1270.000 of the row before it "
              "(line 6): the file cannot be read.|");
}

TEST_F(PlanRtfListing, FailuresAreReportedAndKeepWhatWasRead) {
    THzElements hz;
    EXPECT_FALSE(Entry::ReadPlaRtf(hz, Write("plain.rtf", "*PLT\r\n0,0,0,100,0,0\r\n")));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ReadPlaRtf\r\n", 0), 0u) << boxes->shown[0].sText;
    EXPECT_NE(Log().find("in ReadPlaRtf"), std::string::npos);

    boxes->shown.clear();
    EXPECT_FALSE(Entry::ReadPlaRtf(hz, (dir / "missing.rtf").string()));
    EXPECT_EQ(boxes->shown.size(), 1u);

    boxes->shown.clear();
    EXPECT_FALSE(Entry::ReadPlaRtf(hz, Write("empty.rtf", "{\\rtf1 Nada\\par}")));
    EXPECT_TRUE(boxes->shown.empty()) << "a listing without data rows is no failure of the file";
}

TEST(ArbelText, GetNextLineCutsAtEveryLineEnd) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"x", {"x"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\tb\t\r\nc\t", {"a\tb\t", "c\t"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        int32_t nPosition = 1;
        bool bEnd = false;
        for (int guard = 0; guard < 10; ++guard) {
            std::string line = Entry::GetNextLine(c.text, nPosition, static_cast<int32_t>(c.text.size()), bEnd);
            if (bEnd) {
                EXPECT_TRUE(line.empty());
                break;
            }
            got.push_back(line);
        }
        EXPECT_TRUE(bEnd);
        EXPECT_EQ(got, c.lines) << testing::PrintToString(c.text);
    }
}

TEST(ArbelText, NormalizeDecimalKeepsTheLaterSeparator) {
    const std::pair<std::string, std::string> cases[] = {
        {"1.234,56", "1234.56"},      {"1,234.56", "1234.56"},    {"12,5", "12.5"},     {"100", "100"},
        {"1.234.567,8", "1234567.8"}, {"1+250,000", "1+250.000"}, {"-0,500", "-0.500"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        std::string s = in;
        Entry::NormalizeDecimal(s);
        EXPECT_EQ(s, out) << in;
    }
}

using PlanImport = ArbelTest;

TEST_F(PlanImport, ChoosesTheReaderByExtensionAndNamesTheAlignment) {
    const std::string rtf = ReadBytes(Data("plan_listing.rtf"));
    const std::string plt = ReadBytes(Data("plan.plt"));
    struct Case {
        const char* file;
        const std::string* content;
        bool ok;
        std::size_t elements;
        const char* name;
    } cases[] = {
        {"eje1.RTF", &rtf, true, 7, "eje1"},
        {"eje1.Rtf", &rtf, true, 7, "eje1"},
        {"eje.old.plt", &plt, true, 6, "eje.old"},
        {"eje1.txt", &plt, true, 6, "eje1"},
        {"eje1", &plt, true, 6, "eje1"},
        {"eje1.rtf.txt", &rtf, false, 1, "eje1.rtf"},  // the record reader finds no header
    };
    for (const auto& c : cases) {
        THzElements hz;
        TStaEquations staEq(2);
        staEq[1].dStationAhead = 7.0;
        std::string sName;
        EXPECT_EQ(Entry::ImportHzAligment(hz, staEq, sName, Write(c.file, *c.content), 1), c.ok) << c.file;
        EXPECT_EQ(hz.size(), c.elements) << c.file;
        EXPECT_EQ(sName, c.name);
        ASSERT_EQ(staEq.size(), 2u) << "station equations come back as passed";
        EXPECT_EQ(staEq[1].dStationAhead, 7.0);
    }
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();

    THzElements hz;
    TStaEquations staEq;
    std::string sName;
    EXPECT_FALSE(Entry::ImportHzAligment(hz, staEq, sName, (dir / "missing.plt").string(), 1));
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].sText.rfind("Unhandler Error in ReadPlt\r\nFile not found", 0), 0u);
}

}  // namespace
