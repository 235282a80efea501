/*
 * Checks a reader that takes a header line and three corner lines per triangle, joins equal
 * corners into shared vertices and writes the surface as LandXML. Most tests write a small input
 * into a scratch folder, call Read and compare the counts, error line and error text the reader
 * keeps. One test calls ParseHeader and then ParseCorner directly, in that order, because the
 * header's offsets shift the corners. The export is compared with a stored file under a fixed
 * clock.
 */
#include <gtest/gtest.h>

#include "DxfTestUtil.h"
#include "platform/SystemValues.h"
#include "terrain/dxf/LandXmlExporter.h"
#include "terrain/triangles/VordaDtmReader.h"

namespace {

const std::string kHeader = "410000+GROUND 420000+00000000 430000+00000000 440000+00000000 450000+00000000\n";

// Builds a corner line in unit 0, where values are thousandths: "00001000" reads as 1.0. The plus
// sign is already there, so callers pass digits, or text such as "nan" to spoil a value.
std::string Corner(const char* x, const char* y, const char* z) {
    return std::string("81..00+") + x + " 82..00+" + y + " 83..00+" + z + "\n";
}

class Vorda : public ::testing::Test {
protected:
    // Holds the local clock at one moment, so that a time written into the export cannot differ
    // between runs and break the byte comparison.
    void SetUp() override {
        Platform::SetLocalClock([] { return Platform::LocalDateTime{2026, 3, 7, 9, 5, 1}; });
    }
    void TearDown() override { Platform::SetLocalClock({}); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path p = dir / name;
        DxfTest::WriteFile(p, text);
        return p;
    }
    ScratchFolder dir;
};

}  // namespace

