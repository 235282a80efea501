// Importing design profiles into the library, merged or replacing it, and
// the support routines the editor shares.
#include <gtest/gtest.h>

#include <cmath>

#include "editors/tunnel/TovinSupport.h"
#include "editors/tunnel/TunnelDocument.h"
#include "tests/editors/tunnel/TunnelTestSupport.h"

namespace {

using Platform::MsgAnswer;
using TunnelTest::ReadBytes;
using TunnelTest::WriteBytes;

// Each test works in the temporary folder dir and scripts its message boxes: boxes->replies holds
// the answers to give, and boxes->shown keeps what was displayed.
class LibraryTest : public TunnelTest::Fixture {
protected:
    // Of the five profiles only two can be imported: P1 with one line and P10 with an empty
    // geometry. The other three each fail for a different reason, so both a merge and a
    // replacement must bring in exactly two.
    std::string ImportFile() {
        const std::filesystem::path p = dir / "layers.xml";
        WriteBytes(
            p,
            "<?xml version=\"1.0\"?>\n<root>"
            "<TunnelProfSurf name=\"P1\" desc=\"one\"><TunnelCoordGeom name=\"P1\"><Line><Start>0 0</Start><End>0 1</End></Line></TunnelCoordGeom></TunnelProfSurf>"
            "<TunnelProfSurf name=\"P10\" desc=\"ten\"><TunnelCoordGeom name=\"P10\"/></TunnelProfSurf>"
            "<TunnelProfSurf name=\"p1\" desc=\"same as P1\"><TunnelCoordGeom name=\"p1\"/></TunnelProfSurf>"
            "<TunnelProfSurf desc=\"no name\"><TunnelCoordGeom/></TunnelProfSurf>"
            "<TunnelProfSurf name=\"Bare\" desc=\"no geometry\"/>"
            "</root>");
        return p.string();
    }
    // Pairs the profile's name with its geometry's name, so a rename that reached only one of them
    // would show as "I_CH_NAME2/P1".
    static std::vector<std::string> Names(clsTunnelDoc& doc) {
        std::vector<std::string> out;
        for (pugi::xml_node s : Xml::SelectDescendants("TunnelProfSurf", doc.LibraryRoot()))
            out.push_back(Xml::Attr(s, "name") + "/" + Xml::Attr(s.child("TunnelCoordGeom"), "name"));
        return out;
    }
    // Appends straight to the library and leaves doc.surfaces alone; a test that needs the list
    // filled beforehand calls RefillSurfaceList itself.
    static void Seed(clsTunnelDoc& doc, const char* name) {
        pugi::xml_node s = doc.LibraryRoot().append_child("TunnelProfSurf");
        s.append_attribute("name") = name;
        s.append_attribute("desc") = "mine";
        s.append_child("TunnelCoordGeom").append_attribute("name") = name;
    }
};

// Yes means merge: the library keeps its own profiles and the imported ones come after them under
// new names, even where the old name was free.
TEST_F(LibraryTest, MergeRenamesToUnusedNamesAndSkipsProfilesWithoutGeometry) {
    clsTunnelDoc doc;
    Seed(doc, "Own");
    Seed(doc, "I_CH_NAME1");  // an earlier import's name
    doc.rows.push_back({"S", "1", "1", "0", "0", "0", "Own"});
    boxes->replies = {MsgAnswer::Yes};
    // I_CH_NAME1 is already taken, so numbering goes on with 2 for P1 and 3 for P10. A merge
    // answers 0.
    EXPECT_EQ(doc.UpdateSurfaces(ImportFile()), 0);
    // P1 and P10 are taken; p1 is P1 again ignoring case; the nameless and the bare one are skipped.
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"Own/Own", "I_CH_NAME1/I_CH_NAME1", "I_CH_NAME2/I_CH_NAME2",
                                                    "I_CH_NAME3/I_CH_NAME3"}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Q_ADDLAYERS"});
    // Seed never filled the list, so four entries mean the merge rebuilt it from the whole
    // library. The imported description stays: only the name in front of " - one" is new.
    ASSERT_EQ(doc.surfaces.size(), 4u);
    EXPECT_EQ(doc.surfaces[2].sName, "I_CH_NAME2");
    EXPECT_EQ(doc.surfaces[2].sText, "I_CH_NAME2 - one");
    EXPECT_EQ(doc.rows[0].sSurface, "Own");
    const std::string log = ReadBytes(dir / "KTRN_Tovin.log");
    EXPECT_NE(log.find("Msg ImportSurfaces: design profile Bare has no TunnelCoordGeom"), std::string::npos) << log;
}

