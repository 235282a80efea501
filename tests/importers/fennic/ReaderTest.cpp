// Fennic's LandXML reads over hand-made files: the road alignment and its
// name, the stringlines of a stringline file with their pieces and layers,
// the second pass over the horizontal file, and failures.
//
// road.xml: alignments "Ramp A" (with a profile), "Ramp B" (no profile),
// "Road" (the last with geometry) and "Empty" (none), then a surface
// "Design" with the breakline "Kerb L". strings.xml: an alignment (not read
// for stringlines), surface "Top" with two breaklines "Edge", data points
// "Spots" given as plan points and a one-point breakline "Ditch"; surface
// "Sub" with a third "Edge" and "Base".
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "FennicTestEnv.h"

namespace {

namespace Entry = Fennic::Entry;
using FennicReader = FennicTest;

bool ImportHz(const std::string& path, THzElements& hz, std::string& sName) {
    TStaEquations staEq;
    return Entry::ImportHzAligment(hz, staEq, sName, path, 1);
}

std::vector<std::string> Names(const TStringLines& s) {
    std::vector<std::string> names;
    for (int i = 1; i <= s.nCount; ++i) names.push_back(s.Lines[i].sName);
    return names;
}

TEST_F(FennicReader, TheRoadIsTheLastAlignmentWithGeometryUnderItsOwnName) {
    THzElements hz;
    std::string sName;
    TStaEquations staEq;
    ASSERT_TRUE(Entry::ImportHzAligment(hz, staEq, sName, Data("road.xml"), 1));
    EXPECT_EQ(sName, "Road") << "neither the breakline after it nor the alignment without geometry";
    ASSERT_EQ(UBound(hz), 2);
    EXPECT_NEAR(hz[2].dRadius, 100, 1e-12);
    EXPECT_NEAR(hz[2].dStartAzimuth, 0, 1e-9);
    ASSERT_EQ(UBound(staEq), 1);
    EXPECT_EQ(staEq[1].dStationAhead, 120);
    // Ramp A, Ramp B, Road and Kerb L: the stringline import reads the file again.
    EXPECT_TRUE(Entry::HzFileState().bHzFileHasStrLns);
    EXPECT_EQ(Entry::HzFileState().sHzAligmentName, "Road");
    EXPECT_EQ(Boxes(), "");
}

// The road file is read a second time when it holds two or more
// stringlines: alignments with geometry and lists of two or more points.
TEST_F(FennicReader, WhenTheRoadFileCountsAsHoldingStringlines) {
    const std::string line =
        "<CoordGeom><Line staStart=\"0\" length=\"10\"><Start>0 0</Start><End>10 0</End></Line></CoordGeom>";
    const auto alignment = [&](const char* name, bool bGeometry) {
        return std::string("<Alignment name=\"") + name + "\" length=\"10\" staStart=\"0\">" + (bGeometry ? line : "") +
               "</Alignment>";
    };
    const auto surface = [](const char* points) {
        return std::string("<Surfaces><Surface name=\"S\"><SourceData><Breaklines><Breakline name=\"B\"><PntList3D>") +
               points + "</PntList3D></Breakline></Breaklines></SourceData></Surface></Surfaces>";
    };
    struct Case {
        const char* what;
        std::string body;
        bool bSecondPass;
    } cases[] = {
        {"one alignment", "<Alignments>" + alignment("R", true) + "</Alignments>", false},
        {"and a breakline", "<Alignments>" + alignment("R", true) + "</Alignments>" + surface("0 0 1 0 5 1"), true},
        {"and a one-point breakline", "<Alignments>" + alignment("R", true) + "</Alignments>" + surface("0 0 1"),
         false},
        {"and an alignment without geometry",
         "<Alignments>" + alignment("R", true) + alignment("X", false) + "</Alignments>", false},
        {"two alignments", "<Alignments>" + alignment("X", true) + alignment("R", true) + "</Alignments>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            Write("hz.xml", "<LandXML><Units><Metric linearUnit=\"meter\"/></Units>" + c.body + "</LandXML>");
        THzElements hz;
        std::string sName;
        ASSERT_TRUE(ImportHz(path, hz, sName));
        EXPECT_EQ(sName, "R");
        EXPECT_EQ(Entry::HzFileState().bHzFileHasStrLns, c.bSecondPass);
    }
}

TEST_F(FennicReader, StringlinesOfTheStringlineFileAndTheOtherAlignmentsOfTheRoadFile) {
    THzElements hz;
    std::string sName;
    ASSERT_TRUE(ImportHz(Data("road.xml"), hz, sName));
    TStringLines s;
    ASSERT_TRUE(Entry::ImportStrLnAligment(s, Data("strings.xml")));
    EXPECT_EQ(Names(s),
              (std::vector<std::string>{"Edge", "Edge", "Spots", "Edge", "Base", "Ramp A", "Ramp B", "Kerb L"}));
    ASSERT_EQ(UBound(s.Lines), s.nCount);

    // The three "Edge" lists, in two surfaces, are one stringline of three pieces.
    EXPECT_EQ(s.Lines[1].nState, -1);
    EXPECT_EQ(s.Lines[1].nNextPiece, 2);
    EXPECT_EQ(s.Lines[2].nState, 1);
    EXPECT_EQ(s.Lines[2].nNextPiece, 4);
    EXPECT_EQ(s.Lines[4].nState, 1);
    EXPECT_EQ(s.Lines[4].nNextPiece, -1);
    // First piece: (1004, 2000) .. (1004, 2070), 70 m; the second starts 5 m
    // beyond its end (3 m east, 4 m north), the third 8 m beyond the second's end.
    EXPECT_NEAR(s.Lines[1].dEndChainage, 70, 1e-9);
    EXPECT_NEAR(s.Lines[2].Hz[1].dStartChainage, 75, 1e-9);
    EXPECT_NEAR(s.Lines[2].dEndChainage, 75 + 27, 1e-9);
    EXPECT_NEAR(s.Lines[4].Hz[1].dStartChainage, 102 + 4, 1e-9);
    EXPECT_NEAR(s.Lines[1].Vt[2].dHeight, 20.6, 1e-12);

    // Plan points give null heights, never 0.
    const TStringLine& spots = s.Lines[3];
    ASSERT_EQ(UBound(spots.Vt), 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(spots.Vt[i].dHeight, NULL_VALUE) << i;

    // Other alignments of the road file: regular geometry, each with its own
    // profile only; the road itself and the alignment without geometry give none.
    const TStringLine& rampA = s.Lines[6];
    const TStringLine& rampB = s.Lines[7];
    EXPECT_TRUE(rampA.bGeometry);
    EXPECT_TRUE(rampB.bGeometry);
    EXPECT_EQ(UBound(rampA.Hz), 1);
    EXPECT_EQ(rampA.Hz[1].dStartX, 1010);
    EXPECT_GE(UBound(rampA.Vt), 1);
    EXPECT_EQ(rampA.Vt[1].dHeight, 20);
    EXPECT_EQ(UBound(rampB.Vt), 0) << "no profile of its own, and none inherited from Ramp A";
    EXPECT_EQ(rampB.dEndChainage, 60);
    EXPECT_FALSE(s.Lines[8].bGeometry);

    // Layers: each surface's stringlines, a split one under its first piece
    // and once only; the one-point "Ditch" lends its index to nobody; the last
    // layer also takes what the second pass added.
    ASSERT_EQ(s.Layers.size(), 3u);
    EXPECT_EQ(s.Layers[0].sName, "Top");
    EXPECT_EQ(s.Layers[0].Indexes, (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(s.Layers[1].sName, "Sub");
    EXPECT_EQ(s.Layers[1].Indexes, (std::vector<int16_t>{1, 5}));
    EXPECT_EQ(s.Layers[2].sName, "Design");
    EXPECT_EQ(s.Layers[2].Indexes, (std::vector<int16_t>{8, 6, 7}));
    EXPECT_EQ(Boxes(), "");
}

// The same file as horizontal and stringline file: its point lists are read
// once, its other alignments added once.
TEST_F(FennicReader, TheSameFileForBothRowsReadsItsListsOnce) {
    THzElements hz;
    std::string sName;
    ASSERT_TRUE(ImportHz(Data("road.xml"), hz, sName));
    const std::string sOther = (std::filesystem::path(Data("")) / ".." / "fennic" / "road.xml").string();
    TStringLines s;
    ASSERT_TRUE(Entry::ImportStrLnAligment(s, sOther));
    EXPECT_EQ(Names(s), (std::vector<std::string>{"Kerb L", "Ramp A", "Ramp B"}));
    EXPECT_EQ(s.Lines[1].nState, 0);
    ASSERT_EQ(s.Layers.size(), 1u);
    EXPECT_EQ(s.Layers[0].Indexes, (std::vector<int16_t>{1, 2, 3}));
}

// A breakline of the road file that continues a stringline of the
// stringline file is a piece of it: that stringline keeps its one layer.
TEST_F(FennicReader, ASecondPassPieceOfAFirstPassStringlineLeavesItInItsLayer) {
    const std::string strings = Write("strings1.xml",
                                      "<LandXML><Surfaces><Surface name=\"Top\"><SourceData><Breaklines>"
                                      "<Breakline name=\"Edge\"><PntList3D>0 0 1 0 10 2</PntList3D></Breakline>"
                                      "</Breaklines></SourceData></Surface></Surfaces></LandXML>");
    const std::string road = Write("road1.xml",
                                   "<LandXML><Units><Metric linearUnit=\"meter\"/></Units><Alignments>"
                                   "<Alignment name=\"R\" length=\"10\" staStart=\"0\"><CoordGeom><Line length=\"10\" "
                                   "staStart=\"0\"><Start>0 0</Start><End>10 0</End></Line></CoordGeom></Alignment>"
                                   "</Alignments><Surfaces><Surface name=\"Design\"><SourceData><Breaklines>"
                                   "<Breakline name=\"Edge\"><PntList3D>0 10 2 0 20 3</PntList3D></Breakline>"
                                   "<Breakline name=\"Kerb\"><PntList3D>5 0 1 5 20 3</PntList3D></Breakline>"
                                   "</Breaklines></SourceData></Surface></Surfaces></LandXML>");
    THzElements hz;
    std::string sName;
    ASSERT_TRUE(ImportHz(road, hz, sName));
    ASSERT_TRUE(Entry::HzFileState().bHzFileHasStrLns);
    TStringLines s;
    ASSERT_TRUE(Entry::ImportStrLnAligment(s, strings));
    ASSERT_EQ(Names(s), (std::vector<std::string>{"Edge", "Edge", "Kerb"}));
    EXPECT_EQ(s.Lines[2].nState, 1) << "the road file's Edge continues the first";
    ASSERT_EQ(s.Layers.size(), 2u);
    EXPECT_EQ(s.Layers[0].sName, "Top");
    EXPECT_EQ(s.Layers[0].Indexes, (std::vector<int16_t>{1}));
    EXPECT_EQ(s.Layers[1].sName, "Design");
    EXPECT_EQ(s.Layers[1].Indexes, (std::vector<int16_t>{3}));
    EXPECT_EQ(Boxes(), "");
}

TEST_F(FennicReader, WithoutAStringlineInTheRoadFileOnlyTheStringlineFileIsRead) {
    const std::string road = Write("one.xml",
                                   "<LandXML><Units><Metric linearUnit=\"meter\"/></Units><Alignments>"
                                   "<Alignment name=\"R\" length=\"10\" staStart=\"0\"><CoordGeom><Line length=\"10\" "
                                   "staStart=\"0\"><Start>0 0</Start><End>10 0</End></Line></CoordGeom></Alignment>"
                                   "</Alignments></LandXML>");
    THzElements hz;
    std::string sName;
    ASSERT_TRUE(ImportHz(road, hz, sName));
    EXPECT_FALSE(Entry::HzFileState().bHzFileHasStrLns);
    TStringLines s;
    ASSERT_TRUE(Entry::ImportStrLnAligment(s, Data("strings.xml")));
    EXPECT_EQ(s.nCount, 5);
    // A stringline file without surfaces then yields nothing: false.
    TStringLines none;
    EXPECT_FALSE(Entry::ImportStrLnAligment(none, road));
    EXPECT_EQ(none.nCount, 0);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(FennicReader, AnAlignmentOfTheRoadFileEndingBeyondRangeFailsTheSecondPass) {
    // "Ramp" ends at 1e308 + 1e308: it becomes a stringline only in the
    // second pass, which stops there; the first pass's set is kept.
    const std::string road =
        Write("road.xml",
              "<LandXML><Units><Metric linearUnit=\"meter\"/></Units><Alignments>"
              "<Alignment name=\"Ramp\" length=\"1e308\" staStart=\"1e308\"><CoordGeom><Line length=\"1e308\" "
              "staStart=\"1e308\"><Start>0 0</Start><End>10 0</End></Line></CoordGeom></Alignment>"
              "<Alignment name=\"R\" length=\"10\" staStart=\"0\"><CoordGeom><Line length=\"10\" "
              "staStart=\"0\"><Start>0 0</Start><End>10 0</End></Line></CoordGeom></Alignment>"
              "</Alignments><Surfaces><Surface name=\"S\"><SourceData><Breaklines>"
              "<Breakline name=\"K\"><PntList3D>0 5 1 10 5 2</PntList3D></Breakline>"
              "</Breaklines></SourceData></Surface></Surfaces></LandXML>");
    THzElements hz;
    std::string sName;
    ASSERT_TRUE(ImportHz(road, hz, sName)) << Boxes();
    ASSERT_TRUE(Entry::HzFileState().bHzFileHasStrLns);
    TStringLines s;
    EXPECT_FALSE(Entry::ImportStrLnAligment(s, Data("strings.xml")));
    EXPECT_EQ(s.nCount, 5);
    for (int i = 1; i <= s.nCount; ++i) EXPECT_TRUE(std::isfinite(s.Lines[i].dEndChainage)) << i;
    ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
    EXPECT_NE(Boxes().find("Overflow"), std::string::npos) << Boxes();
}

TEST_F(FennicReader, NamelessListsAreNamedAfterTheirFile) {
    const std::string path = Write("lists.xml",
                                   "<LandXML><Surfaces><Surface name=\"S\"><SourceData><Breaklines>"
                                   "<Breakline><PntList3D>0 0 1 0 10 2</PntList3D></Breakline>"
                                   "<Breakline><PntList3D>5 0 1 5 10 2</PntList3D></Breakline>"
                                   "</Breaklines></SourceData></Surface></Surfaces></LandXML>");
    TStringLines s;
    ASSERT_TRUE(Entry::ImportStrLnAligment(s, path));
    EXPECT_EQ(Names(s), (std::vector<std::string>{"StringLine_lists_1", "StringLine_lists_2"}));
    EXPECT_EQ(s.Lines[2].nState, 0) << "two lists, not pieces of one";
    EXPECT_EQ(Boxes(), "Error reading attribute 'name'|");
}

TEST_F(FennicReader, FailedReadsAnswerFalseWithOneReport) {
    const std::string broken = Write("broken.xml", "<LandXML><Surfaces><Surface name=\"S\"></Surfaces></LandXML>");
    {
        TStringLines s;
        EXPECT_FALSE(Entry::ImportStrLnAligment(s, broken));
        EXPECT_EQ(boxes->shown.size(), 1u);
        EXPECT_EQ(Boxes().rfind("Error n:", 0), 0u);
        EXPECT_NE(Log().find("in ImportStrLnAligment"), std::string::npos);
    }
    boxes->shown.clear();
    {
        THzElements hz;
        std::string sName;
        EXPECT_FALSE(ImportHz(broken, hz, sName));
        EXPECT_EQ(boxes->shown.size(), 1u);
        EXPECT_FALSE(Entry::HzFileState().bHzFileHasStrLns);
    }
    boxes->shown.clear();
    // The road file is gone by the second pass: the first pass's set stays.
    const std::string road = Write("road.xml", "");
    std::filesystem::copy_file(Data("road.xml"), road, std::filesystem::copy_options::overwrite_existing);
    THzElements hz;
    std::string sName;
    ASSERT_TRUE(ImportHz(road, hz, sName));
    std::filesystem::remove(road);
    TStringLines s;
    EXPECT_FALSE(Entry::ImportStrLnAligment(s, Data("strings.xml")));
    EXPECT_EQ(s.nCount, 5);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(Boxes().rfind("Unhandler Error in ImportStrLnAligment\r\n", 0), 0u) << Boxes();
}

}  // namespace

namespace {

// Real exports declare their code page: the names come out in UTF-8.
TEST_F(FennicReader, FilesInSingleByteCodePagesGiveTheirNamesInUtf8) {
    for (const char* file : {"road_cp1250.xml", "road_iso8859_2.xml"}) {
        SCOPED_TRACE(file);
        THzElements hz;
        std::string sName;
        ASSERT_TRUE(ImportHz(Data(file), hz, sName)) << Boxes();
        EXPECT_EQ(sName, "\u017Dab\u010D\u00ED H\u016Frka \u0160\u010E");
        TStringLines s;
        ASSERT_TRUE(Entry::ImportStrLnAligment(s, Data(file))) << Boxes();
        ASSERT_EQ(s.nCount, 1);
        EXPECT_EQ(s.Lines[1].sName, "Obrubn\u00EDk \u0161");
        ASSERT_EQ(s.Layers.size(), 1u);
        EXPECT_EQ(s.Layers[0].sName, "Okraj \u013Eav\u00FD");
    }
    EXPECT_EQ(Boxes(), "");
}

}  // namespace
