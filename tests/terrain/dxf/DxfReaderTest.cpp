#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>

#include "DxfTestUtil.h"
#include "terrain/dxf/DxfReader.h"

using DxfTest::Dxf;

namespace {

std::vector<std::array<double, 3>> FaceCorners(const DXF::DtmC& d, std::size_t n) {
    std::vector<std::array<double, 3>> out;
    const DXF::FaceC f = d.Face(n);
    for (const DXF::PointC& p : {f.GetVertex1(), f.GetVertex2(), f.GetVertex3()}) out.push_back({p.x, p.y, p.z});
    return out;
}

class EntitiesFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reader.Read(DxfTest::DataDir() / "entities.dxf")); }
    DxfReader reader;
};

}  // namespace

TEST_F(EntitiesFile, PointsKeepInnerBlanksAndTakeZeroForAMissingZ) {
    ASSERT_EQ(2u, reader.points.size());
    EXPECT_EQ("Survey Pts", reader.points[0].Layer());
    EXPECT_DOUBLE_EQ(30.5, reader.points[0].z);
    EXPECT_DOUBLE_EQ(11.0, reader.points[1].x);
    EXPECT_EQ(0.0, reader.points[1].z);
}

TEST_F(EntitiesFile, BlockDefinitionsCommentsAndOtherEntitiesAreNotRead) {
    const std::vector<std::string> all = reader.CollectLayers(POINTS | BLOCKS | LINES | POLYLINES | DTM);
    EXPECT_EQ(0, std::count(all.begin(), all.end(), "HIDDEN"));
    EXPECT_EQ(0, std::count(all.begin(), all.end(), "Notes"));
    EXPECT_EQ((std::vector<std::string>{"Kerb", "Survey Pts"}), reader.CollectLayers(POINTS | LINES));
    ASSERT_EQ(1u, reader.lines.size());
    EXPECT_DOUBLE_EQ(4.0, reader.lines[0].GetEnd().x);
    EXPECT_DOUBLE_EQ(6.0, reader.lines[0].GetEnd().z);
}

TEST_F(EntitiesFile, PolylinesIn2DAnd3D) {
    ASSERT_EQ(4u, reader.polylines.size());
    // 2D POLYLINE: vertices carry its extrusion and its elevation.
    const DXF::PolylineC& contour = reader.polylines[0];
    ASSERT_EQ(2u, contour.vertices.size());
    DXF::Point3DC w;
    contour.vertices[0].ToWcs(w);
    EXPECT_DOUBLE_EQ(-2.0, w.x);
    EXPECT_DOUBLE_EQ(5.0, w.y);
    EXPECT_DOUBLE_EQ(-7.5, w.z);
    // 3D POLYLINE: world coordinates as read.
    const DXF::PolylineC& breakline = reader.polylines[1];
    EXPECT_TRUE(breakline.vertices[1].extrusion.IsDefault());
    EXPECT_DOUBLE_EQ(2.0, breakline.vertices[1].z);
    // No group 70 after a 3D polyline: 2D again, so the elevation applies.
    EXPECT_DOUBLE_EQ(4.0, reader.polylines[2].vertices[0].z);
    // LWPOLYLINE: elevation on every vertex, in the order of the file.
    const DXF::PolylineC& edge = reader.polylines[3];
    EXPECT_EQ("Edge", edge.Layer());
    ASSERT_EQ(3u, edge.vertices.size());
    EXPECT_DOUBLE_EQ(1.0, edge.vertices[0].x);
    EXPECT_DOUBLE_EQ(3.0, edge.vertices[2].y);
    for (const auto& v : edge.vertices) EXPECT_DOUBLE_EQ(12.5, v.z);
}

TEST_F(EntitiesFile, InsertsCarryTheirAttributesAndOneAtTheOriginIsDropped) {
    ASSERT_EQ(1u, reader.blocks.size());
    const DXF::PointC& mh = reader.blocks[0];
    ASSERT_EQ(2u, mh.entityAttributes.Size());
    EXPECT_EQ("MH 12", mh.entityAttributes.Find("NUMBER", false)->value);
    EXPECT_EQ(nullptr, mh.entityAttributes.Find("NUMBER", true));
    // The dropped INSERT's attribute lands nowhere.
    for (const auto& p : reader.points) EXPECT_TRUE(p.entityAttributes.Empty());
}

TEST(DxfReader, AnAttribWithoutATagKeepsTheTagBefore) {
    DxfReader r;
    r.ReadText(
        "0\nINSERT\n8\nMH\n10\n5\n20\n6\n"
        "0\nATTRIB\n2\nNUMBER\n1\nMH 1\n"
        "0\nATTRIB\n1\nMH 2\n"
        "0\nSEQEND\n0\nEOF\n");
    ASSERT_EQ(1u, r.blocks.size());
    const auto& items = r.blocks[0].entityAttributes.items;
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("NUMBER", items[1].tag);
    EXPECT_EQ("MH 2", items[1].value);
}

