#include "platform/XmlText.h"

#include <gtest/gtest.h>

namespace {

// Only the five markup characters change: a Latin-1 or UTF-8 byte, a TAB or
// a line end goes out as it came, so either kind of document can use it.
TEST(XmlText, TheFiveMarkupCharactersBecomeEntitiesAndNothingElseChanges) {
    EXPECT_EQ(Platform::XmlEscaped("a<b>&'c'\"d\""), "a&lt;b&gt;&amp;&apos;c&apos;&quot;d&quot;");
    EXPECT_EQ(Platform::XmlEscaped("&amp;"), "&amp;amp;");
    const std::string sBytes =
        "\xD1"
        "and\xC3\xBA\t\r\n";
    EXPECT_EQ(Platform::XmlEscaped(sBytes), sBytes);
    std::string out = "x=";
    Platform::AppendXmlEscaped(out, "<");
    EXPECT_EQ(out, "x=&lt;");
}

}  // namespace
