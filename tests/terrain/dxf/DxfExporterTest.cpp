/*
 * Runs small DXF inputs through the points and LandXML exporters and compares what lands on disk,
 * byte for byte where the format matters. An input is read into a DxfReader, the layer bits in
 * ExportSettings choose what is taken from it, and the exporter is opened before it exports. Two
 * groups of tests share a fixture that holds the clock still and owns a scratch folder; the others
 * check number formatting, layer choices and failing output paths. XML results also go through a
 * schema check, which may answer "skip" where its tools are not installed.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

#include "DxfTestUtil.h"
#include "platform/SystemValues.h"
#include "terrain/dxf/Exporter.h"
#include "terrain/dxf/LandXmlExporter.h"

using DxfTest::Dxf;
using DxfTest::ReadFile;

namespace {

// Both test groups below are aliases of this fixture. The clock is replaced because a time written
// into an output would differ from run to run and break comparison with a stored file.
class FixedClock : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::SetLocalClock([] { return Platform::LocalDateTime{2026, 3, 7, 9, 5, 1}; });
    }
    // The replaced clock is not tied to the fixture's lifetime, so it has to be cleared here or
    // later tests would still see the fixed time.
    void TearDown() override { Platform::SetLocalClock({}); }
    ScratchFolder dir;
};

// Exports with a new exporter and answers the file's bytes. The file is read while the exporter is
// still alive, so Export itself must have finished the output rather than left that to the
// destructor. Failures are recorded without stopping the calling test.
std::string WriteLandXml(const DxfReader& reader, ExportSettings& s) {
    DXF::LandXmlExporter ex;
    EXPECT_TRUE(ex.Open(s));
    EXPECT_TRUE(ex.Export(reader)) << ex.ErrorText();
    return ReadFile(s.outputPath);
}

}  // namespace

using PointsFile = FixedClock;
using LandXmlFile = FixedClock;

// One number sequence runs through points, blocks, line ends and polyline vertices, in that order.
// The fifth column is left empty where there is no attribute, but its tab is still written.
TEST_F(PointsFile, RowsByteForByte) {
    DxfReader reader;
    ASSERT_TRUE(reader.Read(DxfTest::DataDir() / "entities.dxf"));
    ExportSettings s;
    s.outputPath = (dir / "points.txt").string();
    s.pointPrefix = "Pt";
    s.blockPrefix = "Pt";
    s.layers["Survey Pts"] = POINTS;
    s.layers["Manholes"] = BLOCKS;
    s.layers["Kerb"] = LINES | ENDPOINTS;
    s.layers["Contour"] = POLYLINES | ENDPOINTS;
    s.layers["Edge"] = POLYLINES;
    DXF::PointsAsciiExporter ex;
    ASSERT_TRUE(ex.Open(s));
    // The tags must be known before Export writes the rows. The block's row shows the matched tag
    // in the spelling given here. For the two rows with extrusion (0, 0, -1), DXF's axis rule
    // turns the X axis to (-1, 0, 0) and keeps Y, so x and z change sign: (2, 5, 1) becomes (-2,
    // 5, -1).
    ex.SetAttributeTags("PtID", "Number", "Height");
    ASSERT_TRUE(ex.Export(reader));
    EXPECT_EQ(
        "Pt1\t10.0000\t20.0000\t30.5000\t\r\n"
        "Pt2\t11.0000\t21.0000\t0.0000\t\r\n"
        // INSERT at object (2, 5, 1) under extrusion (0, 0, -1); second tag matched ignoring case.
        "Pt3\t-2.0000\t5.0000\t-1.0000\tNumber_MH 12\r\n"
        "Pt4\t1.0000\t2.0000\t3.0000\t\r\n"
        "Pt5\t4.0000\t5.0000\t6.0000\t\r\n"
        // 2D POLYLINE at elevation 7.5 under extrusion (0, 0, -1).
        "Pt6\t-2.0000\t5.0000\t-7.5000\t\r\n"
        "Pt7\t-3.0000\t6.0000\t-7.5000\t\r\n"
        "Pt8\t1.0000\t1.0000\t12.5000\t\r\n"
        "Pt9\t2.0000\t1.0000\t12.5000\t\r\n"
        "Pt10\t2.0000\t3.0000\t12.5000\t\r\n",
        ReadFile(s.outputPath));
}

TEST_F(PointsFile, LinesNeedTheEndpointsBit) {
    DxfReader reader;
    reader.ReadText(Dxf({{0, "LINE"}, {8, "L"}, {10, "1"}, {11, "2"}, {0, "EOF"}}));
    ExportSettings s;
    s.outputPath = (dir / "points.txt").string();
    s.layers["L"] = LINES;
    DXF::PointsAsciiExporter ex;
    ASSERT_TRUE(ex.Open(s));
    // Nothing to write: no file is left behind and the run is no success.
    EXPECT_FALSE(ex.Export(reader));
    // An empty result must carry an error code too, so that a caller can tell why Export answered
    // false.
    EXPECT_NE(0, ex.SystemError());
    EXPECT_FALSE(std::filesystem::exists(s.outputPath));
}

TEST_F(PointsFile, FaceRecordsOfAPolyfaceMeshAreNoPoints) {
    // A polyface mesh (POLYLINE flag 64): three vertices (192) and a face
    // record (128) whose 71..73 number its corners; it sits at 0,0,0.
    DxfReader reader;
    // Vertices and face record all have bit 128 set; the vertices add 64 (128 + 64 = 192), so the
    // missing 64 is what marks the face record. Taken for a vertex, it would give a fourth row at
    // the origin.
    reader.ReadText(
        Dxf({{0, "POLYLINE"}, {8, "M"},    {66, "1"},   {70, "64"},    {71, "3"},     {72, "1"},     {0, "VERTEX"},
             {8, "M"},        {10, "1"},   {20, "2"},   {30, "3"},     {70, "192"},   {0, "VERTEX"}, {8, "M"},
             {10, "4"},       {20, "5"},   {30, "6"},   {70, "192"},   {0, "VERTEX"}, {8, "M"},      {10, "7"},
             {20, "8"},       {30, "9"},   {70, "192"}, {0, "VERTEX"}, {8, "M"},      {10, "0"},     {20, "0"},
             {30, "0"},       {70, "128"}, {71, "1"},   {72, "2"},     {73, "3"},     {0, "SEQEND"}, {0, "EOF"}}));
    ASSERT_TRUE(reader.ErrorText().empty()) << reader.ErrorText();
    ASSERT_EQ(1u, reader.polylines.size());
    EXPECT_EQ(3u, reader.polylines[0].vertices.size());
    // The face record is understood and left out on purpose, so it must not count as skipped
    // either.
    EXPECT_EQ(0u, reader.SkippedEntities());
    // No prefix is set here, so the rows begin with the bare number.
    ExportSettings s;
    s.outputPath = (dir / "points.txt").string();
    s.layers["M"] = POLYLINES | ENDPOINTS;
    DXF::PointsAsciiExporter ex;
    ASSERT_TRUE(ex.Open(s));
    ASSERT_TRUE(ex.Export(reader));
    EXPECT_EQ(
        "1\t1.0000\t2.0000\t3.0000\t\r\n"
        "2\t4.0000\t5.0000\t6.0000\t\r\n"
        "3\t7.0000\t8.0000\t9.0000\t\r\n",
        ReadFile(s.outputPath));
}

// Numbers in the outputs are written as to_chars writes them in fixed
// notation (the exact binary value rounded once, ties to even): the writer's
// own path for ordinary coordinates must agree byte for byte.
TEST(DxfExporter, FixedNumbersAsToChars) {
    // The largest double has 309 digits before the point, so 400 characters hold it with sign,
    // point and the decimals used here. Infinities and NaN are mapped to 0.0 first, which also
    // drops their sign.
    auto reference = [](double v, int decimals) {
        char text[400];
        const auto r =
            std::to_chars(text, text + sizeof text, std::isfinite(v) ? v : 0.0, std::chars_format::fixed, decimals);
        // to_chars writes no terminating zero, so the end has to come from r.ptr.
        return std::string(text, r.ptr);
    };
    auto written = [](double v, int decimals) {
        std::string out;
        DXF::AppendFixed(out, v, decimals);
        return out;
    };
    // A null text means only the comparison with to_chars applies. 0.125 and 0.375 are exact in
    // binary and so true ties at 2 decimals, going to the even digit: 0.12 and 0.38. The double
    // nearest 5e-9 lies slightly above the tie and rounds up. A negative value that rounds to zero
    // keeps its minus sign.
    const struct {
        double v;
        int decimals;
        const char* text;
    } cases[] = {
        {0.0, 8, "0.00000000"},
        {-0.0, 8, "-0.00000000"},
        {-1e-12, 8, "-0.00000000"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {5e-9, 8, "0.00000001"},
        {2.5e-8, 8, "0.00000002"} /* a little below */,
        {123456.789, 4, "123456.7890"},
        {1e11, 8, "100000000000.00000000"},
        {1e300, 0, nullptr},
        {5e-324, 8, "0.00000000"},
        {9007199254740993.0, 3, nullptr},
        {std::nan(""), 8, "0.00000000"},
        {-1234.5678, 10, nullptr},
    };
    for (const auto& c : cases) {
        if (c.text) {
            EXPECT_EQ(c.text, written(c.v, c.decimals)) << c.v;
        }
        EXPECT_EQ(reference(c.v, c.decimals), written(c.v, c.decimals)) << c.v << " " << c.decimals;
    }
    // Any bits, coordinates of every size, and halves of the last place.
    std::mt19937_64 random(28);
    // The generator has a fixed seed, so a failure comes back on the next run. Decimals go from 0
    // to 9 in turn, and ASSERT stops at the first mismatch instead of reporting thousands.
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        const int decimals = i % 10;
        double v;
        // Raw bits also give NaN, infinities and subnormal numbers. The message prints the bits
        // because a printed double would not identify the value.
        std::memcpy(&v, &bits, sizeof v);
        ASSERT_EQ(reference(v, decimals), written(v, decimals)) << bits;
        // Shifting right by 11 leaves 53 bits, which a double holds exactly; the scaling then
        // spreads the magnitudes from below 1 up to almost 2^53.
        v = std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 80));
        ASSERT_EQ(reference(-v, decimals), written(-v, decimals)) << -v;
        // The cast to int comes before the subtraction, since unsigned arithmetic would wrap
        // instead of going negative. Small integers over a power of two can hit exact ties: with i
        // = 12, a drawn 512 gives 512 / 4096 = 0.125 at 2 decimals.
        v = std::ldexp(static_cast<double>(static_cast<int>(random() % 4001) - 2000), -static_cast<int>(i % 40));
        ASSERT_EQ(reference(v, decimals), written(v, decimals)) << v;
    }
}