TEST(DxfReader, FaceCornerRules) {
    struct Case {
        const char* what;
        std::vector<std::array<double, 3>> c;  // four corners; an empty fourth is left out
        std::size_t faces;
        std::size_t skipped;
    };
    const Case cases[] = {
        {"triangle written as quad", {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {0, 1, 3}}, 1, 0},
        {"quadrilateral", {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 1, 4}}, 2, 0},
        {"fourth repeats the first", {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}, {0, 0, 1}}, 1, 0},
        {"no fourth corner given", {{0, 0, 1}, {1, 0, 2}, {1, 1, 3}}, 1, 0},
        {"first two coincide", {{0, 0, 1}, {0, 0, 1}, {1, 1, 3}, {0, 1, 4}}, 1, 1},
        {"all corners coincide", {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}}, 0, 1},
        {"differ only in the last digit of z", {{0, 0, 1}, {0, 0, 1.0000000001}, {1, 1, 1}, {1, 1, 1}}, 1, 0},
    };
    for (const Case& k : cases) {
        std::string text = "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\nT\n";
        for (std::size_t i = 0; i < k.c.size(); ++i)
            for (int a = 0; a < 3; ++a) {
                char v[64];
                std::snprintf(v, sizeof v, "%.12g", k.c[i][a]);
                text += std::to_string(10 * (a + 1) + static_cast<int>(i)) + "\n" + v + "\n";
            }
        text += "0\nEOF\n";
        DxfReader r;
        r.ReadText(text);
        ASSERT_EQ(1u, r.dtms.size()) << k.what;
        EXPECT_EQ(k.faces, r.dtms[0].FaceCount()) << k.what;
        EXPECT_EQ(k.skipped, r.dtms[0].skippedFaces) << k.what;
    }
}

TEST(DxfReader, QuadrilateralSplitsAlongTheFirstAndThirdCorner) {
    DxfReader r;
    r.ReadText(Dxf({{0, "3DFACE"},
                    {8, "T"},
                    {10, "0"},
                    {20, "0"},
                    {30, "1"},
                    {11, "1"},
                    {21, "0"},
                    {31, "2"},
                    {12, "1"},
                    {22, "1"},
                    {32, "3"},
                    {13, "0"},
                    {23, "1"},
                    {33, "4"},
                    {0, "EOF"}}));
    ASSERT_EQ(2u, r.dtms[0].FaceCount());
    EXPECT_EQ((std::vector<std::array<double, 3>>{{0, 0, 1}, {1, 0, 2}, {1, 1, 3}}), FaceCorners(r.dtms[0], 0));
    EXPECT_EQ((std::vector<std::array<double, 3>>{{0, 0, 1}, {1, 1, 3}, {0, 1, 4}}), FaceCorners(r.dtms[0], 1));
    EXPECT_EQ(4u, r.dtms[0].VertexCount());
}

TEST(DxfReader, SharedVerticesOfAFanAcrossLineEnds) {
    const std::string crlf = DxfTest::ReadFile(DxfTest::DataDir() / "fan_crlf.dxf");
    std::string lf, cr;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r') continue;
        lf += crlf[i];
    }
    for (char c : lf) cr += c == '\n' ? '\r' : c;
    for (const std::string* text : std::initializer_list<const std::string*>{&crlf, &lf, &cr}) {
        DxfReader r;
        r.ReadText(*text);
        ASSERT_EQ(2u, r.dtms.size());
        // "Ground Model" and "GroundModel" stay two surfaces.
        EXPECT_EQ("Ground Model", r.dtms[0].Layer());
        EXPECT_EQ("GroundModel", r.dtms[1].Layer());
        // The centre is used by six faces and held once: 1 + 6 vertices.
        EXPECT_EQ(6u, r.dtms[0].FaceCount());
        EXPECT_EQ(7u, r.dtms[0].VertexCount());
        for (std::size_t f = 0; f < 6; ++f) EXPECT_EQ(0u, r.dtms[0].faces[f][0]);
    }
}