TEST_F(Vorda, TwoTrianglesSharingAnEdgeByteForByte) {
    const std::filesystem::path input = DxfTest::DataDir() / "two_triangles.vorda";
    VordaDtmReader reader;
    ASSERT_TRUE(reader.Read(input)) << reader.ErrorText();
    EXPECT_EQ("GROUND", reader.SurfaceName());
    EXPECT_EQ(1000, reader.EastOffset());
    EXPECT_EQ(-2000, reader.NorthOffset());
    // Units 0, 6 and 8 and a line beginning with "*" meet in shared vertices.
    EXPECT_EQ(4u, reader.VertexCount());
    ASSERT_EQ(2u, reader.TriangleCount());
    // Two triangles have six corners; the shared edge repeats two of them, so 6 - 2 = 4 vertices
    // remain and this triangle brings in only vertex 3.
    EXPECT_EQ((DXF::DtmC::Triangle{1, 2, 3}), reader.Triangle(1));
    const std::filesystem::path out = dir / "two.xml";
    ASSERT_TRUE(reader.WriteLandXml(out)) << reader.ErrorText();
    std::string text = DxfTest::ReadFile(out);
    // User name, input path and program version depend on machine and build, so each is swapped
    // for the fixed word in the stored file. The search text is escaped like the written
    // attributes, and the trailing "manufacturer" ties the last match to the right version
    // attribute.
    for (const auto& [from, to] : std::initializer_list<std::pair<std::string, std::string>>{
             {"createdBy=\"" + DXF::XmlAttrLatin1(Platform::CurrentUserName()) + "\"", "createdBy=\"USER\""},
             {"name=\"" + DXF::XmlAttrLatin1(input.string()) + "\"", "name=\"PATH\""},
             {"version=\"" + DXF::ProgramVersionText("3.6.0") + "\" manufacturer",
              "version=\"VERSION\" manufacturer"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(std::string::npos, at) << from;
        text.replace(at, from.size(), to);
    }
    EXPECT_EQ(DxfTest::ReadFile(DxfTest::DataDir() / "two_triangles.xml"), text);
    // The schema check reads the file as written, not the edited text. It comes last because
    // GTEST_SKIP leaves the test, and the byte comparison has run by then.
    const std::string check = DxfTest::SchemaCheck(out, "LandXML-1.0.xsd");
    if (check == "skip") GTEST_SKIP() << "LandXML 1.0 schema or xmllint not found";
    EXPECT_EQ("", check);
}

TEST_F(Vorda, ReadRulesAndTheirFaults) {
    const std::string t1 = Corner("00001000", "00001000", "00001000") + Corner("00002000", "00001000", "00001000") +
                           Corner("00001000", "00002000", "00001000");
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::size_t errorLine;
        std::size_t triangles;
        // Triangles with coinciding corners are counted here and left out of the triangle count.
        std::size_t degenerate;
        // Corner lines left at the end that do not make up three; they do not fail the read.
        std::size_t unfinished;
    };
    const Case cases[] = {
        {"header only", kHeader, true, 0, 0, 0, 0},
        {"one triangle and trailing blank lines", kHeader + t1 + "\n  \n", true, 0, 1, 0, 0},
        {"last triangle cut short", kHeader + t1 + Corner("1", "2", "3") + Corner("2", "2", "3"), true, 0, 1, 0, 2},
        {"header starting with 42", "420000+X 410000+0 430000+0 440000+0 450000+0\n" + t1, false, 1, 0, 0, 0},
        {"header of four words", "410000+X 420000+0 430000+0 440000+0\n" + t1, false, 1, 0, 0, 0},
        {"empty file", "", false, 1, 0, 0, 0},
        {"corner without height", kHeader + t1 + "81..00+1 82..00+2\n", false, 5, 1, 0, 0},
        {"blank second corner", kHeader + Corner("1", "1", "1") + "\n" + Corner("2", "2", "2"), false, 3, 0, 0, 0},
        {"word that cannot be read", kHeader + "81..00+1 82\n", false, 2, 0, 0, 0},
        {"two corners in one place",
         kHeader + Corner("1", "1", "1") + Corner("1", "1", "1") + Corner("2", "3", "4") + t1, true, 0, 1, 1, 0},
        // A value that is no number refuses the file: never 0, never a dropped triangle.
        {"height nan", kHeader + Corner("1", "1", "nan") + Corner("2", "1", "1") + Corner("1", "2", "1") + t1, false, 2,
         0, 0, 0},
        {"easting inf", kHeader + Corner("1", "1", "1") + Corner("inf", "1", "1") + Corner("1", "2", "1") + t1, false,
         3, 0, 0, 0},
        {"northing out of range",
         kHeader + t1 + Corner("1", "1", "1") + Corner("2", "1", "1") + Corner("1", "1e309", "1"), false, 7, 1, 0, 0},
        {"trailing blanks and TABs",
         kHeader + t1 + "81..00+2 82..00+2 83..00+2  \t\n" + Corner("3", "2", "2") + Corner("2", "3", "2") + "  \n",
         true, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // A new reader for each row keeps the counts and error text of one row out of the next.
        VordaDtmReader reader;
        EXPECT_EQ(c.ok, reader.Read(Write("case.vorda", c.text))) << c.what;
        EXPECT_EQ(c.errorLine, reader.ErrorLine()) << c.what;
        EXPECT_EQ(c.ok, reader.ErrorText().empty()) << c.what;
        EXPECT_EQ(c.triangles, reader.TriangleCount()) << c.what;
        EXPECT_EQ(c.degenerate, reader.DegenerateTriangles()) << c.what;
        EXPECT_EQ(c.unfinished, reader.UnfinishedLines()) << c.what;
    }
}

// A corner word 81, 82 or 83, or a header offset, whose value does not read
// whole refuses the file with its line and word; other words stay free.
TEST_F(Vorda, AWordWhoseValueDoesNotReadRefusesTheFileNamingLineAndWord) {
    const std::string good = "81..00+00020000 82..00+00010000 83..00+00101000";
    // Completes the triangle begun by the tested line, so that the spoilt word is the only reason
    // left to refuse the file.
    const std::string rest = Corner("00001000", "00001000", "00001000") + Corner("00002000", "00001000", "00001000");
    struct Case {
        const char* what;
        std::string header;
        std::string line;  // the first corner line
        std::size_t errorLine;
        const char* word;
    };
    const Case cases[] = {
        {"value marks", kHeader, "81..00+00020000 82..00+00010000 83..00+********", 2, "83"},
        {"dashes", kHeader, "81..00+00020000 82..00--------- 83..00+00101000", 2, "82"},
        {"nan", kHeader, "81..00nan 82..00+00010000 83..00+00101000", 2, "81"},
        {"blanks where a value stands", kHeader, "81..00+00020000 82..00          83..00+00101000", 2, "82"},
        {"blanks where the last value stands", kHeader, "81..00+00020000 82..00+00010000 83..00         ", 2, "83"},
        {"no value, last word", kHeader, "81..00+00020000 82..00+00010000 83..00", 2, "83"},
        {"a letter for a digit", kHeader, "81..00+0002O000 82..00+00010000 83..00+00101000", 2, "81"},
        {"a letter for the last digit", kHeader, "81..00+00020000 82..00+0001000O 83..00+00101000", 2, "82"},
        {"grouped thousands", kHeader, "81..00+00,020,000 82..00+00010000 83..00+00101000", 2, "81"},
        {"east offset with a letter", "410000+G 420000+0 430000+0 440000+0050000O 450000+00000000\n", good, 1, "44"},
        {"north offset marks", "410000+G 420000+0 430000+0 440000+00000000 450000+********\n", good, 1, "45"},
        {"north offset out of range", "410000+G 420000+0 430000+0 440000+0 450000+99999999999\n", good, 1, "45"},
        {"east offset a decimal", "410000+G 420000+0 430000+0 440000+500.5 450000+0\n", good, 1, "44"},
        {"no name", "410000+ 420000+0 430000+0 440000+0 450000+0\n", good, 1, "41"},
    };
    for (const Case& c : cases) {
        VordaDtmReader reader;
        EXPECT_FALSE(reader.Read(Write("spoilt.vorda", c.header + c.line + "\n" + rest))) << c.what;
        EXPECT_EQ(c.errorLine, reader.ErrorLine()) << c.what;
        EXPECT_NE(std::string::npos, reader.ErrorText().find("word " + std::string(c.word)))
            << c.what << ": " << reader.ErrorText();
    }
    // Words the reader does not use, and the header's unused words, hold anything.
    VordaDtmReader reader;
    ASSERT_TRUE(reader.Read(Write("free.vorda",
                                  "410000+G 420000+******** 430000+x 440000+0 450000+0\n"
                                  "11....+0000A001 " +
                                      good + " 71....+********\n" + rest)))
        << reader.ErrorText();
    EXPECT_DOUBLE_EQ(20.0, reader.Vertex(0).x);
}

// The three lines of a triangle fill one point: a word a later line lacks
// keeps the value of the line before.
TEST_F(Vorda, ACornerWithoutHeightTakesTheHeightBefore) {
    VordaDtmReader reader;
    // The second and third corner lines have no word 83, so 5000 from the first, read as 5.0, must
    // reach all three vertices. The leading "*" of the third is passed over.
    ASSERT_TRUE(reader.Read(Write("inherit.vorda", kHeader + Corner("1000", "1000", "5000") +
                                                       "81..00+2000 82..00+1000\n" + "*81..00+1000 82..00+2000\n")))
        << reader.ErrorText();
    ASSERT_EQ(1u, reader.TriangleCount());
    ASSERT_EQ(3u, reader.VertexCount());
    for (std::size_t v = 0; v < 3; ++v) EXPECT_DOUBLE_EQ(5.0, reader.Vertex(v).z) << v;
    EXPECT_DOUBLE_EQ(2.0, reader.Vertex(1).x);
    EXPECT_DOUBLE_EQ(2.0, reader.Vertex(2).y);
}

TEST_F(Vorda, UnitDigitsOffsetsAndTheNameCut) {
    VordaDtmReader reader;
    // Stores the offsets that ParseCorner adds below, so it must run first. The name of 14 letters
    // is cut to its first 11.
    ASSERT_TRUE(reader.ParseHeader("*410000+ABCDEFGHIJKLMN 420000+0 430000+0 440000-00001000 450000+00000250"));
    EXPECT_EQ("ABCDEFGHIJK", reader.SurfaceName());
    EXPECT_EQ(-1000, reader.EastOffset());
    EXPECT_EQ(250, reader.NorthOffset());
    // The last digit of the word index picks the scale: with 6 or 8 the value 123456 is divided by
    // 10000 to 12.3456, with 0 or 1 by 1000 to 123.456. The east offset of -1000 is then added,
    // giving -987.6544 in the first row.
    const std::pair<const char*, double> cases[] = {
        {"81..06+123456 82..00+0 83..00+0", 12.3456 - 1000},
        {"81..08+123456 82..00+0 83..00+0", 12.3456 - 1000},
        {"81..00+123456 82..00+0 83..00+0", 123.456 - 1000},
        {"81..01-123456 82..00+0 83..00+0", -123.456 - 1000},
        // Other word indexes are passed over.
        {"71..00+999 81..00+1000 82..00+0 83..00+0", 1.0 - 1000},
    };
    for (const auto& [line, x] : cases) {
        VordaDtmReader::Corner c;
        ASSERT_TRUE(reader.ParseCorner(line, c)) << line;
        EXPECT_NEAR(x, c.x, 1e-9) << line;
        EXPECT_DOUBLE_EQ(250.0, c.y) << line;
    }
}

TEST_F(Vorda, EscapedNamesAndUnwritableOutput) {
    const std::filesystem::path input =
        Write("R&D <site>.vorda", "410000+A&B\"C 420000+0 430000+0 440000+0 450000+0\n" + Corner("1", "1", "1") +
                                      Corner("2", "1", "1") + Corner("1", "2", "1"));
    VordaDtmReader reader;
    ASSERT_TRUE(reader.Read(input));
    ASSERT_TRUE(reader.WriteLandXml(dir / "esc.xml"));
    const std::string text = DxfTest::ReadFile(dir / "esc.xml");
    EXPECT_NE(std::string::npos, text.find("R&amp;D &lt;site&gt;.vorda\" desc=\"Generated from Vorda file\""));
    EXPECT_NE(std::string::npos, text.find("<Surface name=\"A&amp;B&quot;C\">"));
    const std::string check = DxfTest::SchemaCheck(dir / "esc.xml", "LandXML-1.0.xsd");
    // No GTEST_SKIP here, as the failing writes below must be tested even without the schema tool.
    if (check != "skip") {
        EXPECT_EQ("", check);
    }
    // A folder that is not there: false and a reason; an existing output is not touched.
    EXPECT_FALSE(reader.WriteLandXml(dir / "missing" / "out.xml"));
    EXPECT_FALSE(reader.ErrorText().empty());
    DxfTest::WriteFile(dir / "keep.xml", "old");
    std::filesystem::create_directory(dir / "keep.xml.d");
    EXPECT_FALSE(reader.WriteLandXml(dir / "keep.xml.d"));
    EXPECT_EQ("old", DxfTest::ReadFile(dir / "keep.xml"));
}
