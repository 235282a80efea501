/*
 * Writes small LandXML documents to disk, reads them with Entry::ReadBoskoXml and checks the
 * stringlines, the layers, the message boxes and the log that come of it. The helpers nest:
 * Breakline goes into Surface, and Surface or an alignment text goes into Doc. Point lists give Y
 * before X, then the height. The tests count lines, elements and vertices from index 1, so a
 * vector of size 1 holds nothing read; layers count from 0. The message boxes belong to the
 * fixture, so a test that reads several files and counts boxes clears them between reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoskoTestEnv.h"
#include "importers/bosko/Entry.h"

namespace {

using namespace Bosko;

std::string Doc(const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n" +
           body + "\n</LandXML>\n";
}

// The element name is a parameter because DataPoints is read through the same path as Breakline.
// The points must come in threes, as the text always goes into a PntList3D.
std::string Breakline(const std::string& name, const std::string& points, const char* element = "Breakline") {
    return std::string("<") + element + " name=\"" + name + "\"><PntList3D>" + points + "</PntList3D></" + element +
           ">";
}

std::string Surface(const std::string& name, const std::string& inner) {
    return "<Surfaces><Surface name=\"" + name + "\"><SourceData><Breaklines>" + inner +
           "</Breaklines></SourceData></Surface></Surfaces>";
}

// Opens Alignments and leaves it open, so that kArcAlignment, which closes it, can follow
// directly. Used alone, this text needs a closing tag after it, and kArcAlignment needs an opening
// tag before it.
const std::string kLineAlignment =
    "<Alignments><Alignment name=\"A1\" length=\"100\" staStart=\"0\"><CoordGeom>"
    "<Line staStart=\"0\" length=\"100\"><Start>0 0</Start><End>100 0</End></Line></CoordGeom>"
    "<Profile><ProfAlign name=\"p\"><PVI>0 10</PVI><PVI>100 12</PVI></ProfAlign></Profile></Alignment>";

// An arc of radius 100 turning left (ccw) over 50 m from (500, 0) heading
// north around (400, 0), from station 1000.
const std::string kArcAlignment =
    "<Alignment name=\"A2\" length=\"50\" staStart=\"1000\"><CoordGeom>"
    "<Curve staStart=\"1000\" rot=\"ccw\" radius=\"100\" length=\"50\"><Start>0 500</Start><Center>0 400</Center>"
    "<End>47.942554 487.758256</End></Curve></CoordGeom></Alignment></Alignments>";

using LandXmlStrings = BoskoTest;

TEST_F(LandXmlStrings, AlignmentsAndBreaklinesInDocumentOrderWithSameNamedBreaklinesLinked) {
    const std::string doc = Doc(kLineAlignment + kArcAlignment +
                                Surface("S1", Breakline("B1", "0 0 5 0 4 5.5 0 10 6") +
                                                  Breakline("B1", "0 20 7 0 30 0") + Breakline("B1", "0 40 8 0 45 9")));
    TStringLines set;
    ASSERT_TRUE(Entry::ReadBoskoXml(set, Write("s.xml", doc))) << Boxes();
    ASSERT_EQ(set.nCount, 5);
    const TStringLine& a1 = set.Lines[1];
    const TStringLine& a2 = set.Lines[2];
    EXPECT_EQ(a1.sName, "A1");
    EXPECT_TRUE(a1.bGeometry);
    EXPECT_EQ(a1.nState, 0);
    // One Line element gives size 2, since index 0 is not an element of the file.
    ASSERT_EQ(a1.Hz.size(), 2u);
    EXPECT_DOUBLE_EQ(a1.dEndChainage, 100);
    // Index 0 and the two PVI give three entries. The bound is a minimum, so further vertices
    // would not fail the test.
    ASSERT_GE(a1.Vt.size(), 3u);  // the profile of the first alignment stays with it
    EXPECT_DOUBLE_EQ(a1.Vt[1].dHeight, 10);
    EXPECT_EQ(a2.sName, "A2");
    EXPECT_DOUBLE_EQ(a2.dStartChainage, 1000);
    EXPECT_DOUBLE_EQ(a2.dEndChainage, 1050);
    EXPECT_EQ(a2.Vt.size(), 1u);  // no profile of its own
    // The sign of the radius carries the turn: rot="ccw" comes out negative.
    EXPECT_LT(a2.Hz[1].dRadius, 0);

    const TStringLine& b1 = set.Lines[3];
    const TStringLine& b2 = set.Lines[4];
    const TStringLine& b3 = set.Lines[5];
    for (const TStringLine* b : {&b1, &b2, &b3}) {
        EXPECT_EQ(b->sName, "B1");
        EXPECT_FALSE(b->bGeometry);
    }
    // The links of a chain: the first piece has state -1, each later piece has the index of the
    // first piece as its state (3 for both, not 4 for the last), and nNextPiece leads to the
    // following piece until -1 ends the chain. A line without namesakes has state 0.
    EXPECT_EQ(b1.nState, -1);
    EXPECT_EQ(b1.nNextPiece, 4);
    EXPECT_EQ(b2.nState, 3);
    EXPECT_EQ(b2.nNextPiece, 5);
    EXPECT_EQ(b3.nState, 3);
    EXPECT_EQ(b3.nNextPiece, -1);
    // The chainage goes on from the end point of the piece before: 10 + 10.
    EXPECT_DOUBLE_EQ(b1.dEndChainage, 10);
    EXPECT_DOUBLE_EQ(b2.dStartChainage, 20);
    // The shift reaches the elements and the profile as well as the line. B1 ends at X 10 and its
    // second piece starts at X 20, so chainage 10 plus a gap of 10 gives 20 for all three.
    EXPECT_DOUBLE_EQ(b2.Hz[1].dStartChainage, 20);
    EXPECT_DOUBLE_EQ(b2.dEndChainage, 30);
    ASSERT_EQ(b2.Vt.size(), 3u);
    EXPECT_DOUBLE_EQ(b2.Vt[1].dChainage, 20);
    EXPECT_DOUBLE_EQ(b2.Vt[2].dChainage, 30);
    EXPECT_DOUBLE_EQ(b2.Vt[2].dHeight, NULL_VALUE);  // a height of 0 is no height
    // Second piece ends at chainage 30 and X 30, the third starts at X 40: 30 + 10 = 40, and its
    // own 5 m bring it to 45.
    EXPECT_DOUBLE_EQ(b3.dStartChainage, 40);
    EXPECT_DOUBLE_EQ(b3.dEndChainage, 45);

    // One layer for the surface, listing its stringlines; the alignments stand in none.
    ASSERT_EQ(set.Layers.size(), 1u);
    EXPECT_EQ(set.Layers[0].sName, "S1");
    // The layer holds indexes into set.Lines, not names, so the two alignments ahead of the
    // breaklines move the first index to 3.
    EXPECT_EQ(set.Layers[0].Indexes, (std::vector<int16_t>{3, 4, 5}));
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(LandXmlStrings, ABreaklineNamedLikeAnAlignmentGoesOnFromTheAlignmentsEndPoint) {
    // The breakline starts 3 east and 4 north of the arc's end.
    const double x = 400 + 100 * std::cos(0.5) + 3, y = 100 * std::sin(0.5) + 4;
    // Y goes first in each point. Nine decimals keep the rounding of the text far below the 1e-6
    // tolerance used for the chainages.
    const std::string points = BoskoTestData::F(y, 1, 9) + " " + BoskoTestData::F(x, 1, 9) + " 1 " +
                               BoskoTestData::F(y, 1, 9) + " " + BoskoTestData::F(x + 10, 1, 9) + " 2";
    TStringLines set;
    ASSERT_TRUE(Entry::ReadBoskoXml(
        set, Write("s.xml", Doc("<Alignments>" + kArcAlignment + Surface("S1", Breakline("A2", points))))));
    ASSERT_EQ(set.nCount, 2);
    EXPECT_EQ(set.Lines[1].nState, -1);
    EXPECT_EQ(set.Lines[1].nNextPiece, 2);
    EXPECT_EQ(set.Lines[2].nState, 1);
    // The gap is the straight distance from the arc's end, sqrt(3*3 + 4*4) = 5, added to the end
    // chainage 1000 + 50. The 10 m of the breakline itself then lead to 1065.
    EXPECT_NEAR(set.Lines[2].dStartChainage, 1050 + 5, 1e-6);
    EXPECT_NEAR(set.Lines[2].dEndChainage, 1050 + 5 + 10, 1e-6);
}

TEST_F(LandXmlStrings, PointListsKeepTheirSignsAndDataPointsCountAsBreaklines) {
    TStringLines set;
    ASSERT_TRUE(Entry::ReadBoskoXml(
        set,
        Write("s.xml",
              Doc(Surface("S1", Breakline("N", "-7 -5 1 10 10 2 -200 -100 3 -190 50 4") +
                                    Breakline("D", "0 0 0 0 10 0 0 20 5 0 30 0 0 40 7", "DataPoints") +
                                    "<Breakline name=\"Flat\"><PntList2D>0 0 10 10 20 0</PntList2D></Breakline>")))));
    ASSERT_EQ(set.nCount, 3);
    const TStringLine& n = set.Lines[1];
    EXPECT_EQ(n.nState, 0);
    // Four points make three elements, which with index 0 gives size 4. Element 3 therefore starts
    // at the third point, -200 -100, read as Y -200 and X -100.
    ASSERT_EQ(n.Hz.size(), 4u);
    EXPECT_DOUBLE_EQ(n.Hz[1].dStartX, -5);
    EXPECT_DOUBLE_EQ(n.Hz[1].dStartY, -7);
    EXPECT_DOUBLE_EQ(n.Hz[3].dStartX, -100);
    EXPECT_DOUBLE_EQ(n.Hz[3].dStartY, -200);
    // Leading heights of 0 give no vertices; a later one is kept as no height.
    const TStringLine& d = set.Lines[2];
    // The heights are 0, 0, 5, 0, 7 at chainages 0 to 40 in steps of 10. The first two are
    // dropped, so vertex 1 stands at 20; the 0 at 30 lies after a real height and stays as a
    // vertex with NULL_VALUE.
    ASSERT_EQ(d.Vt.size(), 4u);
    EXPECT_DOUBLE_EQ(d.Vt[1].dChainage, 20);
    EXPECT_DOUBLE_EQ(d.Vt[1].dHeight, 5);
    EXPECT_DOUBLE_EQ(d.Vt[2].dHeight, NULL_VALUE);
    EXPECT_DOUBLE_EQ(d.Vt[3].dHeight, 7);
    EXPECT_EQ(set.Layers.size(), 1u);
    // A list without heights gives a plan without a profile.
    EXPECT_EQ(set.Lines[3].Hz.size(), 3u);
    EXPECT_EQ(set.Lines[3].Vt.size(), 1u);
    EXPECT_EQ(set.Layers[0].Indexes, (std::vector<int16_t>{1, 2, 3}));
}

// One point has no length and makes no stringline. Layers refer to lines by index, so an index
// noted for the lone point would pass to whichever line is added next. Each case puts a real line
// after it, which must get index 1 and appear just in its own layer.
TEST_F(LandXmlStrings, ABreaklineOfOnePointLendsNoIndexToALaterStringline) {
    struct Case {
        const char* name;
        std::string body;
        // The layers expected, as name and indexes. A surface left with no stringline gets no
        // layer, so S1 is absent in the first case and the list is empty in the last.
        std::vector<std::pair<std::string, std::vector<int16_t>>> layers;
    } cases[] = {
        {"in another surface",
         "<Surfaces><Surface name=\"S1\"><SourceData><Breaklines>" + Breakline("Lone", "5 5 1") +
             "</Breaklines></SourceData></Surface><Surface name=\"S2\"><SourceData><Breaklines>" +
             Breakline("Real", "0 0 1 0 10 2") + "</Breaklines></SourceData></Surface></Surfaces>",
         {{"S2", {1}}}},
        {"in the same surface",
         Surface("S1", Breakline("Lone", "5 5 1") + Breakline("Real", "0 0 1 0 10 2")),
         {{"S1", {1}}}},
        {"before an alignment", Surface("S1", Breakline("Lone", "5 5 1")) + kLineAlignment + "</Alignments>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TStringLines set;
        ASSERT_TRUE(Entry::ReadBoskoXml(set, Write("s.xml", Doc(c.body)))) << Boxes();
        ASSERT_EQ(set.nCount, 1);
        // Must hold before the loop, which indexes set.Layers by the expected count.
        ASSERT_EQ(set.Layers.size(), c.layers.size());
        for (std::size_t i = 0; i < c.layers.size(); ++i) {
            EXPECT_EQ(set.Layers[i].sName, c.layers[i].first);
            EXPECT_EQ(set.Layers[i].Indexes, c.layers[i].second);
        }
    }
}

TEST_F(LandXmlStrings, WhatAddsNoStringline) {
    // Our own extension block mirrors the alignments; an alignment without
    // plan elements gives no stringline and is logged.
    const std::string doc =
        Doc(kLineAlignment +
            "<Alignment name=\"Empty\" length=\"0\" staStart=\"0\"><CoordGeom></CoordGeom></Alignment></Alignments>"
            "<OstrellLandXML><Alignments><Alignment name=\"Mirror\" length=\"100\" staStart=\"0\"><CoordGeom>"
            "<Line staStart=\"0\" length=\"100\"><Start>0 0</Start><End>100 0</End></Line></CoordGeom></Alignment>"
            "</Alignments></OstrellLandXML>");
    TStringLines set;
    ASSERT_TRUE(Entry::ReadBoskoXml(set, Write("s.xml", doc))) << Boxes();
    ASSERT_EQ(set.nCount, 1);
    EXPECT_EQ(set.Lines[1].sName, "A1");
    // The empty alignment does not fail the read: it leaves a line in the log and no message box,
    // while A1 is still delivered.
    EXPECT_NE(Log().find("LandXML alignment 'Empty' has no horizontal elements"), std::string::npos) << Log();
    EXPECT_TRUE(boxes->shown.empty()) << Boxes();
}

TEST_F(LandXmlStrings, FilesWithoutStringlinesAreRefusedWithOneReport) {
    struct Case {
        const char* name;
        std::string bytes;
        // Text looked for anywhere in the one box shown.
        const char* sBox;
    } cases[] = {
        {"only Units", Doc("<Units><Metric linearUnit=\"meter\"/></Units>"), "E_NOVALIDFILE"},
        {"a breakline of one point", Doc(Surface("S1", Breakline("Lone", "5 5 1"))), "E_NOVALIDFILE"},
        {"not well-formed", "<LandXML><Alignments></LandXML>", "Error n:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture keeps boxes from one case to the next, and the count of 1 below is meant per
        // case.
        boxes->shown.clear();
        TStringLines set;
        EXPECT_FALSE(Entry::ReadBoskoXml(set, Write("s.xml", c.bytes)));
        EXPECT_EQ(set.nCount, 0);
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        EXPECT_NE(Boxes().find(c.sBox), std::string::npos) << Boxes();
    }
    boxes->shown.clear();
    TStringLines set;
    // A path that cannot be opened is reported as an error of the procedure itself, unlike a
    // readable file that holds no stringlines.
    EXPECT_FALSE(Entry::ReadBoskoXml(set, (dir / "missing.xml").string()));
    ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
    EXPECT_NE(Boxes().find("Unhandler Error in ReadBoskoXml"), std::string::npos) << Boxes();
}

// A double ends near 1.8e308. In the first case two spans of 1e308 add up to 2e308. In the second
// each piece fits alone, but 8e307 carried on by 1.6e308 gives 2.4e308. In the third the start
// station 1e308 plus the length 1e308 is too large.
TEST_F(LandXmlStrings, NumbersBeyondRangeRefuseTheFileWithOneReport) {
    // Each makes a chainage beyond range where it is summed. In the first, a
    // later breakline of the same name links after the one that overflowed:
    // a stringline joins the set only whole, so none is left half-made to link to.
    struct Case {
        const char* name;
        std::string bytes;
        const char* sBox;
    } cases[] = {
        {"a breakline, then one of its name",
         Doc(Surface("S1", Breakline("Left", "1000 -1e308 50 1000 0 50 1000 1e308 50") +
                               Breakline("Left", "1000 10 50 1000 20 51") +
                               Breakline("Right", "1005 10 50 1005 20 51"))),
         "Overflow in line Left"},
        {"a breakline carried on beyond range",
         Doc(Surface("S1", Breakline("Left", "0 0 1 8e307 0 1") + Breakline("Left", "8e307 0 1 -8e307 0 1"))),
         "Overflow"},
        {"an alignment that ends beyond range",
         Doc("<Alignments><Alignment name=\"A1\" length=\"1e308\" staStart=\"1e308\"><CoordGeom>"
             "<Line staStart=\"1e308\" length=\"1e308\"><Start>0 0</Start><End>100 0</End></Line>"
             "</CoordGeom></Alignment></Alignments>"),
         "Overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes->shown.clear();
        TStringLines set;
        EXPECT_FALSE(Entry::ReadBoskoXml(set, Write("s.xml", c.bytes)));
        // The refusal covers the whole file: the first case also holds the valid breakline Right,
        // and it is not kept either.
        EXPECT_EQ(set.nCount, 0);
        ASSERT_EQ(boxes->shown.size(), 1u) << Boxes();
        EXPECT_NE(Boxes().find("Unhandler Error in ReadBoskoXml"), std::string::npos) << Boxes();
        EXPECT_NE(Boxes().find(c.sBox), std::string::npos) << Boxes();
    }
}

}  // namespace