// The layer choices: a name not there has no bits, a name is there once
// whatever its number of settings, names differing in case or by a byte are
// apart, and the names keep the order they came in, reserved or not.
TEST(DxfExporter, LayerChoicesByExactName) {
    for (const bool reserved : {false, true}) {
        LayerChoices layers;
        if (reserved) layers.reserve(5000);
        // Asking must not add the name: an "A" entered here would come before layer_0 and upset
        // the order checked below.
        EXPECT_EQ(0u, layers.Bits("A"));
        for (int n = 0; n < 5000; ++n) layers["layer_" + std::to_string(n)] = (n % 3 == 0) ? DTM : POINTS;
        layers["A"] |= DTM;
        layers["A"] |= POINTS;
        layers["a"] = LINES;
        // The length is passed because a plain literal would end at the zero byte and give "A"
        // again.
        layers[std::string("A\0B", 3)] = BLOCKS;
        // 5000 numbered names plus "A", "a" and the one with the zero byte; setting "A" twice adds
        // one entry.
        ASSERT_EQ(5003u, layers.size());
        EXPECT_EQ(DTM | POINTS, layers.Bits("A"));
        EXPECT_EQ(LINES, layers.Bits("a"));
        EXPECT_EQ(BLOCKS, layers.Bits(std::string("A\0B", 3)));
        EXPECT_EQ(0u, layers.Bits(std::string("A\0", 2)));
        EXPECT_EQ(0u, layers.Bits("layer_5000"));
        int n = 0;
        std::size_t wrong = 0;
        for (const auto& [name, bits] : layers) {
            // Mismatches are counted so that a broken order gives one failure rather than
            // thousands. The three names after the numbered ones are not compared here.
            if (n < 5000) wrong += name != "layer_" + std::to_string(n) || bits != layers.Bits(name);
            ++n;
        }
        EXPECT_EQ(0u, wrong) << reserved;
        EXPECT_EQ(DTM, layers.Bits("layer_4998"));
    }
}

