/*
 * Tests the XML tree: loading from a file or a string, walking it by element and attribute name,
 * and the reason and line given when a load fails. The tests load a document first and then go
 * from it to its top-level nodes or its root. After a failed load the document counts as not
 * loaded and its root is a null node. Document types that declare entities are refused, while a
 * plain one is accepted but leaves no node behind.
 */
#include "platform/XmlDocument.h"

#include <chrono>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace Platform;
using Type = XmlNode::Type;

namespace {
// Puts the attribute of each node into one text, with "-" where it is absent, so a single
// comparison checks number, order and values. Stations 10 and 30 give "10;30;".
std::string Names(const std::vector<XmlNode>& nodes, const char* attribute) {
    std::string s;
    for (const auto& n : nodes) s += n.Attribute(attribute).value_or("-") + ";";
    return s;
}
}  // namespace

TEST(XmlDocument, CantFileShape) {
    ScratchFolder dir;
    WriteBytes(dir / "cant.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<!--Application Ulmar version='1.3.0'-->\r\n"
               "<Cant name=\"Cant\" gauge=\"1.435000\" version=\"\">\r\n"
               "<CantStation station=\"10\" appliedCant=\"150.0\"/>\r\n"
               "<Group><CantStation station=\"20\"><CantStation station=\"25\"/></CantStation></Group>\r\n"
               "<CantStation station=\"30\"/>\r\n"
               "</Cant>\r\n");
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(dir / "cant.xml")) << doc.Error().sReason;
    std::vector<XmlNode> top = doc.Children();
    // The XML declaration counts as a node of its own, so the comment is the second child and the
    // root element the third.
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].NodeType(), Type::Declaration);
    EXPECT_EQ(top[1].NodeType(), Type::Comment);
    EXPECT_EQ(top[1].Value(), "Application Ulmar version='1.3.0'");
    EXPECT_EQ(top[2].NodeType(), Type::Element);
    EXPECT_EQ(doc.RootLocalName(), "Cant");

    XmlNode root = doc.Root();
    EXPECT_EQ(root.Attribute("gauge"), "1.435000");
    EXPECT_EQ(root.Attribute("version"), "") << "an empty attribute is present";
    EXPECT_FALSE(root.Attribute("coPlane").has_value());
    EXPECT_FALSE(root.HasAttribute("coPlane"));
    // Station 25 lies inside station 20 and follows it directly: a parent comes before its own
    // descendants, and those before the next sibling.
    EXPECT_EQ(Names(root.Descendants("CantStation"), "station"), "10;20;25;30;") << "document order, any depth";
    // Only direct children count here. Station 20 is inside Group and 25 is deeper still, so both
    // are left out.
    EXPECT_EQ(Names(root.ChildElements("CantStation"), "station"), "10;30;");
    EXPECT_EQ(Names(root.ChildElement("Group").Descendants("CantStation"), "station"), "20;25;");
    EXPECT_TRUE(root.Descendants("Missing").empty());
    for (const XmlNode& c : root.Children()) EXPECT_NE(c.NodeType(), Type::Text) << "blank text is not kept";
}

TEST(XmlDocument, RootLocalNameDropsThePrefixAndTextIsRead) {
    XmlDocument doc;
    ASSERT_TRUE(doc.LoadString("<t:TunnelProfiles xmlns:t='u'><t:P>1 2</t:P></t:TunnelProfiles>"));
    EXPECT_EQ(doc.RootLocalName(), "TunnelProfiles");
    EXPECT_EQ(doc.Root().Name(), "t:TunnelProfiles");
    // Children are looked up by the name as written, prefix included.
    EXPECT_EQ(doc.Root().ChildElement("t:P").Text(), "1 2");
    EXPECT_EQ(doc.Root().ChildElement("t:P").LocalName(), "P");
}

TEST(XmlDocument, ParseErrorsGiveReasonAndLine) {
    struct Case {
        std::string xml;
        long line;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<a>\n<b>\n</a>\n", 4},
        {"<a>\r\n<b x=1/>\r\n</a>", 2},
        {"<a>\n\n\n<", 4},
        {"", 1},
        {"<!-- only a comment -->", 1},
    };
    for (const auto& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.LoadString(c.xml)) << c.xml;
        EXPECT_FALSE(doc.Error().sReason.empty()) << c.xml;
        EXPECT_EQ(doc.Error().nLine, c.line) << c.xml;
        EXPECT_FALSE(doc.Loaded());
        EXPECT_TRUE(doc.Root().IsNull());
    }
    XmlDocument missing;
    EXPECT_FALSE(missing.LoadFile("/nonexistent/cant.xml"));
    EXPECT_NE(missing.Error().sReason.find("/nonexistent/cant.xml"), std::string::npos);
}

TEST(XmlDocument, DoctypeWithEntitiesIsRefused) {
    // Each entity stands for ten of the one before. The first is 10 letters, a1 is 100, and a11
    // would come to 10^12 letters if it were expanded.
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE Cant [\n<!ENTITY a \"aaaaaaaaaa\">";
    for (int i = 1; i < 12; ++i) {
        bomb += "<!ENTITY a" + std::to_string(i) + " \"";
        // The first entity has no number in its name, so a1 refers to "a" and a2 to "a1".
        for (int k = 0; k < 10; ++k) bomb += "&a" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
        bomb += "\">";
    }
    bomb += "]>\n<Cant>&a11;</Cant>";
    const std::string cases[] = {
        bomb,
        "<!DOCTYPE Cant [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Cant>&x;</Cant>",
        "<!DOCTYPE Cant [<!ENTITY % p SYSTEM \"http://example.invalid/p\"> %p;]><Cant/>",
    };
    for (const auto& xml : cases) {
        XmlDocument doc;
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(doc.LoadString(xml));
        // The time limit shows that the refusal comes before any large expansion.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_NE(doc.Error().sReason.find("entities"), std::string::npos) << doc.Error().sReason;
        EXPECT_GE(doc.Error().nLine, 1);
    }
    EXPECT_EQ(
        [&] {
            XmlDocument d;
            d.LoadString(bomb);
            return d.Error().nLine;
        }(),
        2);
}

TEST(XmlDocument, DoctypeWithoutEntitiesIsReadButNotKept) {
    XmlDocument doc;
    // The test creates no cant.dtd, yet the load succeeds.
    ASSERT_TRUE(doc.LoadString("<?xml version=\"1.0\"?><!DOCTYPE Cant SYSTEM \"cant.dtd\"><!--c--><Cant/>"))
        << doc.Error().sReason;
    std::vector<XmlNode> top = doc.Children();
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[1].NodeType(), Type::Comment) << "the comment is still the second child";
}
