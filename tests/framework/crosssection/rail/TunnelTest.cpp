// Reading the tunnel profile file and copying it into the output.
#include <fstream>

#include "framework/crosssection/clsTunnel.h"
#include "platform/XmlDocument.h"
#include "tests/framework/crosssection/rail/RailTestSupport.h"

namespace {

using RailTest::Data;

class TunnelTest : public RailTest::RailFixture {};

// The file from line 2 on with its line breaks removed, built from the bytes.
std::string FromSecondLineJoined(const std::string& bytes) {
    std::string rest = bytes.substr(bytes.find("\r\n") + 2);
    std::string out;
    for (char c : rest)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

TEST_F(TunnelTest, EditorFileIsKeptByteForByte) {
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(Data("tunnel_editor.xml")));
    EXPECT_TRUE(Shown().empty());
    const std::string bytes = RailTest::ReadBytes(RailTest::DataDir() / "tunnel_editor.xml");
    EXPECT_EQ(tnl.ProfileText(), FromSecondLineJoined(bytes));
    // The rotation's CR LF TAB leaves the tab behind, as the lines join directly.
    EXPECT_NE(tnl.ProfileText().find("</TunnelProfile>\t<TunnelRotation sta=\"125.5\""), std::string::npos);
    // UTF-8 texts pass as their bytes: ú, –, Ø, ó.
    for (const char* s : {"T\xC3\xBAnel Norte",
                          "tipo \xE2\x80\x93 v\xC3\xAD"
                          "a",
                          "Circular \xC3\x98"
                          "6",
                          "b\xC3\xB3veda"})
        EXPECT_NE(tnl.ProfileText().find(s), std::string::npos) << s;
    std::vector<double> ch;
    tnl.GetChainages(ch);
    EXPECT_EQ(ch, (std::vector<double>{0.0, 125.5, 480.25})) << "TunnelRotation is not a profile";
    // What goes into the output is itself well-formed.
    Platform::XmlDocument doc;
    EXPECT_TRUE(doc.LoadString(tnl.ProfileText())) << doc.Error().sReason;
}

TEST_F(TunnelTest, ProfilesAddedOutOfOrderAreSorted) {
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(Data("tunnel_unsorted.xml")));
    EXPECT_DOUBLE_EQ(tnl.GetChainageStart(), 100.0);
    EXPECT_DOUBLE_EQ(tnl.GetChainageEnd(), 300.0);
    std::vector<double> ch;
    tnl.GetChainages(ch);
    EXPECT_EQ(ch, (std::vector<double>{100.0, 200.0, 300.0}));
    // The text keeps the file's order, lines 2 to the end joined.
    const std::string bytes = RailTest::ReadBytes(RailTest::DataDir() / "tunnel_unsorted.xml");
    EXPECT_EQ(tnl.ProfileText(), FromSecondLineJoined(bytes));
    EXPECT_LT(tnl.ProfileText().find("sta=\"300\""), tnl.ProfileText().find("sta=\"100\""));
}

TEST_F(TunnelTest, CommaChainagesReadAsPoints) {
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(Data("tunnel_comma_sta.xml")));
    std::vector<double> ch;
    tnl.GetChainages(ch);
    EXPECT_EQ(ch, (std::vector<double>{3.5, 20.75}));
}

// A line break inside a tag or a text becomes a blank; only one between two
// tags disappears. The result parses and keeps the attribute apart.
TEST_F(TunnelTest, BreakInsideStartTagStaysWellFormed) {
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(Data("tunnel_split_tag.xml")));
    const std::string& t = tnl.ProfileText();
    EXPECT_EQ(t.find('\n'), std::string::npos);
    EXPECT_NE(t.find("<TunnelProfiles name=\"T\"    profileType=\"vertical\"><TunnelProfile sta=\"5\" name=\"P\">"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("<Line \tdesc=\"a\" length=\"1\"><Start>0 0</Start>  <End>0 1</End>"), std::string::npos) << t;
    Platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadString(t)) << doc.Error().sReason;
    EXPECT_EQ(doc.Root().Descendants("Line").at(0).Attribute("desc"), "a");
}

TEST(TunnelJoin, BreaksBetweenTagsVanishOthersBecomeOneBlank) {
    struct Case {
        std::vector<std::string> lines;
        std::string sJoined;
    } cases[] = {
        {{"<a>", "<b/>", "</a>"}, "<a><b/></a>"},
        {{"<a>  ", "  <b/>"}, "<a>    <b/>"},       // blanks around the break stay
        {{"<a", "x=\"1\"/>"}, "<a x=\"1\"/>"},      // inside a tag
        {{"<a>", "", "", "<b/>"}, "<a><b/>"},       // empty lines between tags
        {{"<t>1", "2</t>"}, "<t>1 2</t>"},          // inside a text
        {{"<t>", "2</t>"}, "<t> 2</t>"},            // tag, then text
        {{"<a x=\"p", "q\"/>"}, "<a x=\"p q\"/>"},  // inside an attribute value
        {{"<only/>"}, "<only/>"},
    };
    for (const Case& c : cases) EXPECT_EQ(clsTunnel::JoinLines(c.lines, 0), c.sJoined);
}