// UpdateSurfaces answers -1 for Cancel and -2 after a replacement, so a caller can tell both from
// the 0 of a merge.
TEST_F(LibraryTest, ReplaceEmptiesTheRowsDesignProfilesAndCancelChangesNothing) {
    clsTunnelDoc doc;
    Seed(doc, "Own");
    // Gives Cancel a filled list to preserve; without this call the list would be empty before and
    // after.
    doc.RefillSurfaceList();
    doc.rows.push_back({"S", "1", "1", "0", "0", "0", "Own"});
    boxes->replies = {MsgAnswer::Cancel};
    EXPECT_EQ(doc.UpdateSurfaces(ImportFile()), -1);
    EXPECT_EQ(Names(doc), std::vector<std::string>{"Own/Own"});
    EXPECT_EQ(doc.surfaces.size(), 1u);
    EXPECT_EQ(doc.rows[0].sSurface, "Own");

    boxes->replies = {MsgAnswer::No};
    EXPECT_EQ(doc.UpdateSurfaces(ImportFile()), -2);
    // The old library is gone, so numbering starts again at 1. The row's "Own" no longer exists,
    // which is why its design profile is emptied and a box says so.
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"I_CH_NAME1/I_CH_NAME1", "I_CH_NAME2/I_CH_NAME2"}));
    EXPECT_EQ(Shown().back(), "M_DESASSIGMENT");
    EXPECT_EQ(doc.rows[0].sSurface, "");
    EXPECT_EQ(doc.surfaces.size(), 2u);
}