// The causes must stay distinguishable: a missing parent folder, a plain file used as a folder,
// and a folder in place of the output have different codes.
TEST(DxfExporter, OutputThatCannotBeWrittenSaysWhy) {
    ScratchFolder dir;
    DxfTest::WriteFile(dir / "plain-file", "x");
    std::filesystem::create_directory(dir / "a-folder");
    DxfReader reader;
    struct Case {
        std::string path;
        bool opens;
        int code;
    };
    const Case cases[] = {
        {(dir / "missing" / "out.xml").string(), false, 2},
        {(dir / "plain-file" / "out.xml").string(), false, 3},
        // A folder is never replaced: refused before anything is written.
        {(dir / "a-folder").string(), false, 5},
    };
    for (const Case& c : cases) {
        ExportSettings s;
        s.outputPath = c.path;
        DXF::LandXmlExporter ex;
        EXPECT_EQ(c.opens, ex.Open(s)) << c.path;
        // Export is called even though Open refused. It must fail as well, and the code and text
        // read afterwards must still tell the cause.
        EXPECT_FALSE(ex.Export(reader)) << c.path;
        EXPECT_EQ(c.code, ex.SystemError()) << c.path;
        EXPECT_FALSE(ex.ErrorText().empty()) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a-folder"));
    // No temporary file is left behind.
    std::size_t entries = 0;
    // plain-file and a-folder belong here, so just the names starting with a dot are counted.
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
        entries += e.path().filename().string()[0] == '.';
    EXPECT_EQ(0u, entries);
}

// User name and program version vary with machine and build, so both are replaced by fixed words
// before the comparison with the stored file.
TEST_F(LandXmlFile, FanSurfaceAgainstGoldenFile) {
    DxfReader reader;
    ASSERT_TRUE(reader.Read(DxfTest::DataDir() / "fan_crlf.dxf"));
    ExportSettings s;
    s.outputPath = (dir / "fan.xml").string();
    s.layers["Ground Model"] = DTM;
    s.layers["GroundModel"] = DTM;
    std::string written = WriteLandXml(reader, s);
    // The author is whoever runs the test.
    const std::string author = "<Author createdBy=\"" + DXF::XmlAttrLatin1(Platform::CurrentUserName()) + "\" />";
    const std::size_t at = written.find(author);
    // The assertion has to stop the test here, because replace throws when given npos as its
    // position.
    ASSERT_NE(std::string::npos, at);
    written.replace(at, author.size(), "<Author createdBy=\"USER\" />");
    // The pattern runs on into the manufacturer attribute so that it cannot match the version
    // attribute of another element, such as the LandXML root.
    const std::string version = "version=\"" + DXF::ProgramVersionText("3.10.0") + "\" manufacturer";
    const std::size_t vat = written.find(version);
    ASSERT_NE(std::string::npos, vat);
    written.replace(vat, version.size(), "version=\"VERSION\" manufacturer");
    EXPECT_EQ(ReadFile(DxfTest::DataDir() / "fan_crlf.xml"), written);
    // This checks the file on disk, with the real user and version in it. It comes last so that a
    // skip does not prevent the comparison above.
    const std::string check = DxfTest::SchemaCheck(s.outputPath, "LandXML-1.2.xsd");
    if (check == "skip") GTEST_SKIP() << "LandXML schema or xmllint not found";
    EXPECT_EQ("", check);
}

// The layer name mixes XML's special characters with UTF-8. The bytes E4 B8 AD are one character
// beyond Latin-1 and become a single "?", while C3 A4 is U+00E4 and becomes the single byte E4.
TEST_F(LandXmlFile, UnitsAndEscapedNamesValidate) {
    DxfReader reader;
    reader.ReadText(Dxf({{0, "3DFACE"},
                         {8, "R&D <\"north\"> 'x' \xe4\xb8\xad \xc3\xa4"},
                         {10, "1000.5"},
                         {20, "2000.25"},
                         {30, "12"},
                         {11, "1"},
                         {22, "1"},
                         {0, "EOF"}}),
                    "C:\\jobs\\site.plan.dxf");
    struct Case {
        std::uint32_t unit;
        const char* line;
    };
    const Case cases[] = {
        {4,
         "\t\t<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\" "
         "temperatureUnit=\"celsius\" pressureUnit=\"HPA\" />\r\n"},
        {1,
         "\t\t<Imperial areaUnit=\"squareFoot\" linearUnit=\"foot\" volumeUnit=\"cubicFeet\" "
         "temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" />\r\n"},
        {2,
         "\t\t<Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" volumeUnit=\"cubicFeet\" "
         "temperatureUnit=\"fahrenheit\" pressureUnit=\"inHG\" />\r\n"},
    };
    for (const Case& c : cases) {
        ExportSettings s;
        s.outputPath = (dir / ("u" + std::to_string(c.unit) + ".xml")).string();
        s.unitCode = c.unit;
        // The key is taken from the reader, since choices are matched by exact name and it must
        // equal the layer as the reader holds it.
        s.layers[reader.dtms[0].Layer()] = DTM;
        const std::string text = WriteLandXml(reader, s);
        EXPECT_NE(std::string::npos, text.find(c.line)) << c.unit;
        // The project name is the path given to ReadText without its folders, backslashes
        // included, and without the last extension: site.plan.dxf gives site.plan.
        EXPECT_NE(std::string::npos, text.find("<Project name=\"site.plan\" desc=\"Generated from DXF\" />"));
        // Latin-1 in the document, "?" for what it cannot hold.
        EXPECT_NE(std::string::npos,
                  text.find("<Surface name=\"R&amp;D &lt;&quot;north&quot;&gt; &apos;x&apos; ? \xe4\">"));
        // LandXML puts northing before easting, so y is written before x.
        EXPECT_NE(std::string::npos, text.find("<P id=\"1\">2000.25000000 1000.50000000 12.00000000</P>"));
        const std::string check = DxfTest::SchemaCheck(s.outputPath, "LandXML-1.2.xsd");
        // A missing schema tool passes over this check alone; GTEST_SKIP would leave the loop and
        // lose the remaining units.
        if (check != "skip") {
            EXPECT_EQ("", check) << c.unit;
        }
    }
}

// Unlike the points exporter, which fails when it has nothing to write, this one succeeds and
// leaves a valid document without surfaces.
TEST_F(LandXmlFile, NoLayerChosenGivesTheHeaderOnly) {
    DxfReader reader;
    reader.ReadText(Dxf({{0, "3DFACE"}, {8, "T"}, {11, "1"}, {22, "1"}, {0, "EOF"}}));
    ExportSettings s;
    s.outputPath = (dir / "empty.xml").string();
    const std::string text = WriteLandXml(reader, s);
    EXPECT_EQ(std::string::npos, text.find("Surfaces"));
    EXPECT_TRUE(text.ends_with("\t</Units>\r\n</LandXML>\r\n"));
    const std::string check = DxfTest::SchemaCheck(s.outputPath, "LandXML-1.2.xsd");
    if (check != "skip") {
        EXPECT_EQ("", check);
    }
}

TEST_F(LandXmlFile, LayerOfOnlyDegenerateFacesIsASurfaceWithoutDefinition) {
    DxfReader reader;
    // Coordinates left out count as 0. The corners of Flat are then (1,0,0), (1,0,0), (2,0,0) and
    // (0,0,0), all on the x axis and without area, while Good spans a real triangle.
    reader.ReadText(Dxf({{0, "3DFACE"},
                         {8, "Flat"},
                         {10, "1"},
                         {11, "1"},
                         {12, "2"},
                         {0, "3DFACE"},
                         {8, "Good"},
                         {11, "1"},
                         {22, "1"},
                         {0, "EOF"}}));
    ExportSettings s;
    s.outputPath = (dir / "degenerate.xml").string();
    s.layers["Flat"] = DTM;
    s.layers["Good"] = DTM;
    const std::string text = WriteLandXml(reader, s);
    // The chosen layer still appears by name, but with no empty Definition inside; the layer after
    // it is not affected.
    EXPECT_NE(std::string::npos, text.find("\t\t<Surface name=\"Flat\">\r\n\t\t</Surface>\r\n"));
    EXPECT_NE(std::string::npos, text.find("<Surface name=\"Good\">\r\n\t\t\t<Definition surfType=\"TIN\">"));
    const std::string check = DxfTest::SchemaCheck(s.outputPath, "LandXML-1.2.xsd");
    if (check != "skip") {
        EXPECT_EQ("", check);
    }
}

TEST_F(LandXmlFile, PublicSamplesValidate) {
    const std::filesystem::path samples = DxfTest::ReferenceDir() / "samples" / "dxf";
    if (!std::filesystem::exists(samples)) GTEST_SKIP() << "reference samples not found at " << samples;
    for (const char* name : {"gdal-3dface.dxf", "ezdxf-3dface.dxf", "ezdxf-Minimal_DXF_AC1006.dxf"}) {
        DxfReader reader;
        ASSERT_TRUE(reader.Read(samples / name));
        ExportSettings s;
        s.outputPath = (dir / (std::string(name) + ".xml")).string();
        // Chooses each layer the reader reports for DTM, so that the face count below can be
        // compared with the reader's total.
        for (const std::string& layer : reader.CollectLayers(DTM)) s.layers[layer] = DTM;
        const std::string text = WriteLandXml(reader, s);
        std::size_t faces = 0;
        // The closing bracket in the search text keeps the enclosing Faces element from being
        // counted as a face.
        for (std::size_t at = text.find("<F>"); at != std::string::npos; at = text.find("<F>", at + 1)) ++faces;
        EXPECT_EQ(reader.FaceCount(), faces) << name;
        const std::string check = DxfTest::SchemaCheck(s.outputPath, "LandXML-1.2.xsd");
        if (check != "skip") {
            EXPECT_EQ("", check) << name;
        }
    }
}