TEST(DxfReader, NumbersAreTheLeadingDecimalPart) {
    const std::pair<const char*, double> cases[] = {
        {"12.5", 12.5}, {"-0.25", -0.25}, {"+3", 3}, {".5", 0.5}, {"1.5E3", 1500},  {"2e", 2},     {"7.5abc", 7.5},
        {"abc", 0},     {"", 0},          {"-", 0},  {"3,5", 3},  {"1e-3x", 0.001}, {"1e-400", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(value, DXF::ReadDouble(text)) << text;
    // There, but no number: told apart from a missing value, never 0.
    for (const char* text : {"nan", "NaN", "-nan", "inf", "-Infinity", "1e999", "1e309"})
        EXPECT_EQ(DXF::kBadNumber, DXF::ReadDouble(text)) << text;
    EXPECT_EQ(-12, DXF::ReadInteger("-12x"));
    EXPECT_EQ(0, DXF::ReadInteger("x1"));
    // Read whole: the same number or none.
    for (const auto& [text, value] : cases) {
        double v = -1.0;
        const bool whole = DXF::ReadWholeDouble(text, v);
        const std::string_view t(text);
        const bool expected =
            t != "" && t != "-" && t != "abc" && t != "2e" && t != "7.5abc" && t != "3,5" && t != "1e-3x";
        EXPECT_EQ(expected, whole) << text;
        if (whole) EXPECT_DOUBLE_EQ(value, v) << text;
    }
    double v = 0.0;
    for (const char* text : {"nan", "inf", "1e309", "1 5", "1.5.0", "--1", "+-1", "0x10", "1_000"})
        EXPECT_FALSE(DXF::ReadWholeDouble(text, v)) << text;
    EXPECT_TRUE(DXF::ReadWholeDouble("  -7.25e1\t", v));
    EXPECT_EQ(-72.5, v);
    long n = 0;
    EXPECT_TRUE(DXF::ReadWholeInteger(" -12 ", n));
    EXPECT_EQ(-12, n);
    EXPECT_TRUE(DXF::ReadWholeInteger("2147483647", n));
    for (const char* text : {"", "-", "12x", "1.0", "2147483648", "9999999999999", "1 2"})
        EXPECT_FALSE(DXF::ReadWholeInteger(text, n)) << text;
}

// Coordinates are read in one pass, eight digits at a time; every plain
// decimal must come out as the correctly rounded double, bit for bit, at
// every length (digits straddling eight-byte steps and the end of the text)
// and beyond what the quick path takes (more than 19 digits, exponents).
TEST(DxfReader, NumbersRoundAsTheLibraryRoundsThem) {
    std::mt19937_64 rng(2028);
    auto digits = [&](int n) {
        std::string d;
        for (int i = 0; i < n; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    int checked = 0;
    for (int whole = 0; whole <= 21; ++whole) {
        for (int fraction = -1; fraction <= 21; ++fraction) {
            for (int k = 0; k < 40; ++k) {
                std::string text = digits(whole);
                if (fraction >= 0) text.append(".").append(digits(fraction));
                if (k % 8 == 7) text.append("e").append(std::to_string(static_cast<int>(rng() % 60) - 30));
                double expected = 0.0;
                const auto r = std::from_chars(text.data(), text.data() + text.size(), expected);
                if (r.ec != std::errc() || r.ptr != text.data() + text.size()) continue;  // "", ".", "e5"
                for (const bool negative : {false, true}) {
                    const std::string signedText = (negative ? "-" : "") + text;
                    const double got = DXF::ReadDouble(signedText);
                    const double want = negative ? -expected : expected;
                    ASSERT_EQ(0, std::memcmp(&got, &want, sizeof got)) << signedText;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 30000);
    // Mantissas at the edge of what a double holds exactly.
    for (const char* text : {"9007199254740992", "9007199254740993", "9007199254740993.5", "0.1", "0.3",
                             "123456789012345678.9", "4503599627370497.5", "0000000000000000000000012.5"}) {
        double want = 0.0;
        std::from_chars(text, text + std::strlen(text), want);
        EXPECT_EQ(want, DXF::ReadDouble(text)) << text;
    }
}

// The same pairs whatever the line ends, wherever the reading buffer cuts the
// file, and with blanks around group codes and values.
TEST(DxfReader, LineEndsBuffersAndBlanksGiveTheSameDrawing) {
    std::string lf;
    for (int n = 0; n < 3000; ++n) {
        const std::string a = std::to_string(n % 97) + "." + std::to_string(n);
        lf += DxfTest::Dxf({{0, "3DFACE"},
                            {8, n % 3 ? "T" : "U"},
                            {10, a},
                            {20, "-" + a},
                            {30, "1e2"},
                            {11, a + "1"},
                            {21, "7"},
                            {31, "2"},
                            {12, "0"},
                            {22, a},
                            {32, "3.25"}});
        if (n % 50 == 0) lf += "  999\n\t a comment \t\n 0\nPOINT\n\t8\n P \n 10 \n 1.5 \n";
    }
    lf += "0\nEOF\n";
    auto withEnds = [&](const std::string& end) {
        std::string text;
        for (char c : lf) c == '\n' ? text += end : text += c;
        return text;
    };
    DxfReader reference;
    reference.ReadText(lf);
    ASSERT_EQ(2u, reference.dtms.size());
    ASSERT_EQ(60u, reference.points.size());
    EXPECT_EQ("P", reference.points[0].Layer());
    EXPECT_EQ(1.5, reference.points[0].x);
    ScratchFolder dir;
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        const std::string text = withEnds(end);
        ASSERT_GT(text.size(), std::size_t{1} << 18);  // more than one buffer
        DxfTest::WriteFile(dir / "d.dxf", text);
        DxfReader fromFile, fromText;
        ASSERT_TRUE(fromFile.Read(dir / "d.dxf")) << fromFile.ErrorText();
        fromText.ReadText(text);
        for (const DxfReader* r : {&fromFile, &fromText}) {
            ASSERT_EQ(reference.dtms.size(), r->dtms.size());
            ASSERT_EQ(reference.points.size(), r->points.size());
            for (std::size_t d = 0; d < r->dtms.size(); ++d) {
                const DXF::DtmC& got = r->dtms[d];
                const DXF::DtmC& want = reference.dtms[d];
                ASSERT_EQ(want.Layer(), got.Layer());
                ASSERT_EQ(want.VertexCount(), got.VertexCount());
                ASSERT_EQ(want.FaceCount(), got.FaceCount());
                for (std::size_t v = 0; v < got.VertexCount(); ++v) {
                    EXPECT_EQ(want.vertices[v].x, got.vertices[v].x);
                    EXPECT_EQ(want.vertices[v].y, got.vertices[v].y);
                    EXPECT_EQ(want.vertices[v].z, got.vertices[v].z);
                }
                for (std::size_t f = 0; f < got.FaceCount(); ++f) EXPECT_EQ(want.faces[f], got.faces[f]);
            }
        }
    }
}

// Vertices are found again through a table that starts as a plain search,
// keeps only some hash bits per slot and a cache of recent vertices: whatever
// the size, each distinct corner gets one number, in the order first met,
// and the same number every time it comes back.
TEST(DxfModel, VertexNumbersStayDistinctAsTheTableGrows) {
    for (const std::size_t count : {1u, 7u, 8u, 9u, 1000u, 70000u}) {
        DXF::DtmC dtm("T");
        std::vector<std::array<double, 3>> corners;
        std::mt19937_64 rng(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Near neighbours differ in the last bits only; some share x and y.
            const double x = 500000.0 + static_cast<double>(i % 300) * 0.001;
            corners.push_back({x, 6700000.0 + static_cast<double>(i / 300), static_cast<double>(rng() % 3)});
        }
        std::sort(corners.begin(), corners.end());
        corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
        for (std::size_t i = 0; i < corners.size(); ++i)
            ASSERT_EQ(i, dtm.AddVertex(corners[i][0], corners[i][1], corners[i][2])) << count;
        std::vector<std::size_t> order(corners.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (const std::size_t i : order)
            ASSERT_EQ(i, dtm.AddVertex(corners[i][0], corners[i][1], corners[i][2])) << count;
        EXPECT_EQ(corners.size(), dtm.VertexCount());
    }
    // -0 is 0; a corner that is not a number is never found again.
    DXF::DtmC dtm("T");
    EXPECT_EQ(0u, dtm.AddVertex(0.0, -0.0, 1.0));
    EXPECT_EQ(0u, dtm.AddVertex(-0.0, 0.0, 1.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(1u, dtm.AddVertex(nan, 0.0, 1.0));
    EXPECT_EQ(2u, dtm.AddVertex(nan, 0.0, 1.0));
    for (int i = 0; i < 40; ++i) dtm.AddVertex(i, i, i);
    EXPECT_EQ(0u, dtm.AddVertex(0.0, 0.0, 1.0));
    EXPECT_EQ(43u, dtm.AddVertex(nan, 0.0, 1.0));
}

// A model's lists keep their first elements in the model itself, then a
// block doubling up to the block size, then further blocks: every element
// stays in order across those ends, through copies and moves either way.
TEST(DxfModel, ChunkedListsKeepTheirElementsAcrossBlockEnds) {
    using List = DXF::ChunkedVector<std::uint32_t, 3, 2>;  // 2 in place, then 4, 8, then blocks of 8
    auto wrongIn = [](const List& list, std::size_t n) {
        std::size_t wrong = list.size() != n;
        for (std::size_t i = 0; i < n && !wrong; ++i) wrong += list[i] != 1000 + i;
        std::size_t i = 0;
        for (const std::uint32_t v : list) wrong += v != 1000 + i++;
        return wrong + (i != n);
    };
    for (const std::size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 9u, 16u, 17u, 40u}) {
        List list;
        for (std::size_t i = 0; i < n; ++i) list.push_back(static_cast<std::uint32_t>(1000 + i));
        EXPECT_EQ(0u, wrongIn(list, n)) << n;
        const List copy = list;
        EXPECT_EQ(0u, wrongIn(copy, n)) << n;
        List moved = std::move(list);
        EXPECT_EQ(0u, wrongIn(moved, n)) << n;
        EXPECT_TRUE(list.empty());
        // Moving onto a list that holds elements of its own, in place or not.
        List other;
        for (std::uint32_t i = 0; i < (n % 2 ? 3u : 1u); ++i) other.push_back(7);
        other = std::move(moved);
        EXPECT_EQ(0u, wrongIn(other, n)) << n;
        list = copy;
        list.push_back(static_cast<std::uint32_t>(1000 + n));
        EXPECT_EQ(0u, wrongIn(list, n + 1)) << n;
        list.clear();
        list.push_back(1000);
        EXPECT_EQ(0u, wrongIn(list, 1)) << n;
    }
}

// One face on each of many layers, named in mixed letter case: the models
// keep the order of their first faces and each its own face, and the layer
// list holds each name once, in byte order.
TEST(DxfReader, ManyLayersKeepTheirOrderAndFaces) {
    std::string text;
    std::vector<std::string> names;
    for (int n = 0; n < 5000; ++n) {
        names.push_back((n % 2 ? "band_" : "BAND_") + std::to_string((n * 7919) % 5000));
        const std::string x = std::to_string(n);
        text += DxfTest::Dxf({{0, "3DFACE"}, {8, names.back()}, {10, x}, {11, x + ".5"}, {22, "1"}});
    }
    // A layer seen before gets its second face.
    text += DxfTest::Dxf({{0, "3DFACE"}, {8, names[10]}, {10, "-1"}, {11, "-2"}, {22, "1"}, {0, "EOF"}});
    DxfReader r;
    r.ReadText(text);
    ASSERT_EQ(names.size(), r.dtms.size());
    for (std::size_t n = 0; n < names.size(); ++n) {
        ASSERT_EQ(names[n], r.dtms[n].Layer());
        ASSERT_EQ(n == 10 ? 2u : 1u, r.dtms[n].FaceCount()) << n;
        EXPECT_EQ(static_cast<double>(n), r.dtms[n].vertices[0].x);
    }
    EXPECT_EQ(-1.0, r.dtms[10].VertexPoint(r.dtms[10].faces[1][0]).x);
    const std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(std::vector<std::string>(unique.begin(), unique.end()), r.CollectLayers(DTM));
}

// A value of a group the conversion reads that is not one number refuses
// the drawing, naming the line, the group code and the value; never 0,
// never the number it starts with, never a dropped entity.
TEST(DxfReader, AValueOfAReadGroupThatIsNoNumberRefusesTheDrawing) {
    struct Entity {
        const char* what;
        std::uint32_t kinds;
        std::string head;  // the entity up to the spoilt pair
        int code;
        std::string tail;  // the rest of the drawing after it
    };
    const std::string end = "0\nENDSEC\n0\nEOF\n";
    const std::string face = "0\n3DFACE\n8\nT\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n";
    const Entity entities[] = {
        {"face corner 3 height", DTM, face, 32, end},
        {"face corner 4 northing", DTM, face + "32\n0\n", 23, end},
        {"point easting", POINTS, "0\nPOINT\n8\nP\n", 10, end},
        {"line end height", LINES, "0\nLINE\n8\nL\n10\n1\n11\n1\n", 31, end},
        {"insert northing", BLOCKS, "0\nINSERT\n8\nB\n10\n1\n", 20, end},
        {"insert extrusion", BLOCKS, "0\nINSERT\n8\nB\n10\n1\n", 230, end},
        {"lightweight polyline elevation", POLYLINES, "0\nLWPOLYLINE\n8\nW\n", 38, end},
        {"lightweight polyline flags", POLYLINES, "0\nLWPOLYLINE\n8\nW\n", 70, end},
        {"polyline elevation", POLYLINES, "0\nPOLYLINE\n8\nW\n", 30, "0\nSEQEND\n" + end},
        {"vertex easting", POLYLINES, "0\nPOLYLINE\n8\nW\n0\nVERTEX\n8\nW\n", 10, "0\nSEQEND\n" + end},
    };
    const char* const bad[] = {"*******", "-------", "nan", "",  "   ", "1,500000.000", "4200000.00O", "12.5x", "1 5",
                               "inf",     "1e999",   "-",   ".", "2e"};
    for (const Entity& e : entities) {
        const std::string head = "0\nSECTION\n2\nENTITIES\n" + e.head + std::to_string(e.code) + "\n";
        const std::size_t line = static_cast<std::size_t>(std::count(head.begin(), head.end(), '\n')) + 1;
        for (const char* value : bad) {
            const std::string why = std::string(e.what) + " '" + value + "'";
            DxfReader r;
            EXPECT_FALSE(r.ReadText(head + value + "\n" + e.tail)) << why;
            const std::string& text = r.ErrorText();
            EXPECT_NE(std::string::npos, text.find("line " + std::to_string(line) + ":")) << why << ": " << text;
            EXPECT_NE(std::string::npos, text.find("group code " + std::to_string(e.code))) << why << ": " << text;
            const std::string shown =
                std::string_view(value).find_first_not_of(' ') == std::string_view::npos ? "" : value;
            EXPECT_NE(std::string::npos, text.find("'" + shown + "'")) << why << ": " << text;
            // Free where the conversion does not read that kind of entity.
            DxfReader other;
            other.SetKindsRead((POINTS | BLOCKS | LINES | POLYLINES | DTM) & ~e.kinds);
            EXPECT_TRUE(other.ReadText(head + value + "\n" + e.tail)) << why << ": " << other.ErrorText();
        }
        // Numbers as a drawing prints them, blanks around them included.
        const bool flags = e.code == 70;
        for (const char* good :
             flags ? std::vector<const char*>{"8", " -0 ", "+3", "\t7\t"}
                   : std::vector<const char*>{"12.5", " -0.25 ", "+3", ".5", "5.", "1.5E3", "1e-400", "\t7\t"}) {
            DxfReader r;
            EXPECT_TRUE(r.ReadText(head + good + "\n" + e.tail)) << e.what << " '" << good << "': " << r.ErrorText();
        }
    }
    // Groups the conversion does not read stay free, the layer's name among them.
    DxfReader r;
    EXPECT_TRUE(r.ReadText("0\nSECTION\n2\nENTITIES\n" + face + "32\n0\n8\n*******\n70\nnan\n210\n1,5\n39\n-\n" +
                           "0\nPOLYLINE\n10\n*****\n20\nx\n0\nSEQEND\n0\nINSERT\n66\nx\n10\n1\n" +
                           "0\nATTRIB\n10\n*****\n1\n12.5x\n2\nTAG\n" + end))
        << r.ErrorText();
    ASSERT_EQ(1u, r.dtms.size());
    EXPECT_EQ("*******", r.dtms[0].Layer());
    EXPECT_EQ(1u, r.FaceCount());
}

// Where the conversion does not read a kind of entity, one with a coordinate
// that is no number is dropped and counted as before; a group code too long
// for an int makes the file unreadable rather than another code.
TEST(DxfReader, EntitiesOfKindsNotReadWithCoordinatesThatAreNoNumberAreSkippedAndCounted) {
    DxfReader r;
    r.SetKindsRead(DTM);
    EXPECT_TRUE(
        r.ReadText("0\nPOINT\n8\nP\n10\n1\n20\nnan\n"
                   "0\nPOINT\n8\nP\n10\n2\n20\n3\n"
                   "0\nLINE\n8\nL\n10\n1\n11\n1e309\n"
                   "0\nINSERT\n8\nB\n10\ninf\n"
                   "0\nLWPOLYLINE\n8\nW\n10\n1\n20\n1\n10\n-inf\n20\n2\n"
                   "0\n3DFACE\n8\nT\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n"
                   "0\nEOF\n"))
        << r.ErrorText();
    ASSERT_EQ(1u, r.points.size());
    EXPECT_EQ(2.0, r.points[0].x);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.blocks.empty());
    EXPECT_TRUE(r.polylines.empty());
    EXPECT_EQ(4u, r.SkippedEntities());
    ASSERT_EQ(1u, r.dtms.size());
    EXPECT_EQ(1u, r.dtms[0].FaceCount());

    // A group code line that is no whole number would read as another code
    // (0 for an empty line, 1 for "1O"): the drawing is refused.
    for (const char* code : {"1099511627776", "1O", "", "  ", "*******", "10.0", "2 0"}) {
        DxfReader broken;
        EXPECT_FALSE(broken.ReadText("0\nPOINT\n8\nP\n" + std::string(code) + "\n5\n0\nEOF\n")) << code;
        const std::string shown = std::string_view(code).find_first_not_of(' ') == std::string_view::npos ? "" : code;
        EXPECT_NE(std::string::npos, broken.ErrorText().find("line 5: the group code '" + shown + "'"))
            << broken.ErrorText();
        EXPECT_TRUE(broken.points.empty());
    }
}

// A lightweight polyline ended without a 0 pair (by a header variable, or
// by the end of a drawing, which is then refused as cut short) is finished
// as a 0 pair would finish it: its vertices are checked and it gets its layer.
TEST(DxfReader, ALightweightPolylineEndedWithoutA0PairIsFinished) {
    struct Case {
        const char* name;
        const char* text;
        bool whole;
        std::size_t polylines;
    } cases[] = {
        {"out-of-range vertex before the last", "0\nLWPOLYLINE\n8\nW\n10\n0\n20\n8.E6603\n10\n1\n20\n1\n", false, 0},
        {"out-of-range last vertex", "0\nLWPOLYLINE\n8\nW\n10\n0\n20\n0\n10\n1\n20\ninf\n", false, 0},
        {"broken pair after a bad vertex", "0\nLWPOLYLINE\n8\nW\n10\n0\n20\n1e999\n10\n1\nx\n", false, 0},
        {"header variable after a bad vertex",
         "0\nLWPOLYLINE\n8\nW\n10\n0\n20\n8.E6603\n10\n1\n20\n1\n9\n$X\n0\nPOINT\n0\nEOF\n", true, 0},
        {"finite vertices", "0\nLWPOLYLINE\n8\nW\n10\n0\n20\n0\n10\n1\n20\n1\n", false, 1},
    };
    for (const auto& c : cases) {
        DxfReader r;
        r.SetKindsRead(DTM);  // the vertices' numbers are free
        EXPECT_EQ(c.whole, r.ReadText(c.text)) << c.name << ": " << r.ErrorText();
        ASSERT_EQ(c.polylines, r.polylines.size()) << c.name;
        for (const auto& pl : r.polylines) {
            EXPECT_EQ("W", pl.Layer()) << c.name;
            ASSERT_EQ(2u, pl.vertices.size()) << c.name;
            EXPECT_EQ(1.0, pl.vertices[1].y) << c.name;
        }
    }
}

// A drawing cut short is refused, naming the last line read, where the cut
// may lose what the conversion reads; one whose sections are whole converts
// without its EOF.
TEST(DxfReader, ADrawingCutShortIsRefusedNamingItsLastLine) {
    const std::string face = "0\n3DFACE\n8\nT\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n";
    const std::string entities = "0\nSECTION\n2\nENTITIES\n" + face + face;
    const std::string header = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n";
    const std::string blocks = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n0\nENDBLK\n";
    const std::string objects = "0\nSECTION\n2\nOBJECTS\n0\nDICTIONARY\n5\nC\n";
    const std::uint32_t all = POINTS | BLOCKS | LINES | POLYLINES | DTM;
    struct Case {
        const char* what;
        std::string text;
        std::uint32_t kinds;
        bool whole;
    };
    const Case cases[] = {
        {"inside ENTITIES, after a whole face", entities, all, false},
        {"inside ENTITIES, inside a face", entities + "0\n3DFACE\n8\nT\n10\n5\n", DTM, false},
        {"a group code without its value", entities + "0\nENDSEC\n" + "0", DTM, true},
        {"inside ENTITIES, a group code without its value", entities + "0", DTM, false},
        {"the name of a section cut off", header + "0\nENDSEC\n0\nSECTION\n", DTM, false},
        {"inside HEADER, before the entities", header, DTM, false},
        {"inside BLOCKS where inserts are read", header + "0\nENDSEC\n" + blocks, BLOCKS | POINTS, false},
        {"inside BLOCKS before the entities", header + "0\nENDSEC\n" + blocks, DTM, false},
        {"inside BLOCKS after the entities, inserts read", entities + "0\nENDSEC\n" + blocks, all, false},
        {"inside BLOCKS after the entities, faces read", entities + "0\nENDSEC\n" + blocks, DTM, true},
        {"inside OBJECTS after the entities", entities + "0\nENDSEC\n" + objects, all, true},
        {"a new section where ENTITIES should end", entities + objects + "0\nENDSEC\n0\nEOF\n", DTM, false},
        {"whole sections without EOF", header + "0\nENDSEC\n" + entities + "0\nENDSEC\n", all, true},
        {"whole sections, EOF cut", entities + "0\nENDSEC\n0\nEO", all, true},
        {"no sections: inside the last entity", face + face, DTM, false},
        {"no sections: inside a point", face + "0\nPOINT\n10\n1\n", DTM, false},
        {"no sections: a code line alone", "0", DTM, false},
        {"no sections, ended by EOF", face + face + "0\nEOF\n", DTM, true},
        {"blank line after EOF", entities + "0\nENDSEC\n0\nEOF\n\n", all, true},
        {"anything after EOF", entities + "0\nENDSEC\n0\nEOF\n\x1a\n\nx\n", all, true},
        {"inside ENTITIES, a group code line cut in its middle", entities + " ", DTM, false},
        {"inside ENTITIES, a value line cut in its middle", entities + "0\n3DF", DTM, false},
    };
    for (const Case& c : cases) {
        DxfReader r;
        r.SetKindsRead(c.kinds);
        EXPECT_EQ(c.whole, r.ReadText(c.text)) << c.what << ": " << r.ErrorText();
        const std::size_t lines =
            static_cast<std::size_t>(std::count(c.text.begin(), c.text.end(), '\n')) + (c.text.ends_with('\n') ? 0 : 1);
        if (!c.whole && !std::string_view(c.what).starts_with("a new section")) {
            EXPECT_NE(std::string::npos, r.ErrorText().find("line " + std::to_string(lines) + ", the last line read"))
                << c.what << ": " << r.ErrorText();
        }
        if (c.whole && (c.kinds & DTM)) EXPECT_EQ(2u, r.FaceCount()) << c.what;
    }
}

TEST(DxfReader, ValuesAreTrimmedOnlyAtTheEnds) {
    DxfReader r;
    r.ReadText("  0\nPOINT\n  8\n\t A B \t\n 10\n  1.5  \n  0\nEOF\n");
    ASSERT_EQ(1u, r.points.size());
    EXPECT_EQ("A B", r.points[0].Layer());
    EXPECT_DOUBLE_EQ(1.5, r.points[0].x);
}

TEST(DxfReader, WindowsCodePageNamesBecomeUtf8) {
    DxfReader r;
    r.ReadText(Dxf({{0, "POINT"},
                    {8,
                     "Stra\xdf"
                     "e"},
                    {0, "POINT"},
                    {8, "Gr\xc3\xbcn"},
                    {0, "EOF"}}));
    ASSERT_EQ(2u, r.points.size());
    EXPECT_EQ(
        "Stra\xc3\x9f"
        "e",
        r.points[0].Layer());
    EXPECT_EQ("Gr\xc3\xbcn", r.points[1].Layer());
}

TEST(DxfReader, ClearForgetsTheFirstFileAndLayersOrderByFirstFace) {
    DxfReader r;
    r.ReadText(Dxf({{0, "POINT"}, {8, "P"}, {0, "EOF"}}));
    r.Clear();
    r.ReadText(Dxf({{0, "3DFACE"},
                    {8, "B"},
                    {10, "0"},
                    {11, "1"},
                    {22, "1"},
                    {0, "3DFACE"},
                    {8, "A"},
                    {10, "0"},
                    {11, "1"},
                    {22, "1"},
                    {0, "3DFACE"},
                    {8, "B"},
                    {10, "5"},
                    {11, "6"},
                    {22, "1"},
                    {0, "EOF"}}));
    EXPECT_TRUE(r.points.empty());
    ASSERT_EQ(2u, r.dtms.size());
    EXPECT_EQ("B", r.dtms[0].Layer());
    EXPECT_EQ(2u, r.dtms[0].FaceCount());
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), r.CollectLayers(DTM));
}

TEST(DxfReader, MissingFileAndTruncatedFile) {
    DxfReader r;
    EXPECT_FALSE(r.Read(DxfTest::DataDir() / "no-such-file.dxf"));
    EXPECT_FALSE(r.ErrorText().empty());
    // A folder opens but cannot be read.
    EXPECT_FALSE(r.Read(DxfTest::DataDir()));
    EXPECT_FALSE(r.ErrorText().empty());
    // Cut short inside an entity: refused, from a file as from text.
    ScratchFolder dir;
    const std::string cut =
        Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {8, "P"}, {0, "POINT"}, {8, "Q"}}) + "10\n";
    DxfTest::WriteFile(dir / "cut.dxf", cut);
    EXPECT_FALSE(r.Read(dir / "cut.dxf"));
    EXPECT_NE(std::string::npos, r.ErrorText().find("line 13, the last line read")) << r.ErrorText();
    EXPECT_FALSE(r.ReadText(cut));
    EXPECT_NE(std::string::npos, r.ErrorText().find("inside its ENTITIES section")) << r.ErrorText();
}

TEST(DxfReader, PublicSamplesGiveTheFacesTheyHold) {
    const std::filesystem::path dir = DxfTest::ReferenceDir() / "samples" / "dxf";
    if (!std::filesystem::exists(dir)) GTEST_SKIP() << "reference samples not found at " << dir;
    struct Sample {
        const char* file;
        const char* layer;
        std::size_t faces;
        std::size_t skipped;
    };
    // Counted from the files: a quad is two triangles, a triangle one, and a
    // face with only two distinct corners none.
    const Sample samples[] = {
        {"gdal-3dface.dxf", "0", 3, 0},             // a triangle and a quad
        {"ezdxf-3dface.dxf", "0", 22 * 2 + 7, 15},  // 22 quads, 7 triangles, 15 degenerate
        {"ezdxf-Minimal_DXF_AC1006.dxf", "1", 3, 0},
    };
    for (const Sample& s : samples) {
        DxfReader r;
        ASSERT_TRUE(r.Read(dir / s.file)) << s.file;
        ASSERT_EQ(1u, r.dtms.size()) << s.file;
        EXPECT_EQ(s.layer, r.dtms[0].Layer()) << s.file;
        EXPECT_EQ(s.faces, r.FaceCount()) << s.file;
        EXPECT_EQ(s.skipped, r.SkippedFaces()) << s.file;
    }
}