struct Refused {
    const char* sFile;
    const char* sBox;
    bool bPrefix;
};

class TunnelRefusedTest : public RailTest::RailFixture, public ::testing::WithParamInterface<Refused> {};

TEST_P(TunnelRefusedTest, ReportsOneErrorAndKeepsNothing) {
    const Refused& c = GetParam();
    clsTunnel tnl;
    EXPECT_FALSE(tnl.Load(Data(c.sFile)));
    ASSERT_EQ(Shown().size(), 1u);
    if (c.bPrefix)
        EXPECT_EQ(Shown()[0].rfind(c.sBox, 0), 0u) << Shown()[0];
    else
        EXPECT_EQ(Shown()[0], c.sBox);
    EXPECT_TRUE(tnl.ProfileText().empty());
    std::vector<double> ch{1.0};
    tnl.GetChainages(ch);
    EXPECT_TRUE(ch.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, TunnelRefusedTest,
    ::testing::Values(Refused{"tunnel_one_line.xml", "E_NOVALIDFILE", false},
                      Refused{"tunnel_comment_line2.xml", "E_NOVALIDFILE", false},
                      Refused{"tunnel_root_wrong.xml", "E_NOVALIDFILE", false},
                      Refused{"tunnel_not_wellformed.xml", "E_OPENLANDXML\r\n", true},
                      Refused{"tunnel_no_profile.xml", "E_NOTFINDXMLELM", false},
                      Refused{"tunnel_missing_sta.xml", "Unhandler Error in clsTunnel.Load\r\nAttribute 'sta'", true},
                      Refused{"no_such_tunnel.xml", "Unhandler Error in clsTunnel.Load\r\n", true}),
    [](const ::testing::TestParamInfo<Refused>& info) {
        std::string s = info.param.sFile;
        return s.substr(0, s.find('.'));
    });

// The text is copied into the output, so a file that is not well-formed is
// refused with the reason and its line, never spliced in.
TEST_F(TunnelTest, IllFormedFilesAreRefusedWithTheReasonAndLine) {
    for (const RailTest::IllFormed& c : RailTest::IllFormedCases()) {
        SCOPED_TRACE(c.what);
        boxes->shown.clear();
        const std::string path = Temp("tunnel.xml");
        std::ofstream(path, std::ios::binary) << "<?xml version='1.0' encoding='UTF-8'?>\r\n"
                                                 "<TunnelProfiles name=\"T\" profileType=\"vertical\">\r\n"
                                                 "<TunnelProfile sta=\"10\""
                                              << c.attribute << "/>\r\n</TunnelProfiles>" << c.after;
        clsTunnel tnl;
        EXPECT_FALSE(tnl.Load(path));
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].rfind("E_OPENLANDXML\r\n", 0), 0u) << Shown()[0];
        EXPECT_NE(Shown()[0].find(", line "), std::string::npos) << Shown()[0];
        EXPECT_TRUE(tnl.ProfileText().empty());
    }
}

// Reading a second file replaces what the first gave.
TEST_F(TunnelTest, FailedReloadLeavesNoStaleText) {
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(Data("tunnel_unsorted.xml")));
    EXPECT_FALSE(tnl.Load(Data("tunnel_no_profile.xml")));
    EXPECT_TRUE(tnl.ProfileText().empty());
}

TEST_F(TunnelTest, FileWithoutDeclarationIsKeptFromItsRoot) {
    RailTest::WriteBytes(Temp("t.xml"),
                         "<TunnelProfiles profileType=\"vertical\">\r\n<TunnelProfile sta=\"7\"/>\r\n"
                         "</TunnelProfiles>\r\n");
    clsTunnel tnl;
    ASSERT_TRUE(tnl.Load(Temp("t.xml")));
    EXPECT_EQ(tnl.ProfileText(),
              "<TunnelProfiles profileType=\"vertical\"><TunnelProfile sta=\"7\"/></TunnelProfiles>");
    // A byte-order mark in front of the declaration does not hide it.
    RailTest::WriteBytes(Temp("b.xml"),
                         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<TunnelProfiles><TunnelProfile sta=\"7\"/>"
                         "</TunnelProfiles>\r\n");
    ASSERT_TRUE(tnl.Load(Temp("b.xml")));
    EXPECT_EQ(tnl.ProfileText(), "<TunnelProfiles><TunnelProfile sta=\"7\"/></TunnelProfiles>");
}

}  // namespace