TEST_F(LibraryTest, AnUnreadableFileChangesNothing) {
    clsTunnelDoc doc;
    Seed(doc, "Own");
    WriteBytes(dir / "bad.xml", "<root>\n<TunnelProfSurf>\n</root>");
    EXPECT_EQ(doc.UpdateSurfaces((dir / "bad.xml").string()), Tovin::kOpenLandXml);
    ASSERT_EQ(Shown().size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a "begins with" test; the
    // parser's own message follows the line break.
    EXPECT_EQ(Shown()[0].rfind("E_OPENLANDXML\r\n", 0), 0u);
    // The root closes while TunnelProfSurf is still open, and that end tag stands on the third
    // line.
    EXPECT_NE(Shown()[0].find(" line:3"), std::string::npos) << Shown()[0];
    EXPECT_EQ(Names(doc), std::vector<std::string>{"Own/Own"});
    EXPECT_EQ(doc.ImportSurfaces(""), 0);
}

// Three E elements: "A", a nested "a" inside x, and a later direct child "a". The search must
// return the nested one, so it goes down the tree before moving on to the next sibling.
TEST_F(LibraryTest, XmlHelpers) {
    pugi::xml_document d;
    pugi::xml_node r = d.append_child("r");
    pugi::xml_node a = r.append_child("E");
    a.append_attribute("n") = "A";
    a.append_attribute("k") = "1";
    pugi::xml_node b = r.append_child("x").append_child("E");
    b.append_attribute("n") = "a";
    pugi::xml_node c = r.append_child("E");
    c.append_attribute("n") = "a";
    EXPECT_EQ(Xml::FindElementByAttribute("E", "n", "a", r), b);  // exact case, first in document order
    EXPECT_FALSE(Xml::FindElementByAttribute("E", "n", "", r));
    EXPECT_EQ(Xml::SelectDescendants("E", r).size(), 3u);
    // AddAttribute with an empty value leaves the existing k at "1". SetAttribute does write an
    // empty value, and n, created before k, is last afterwards: setting an attribute puts it at
    // the end.
    Xml::AddAttribute("k", "", a);
    EXPECT_STREQ(a.attribute("k").value(), "1");
    Xml::SetAttribute("n", "", a);
    EXPECT_STREQ(a.last_attribute().name(), "n");
    EXPECT_STREQ(a.last_attribute().value(), "");
}

// Azimuth and DirectionAngle agree on the four directions below but differ for a zero vector: 0
// against pi. Global::Atan2(1, -1) gives -5/4 pi, which lies outside the range of std::atan2.
TEST_F(LibraryTest, GeometryAndNumberText) {
    const double pi = 3.14159265358979;
    EXPECT_EQ(Global::Azimuth(0, 0), 0);
    EXPECT_EQ(Global::DirectionAngle(0, 0), pi);
    EXPECT_NEAR(Global::Atan2(1, -1), std::atan(-1.0) - pi, 1e-12);
    EXPECT_NEAR(Global::AngleAtVertex({-1, 1}, {0, 0}, {1, 0}), 5 * pi / 4, 1e-12);  // from 135 degrees on to 360
    // Azimuth(dY, dX): the counter-clockwise angle from +X, against atan2.
    for (auto [x, y] : {std::pair{1.0, 2.0}, {-1.0, 2.0}, {-3.0, -0.5}, {2.0, -7.0}}) {
        // std::atan2 answers from -pi to pi, so negative angles are lifted by a full turn: (2, -7)
        // gives -1.2925, hence 4.9907.
        double want = std::atan2(y, x);
        if (want < 0) want += 2 * pi;
        EXPECT_NEAR(Global::Azimuth(y, x), want, 1e-12) << x << "," << y;
        EXPECT_NEAR(Global::DirectionAngle(y, x), want, 1e-12);
    }
    // Three points in counter-clockwise order give -1, in clockwise order 1: (0,1) lies to the
    // left of the way from (0,0) to (1,0).
    EXPECT_EQ(Global::PointSide({0, 0}, {1, 0}, {0, 1}), -1);
    EXPECT_EQ(Global::PointSide({0, 0}, {1, 0}, {0, -1}), 1);
    // With no decimals the value is rounded but the decimal point stays.
    EXPECT_EQ(Global::FormatDecimals(12.6, 0), "13.");
    EXPECT_EQ(Global::FormatDecimals(3.14159, 2), "3.14");
    EXPECT_EQ(Global::FormatDecimals(-0.5, 6), "-0.500000");
}

// Numbers 10003 and 10008 have a text of their own, followed by the description when there is one;
// their source "X" is not shown. Number 13 has none, so the general text names the source and the
// icon becomes Critical.
TEST_F(LibraryTest, ErrorBoxesByNumber) {
    Global::ShowError(ErrRecord(10003, "bad tag", "X"));
    Global::ShowError(ErrRecord(10008, "", "X"));
    Global::ShowError(ErrRecord(13, "Type mismatch", "cmdAdd_Click"));
    ASSERT_EQ(boxes->shown.size(), 3u);
    EXPECT_EQ(boxes->shown[0].sText, "E_OPENLANDXML\r\nbad tag");
    EXPECT_EQ(boxes->shown[0].eIcon, Platform::MsgIcon::Exclamation);
    EXPECT_EQ(boxes->shown[1].sText, "E_ARC180");
    EXPECT_EQ(boxes->shown[2].sText, "Unhandler Error in cmdAdd_Click\r\nType mismatch");
    EXPECT_EQ(boxes->shown[2].eIcon, Platform::MsgIcon::Critical);
    // Only the last is logged: two lines, no number.
    const std::string log = ReadBytes(dir / "KTRN_Tovin.log");
    EXPECT_EQ(log.substr(log.find("\r\n") + 2), "Error: Type mismatch in cmdAdd_Click\r\n");
}

}  // namespace

#include "editors/tunnel/TovinCommandLine.h"

namespace {
// The switch must come first and in lower case; everything after it, trimmed of outer blanks, is
// the path. JoinArguments puts a blank between arguments, so a path split at a blank comes back
// whole.
TEST(TovinCommandLineTest, OnlyDashLFollowedByAPath) {
    using TovinCommandLine::FileToOpen;
    using TovinCommandLine::JoinArguments;
    EXPECT_EQ(FileToOpen(JoinArguments({"-l", "/my data/tunnel one.xml"})), "/my data/tunnel one.xml");
    EXPECT_EQ(FileToOpen(JoinArguments({"-l", "/my", "data/x.xml"})), "/my data/x.xml");  // split by a shell
    EXPECT_EQ(FileToOpen("-l   /a.xml  "), "/a.xml");
    EXPECT_EQ(FileToOpen("-l \"/q.xml\""), "\"/q.xml\"");  // quotes stay
    EXPECT_EQ(FileToOpen(JoinArguments({"-L", "/a.xml"})), "");
    EXPECT_EQ(FileToOpen(JoinArguments({"/a.xml", "-l"})), "");
    EXPECT_EQ(FileToOpen("-l"), "");
    EXPECT_EQ(FileToOpen(""), "");
}
}  // namespace
