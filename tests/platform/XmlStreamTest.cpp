/*
 * Tests the event parser, which reads XML from a buffer or a file in chunks and calls a handler
 * for each start tag, text, end tag and so on. Most tests pass in a Recorder, which turns the
 * calls into lines of text, and compare its log with the expected one. A fatal error reaches the
 * caller twice, as the return value and through the handler's fatalError, and no end of document
 * follows it. Chunk size must not change the outcome, so many tests run once with single bytes and
 * once with chunk size 0.
 */
#include "platform/XmlStream.h"

#include <chrono>
#include <stdexcept>

#include <gtest/gtest.h>

#include "FileBytes.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// Writes every event as one line of text.
class Recorder : public XmlContentHandler {
public:
    std::vector<std::string> log;
    // Fatal errors are counted and not logged, so the last log line is still the last content
    // event.
    int nFatal = 0;
    void startDocument() override { log.push_back("doc"); }
    void startElement(std::string_view name, const XmlAttributes& a) override {
        // Each attribute is added as name|local name=value, so lx:m='q"t' becomes lx:m|m=q"t. The
        // tag is left without its closing bracket.
        std::string s = "<" + std::string(name);
        for (std::size_t i = 0; i < a.Count(); ++i)
            s += " " + std::string(a.QName(i)) + "|" + std::string(a.LocalName(i)) + "=" + std::string(a.Value(i));
        log.push_back(s);
    }
    void characters(std::string_view t) override { log.push_back("text " + std::string(t)); }
    void endElement(std::string_view name) override { log.push_back("</" + std::string(name)); }
    // No blank is added after the word, because the comment's own text brings one: <!-- head -->
    // is logged as "comment head ".
    void comment(std::string_view t) override { log.push_back("comment" + std::string(t)); }
    void processingInstruction(std::string_view t, std::string_view d) override {
        log.push_back("pi " + std::string(t) + "|" + std::string(d));
    }
    void endDocument() override { log.push_back("/doc"); }
    void fatalError(const XmlFatalError&) override { ++nFatal; }
};

// The sample mixes character references, entities, CDATA, both kinds of quotes, prefixes and an
// empty element, so that small chunks cut through each of them.
const char kSample[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- head -->\n"
    "<?app run=\"1\"?>\n"
    "<lx:LandXML xmlns:lx=\"urn:x\" z=\"1\" a=\"&lt;2&gt;\" lx:m='q\"t'>\n"
    "  <Alignment name=\"A&#233; 1\">sta &amp; <![CDATA[<raw>]]> end</Alignment>\n"
    "  <Empty/>\n"
    "</lx:LandXML>\n";

// The XML declaration and the line ends outside the root give no event, but blank text inside the
// root does. Text around an entity and a CDATA section arrives as one piece, and <Empty/> gives
// both a start and an end.
const std::vector<std::string> kSampleLog = {
    "doc",
    "comment head ",
    "pi app|run=\"1\"",
    "<lx:LandXML xmlns:lx|lx=urn:x z|z=1 a|a=<2> lx:m|m=q\"t",
    "text \n  ",
    "<Alignment name|name=A\u00E9 1",
    "text sta & <raw> end",
    "</Alignment",
    "text \n  ",
    "<Empty",
    "</Empty",
    "text \n",
    "</lx:LandXML",
    "/doc",
};

}  // namespace

TEST(XmlStream, EventsInOrderWhateverTheChunkSize) {
    // With chunks of 1, 2 and 7 bytes, tags and references are split at different places, and the
    // log must still be the same.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{0}}) {
        Recorder r;
        EXPECT_FALSE(ParseXmlBuffer(kSample, r, chunk).has_value()) << chunk;
        EXPECT_EQ(r.log, kSampleLog) << "chunk " << chunk;
        EXPECT_EQ(r.nFatal, 0);
    }
    ScratchFolder dir;
    WriteBytes(dir / "s.xml", kSample);
    // 3 bytes need many reads, while 65536 is far more than the sample holds.
    for (std::size_t chunk : {std::size_t{3}, std::size_t{1 << 16}}) {
        Recorder r;
        EXPECT_FALSE(ParseXmlFile(dir / "s.xml", r, chunk).has_value());
        EXPECT_EQ(r.log, kSampleLog);
    }
}

TEST(XmlStream, TextInPiecesAddsUpToTheSameText) {
    // A handler that takes text as it comes sees it in several calls when the
    // input is fed a byte at a time, and the pieces add up to the whole.
    struct Pieces : Recorder {
        // Without this override the text is joined before the handler sees it, which is why the
        // sample log has one line per text even for single bytes.
        bool TextInPieces() const override { return true; }
        int nCalls = 0;
        std::string sAll;
        void characters(std::string_view t) override {
            ++nCalls;
            sAll += t;
        }
    } r;
    EXPECT_FALSE(ParseXmlBuffer("<a>12 34\n56 78</a>", r, 1).has_value());
    EXPECT_EQ(r.sAll, "12 34\n56 78");
    EXPECT_GT(r.nCalls, 1);
}

TEST(XmlStream, AttributesByName) {
    struct Handler : XmlContentHandler {
        // These are views, so the text needed later is copied into keep while the callback still
        // runs. After the parse only the presence of missing is looked at.
        std::optional<std::string_view> a, b, missing;
        std::string keep;
        void startElement(std::string_view, const XmlAttributes& at) override {
            a = at.ValueOf("a");
            missing = at.ValueOf("m");
            // A prefixed attribute is found by its full name, p:b.
            b = at.ValueOf("p:b");
            keep = std::string(*a) + std::string(*b);
        }
    } h;
    ASSERT_FALSE(ParseXmlBuffer("<r a='' p:b='2' xmlns:p='u'/>", h).has_value());
    EXPECT_EQ(h.keep, "2");  // empty value is present, not absent
    EXPECT_FALSE(h.missing.has_value());
}

TEST(XmlStream, FatalErrorsCarryNumberMessageLineAndColumn) {
    struct Case {
        std::string xml;
        long line;
        long column;
    } cases[] = {
        {"<a>\n  <b></c>\n</a>", 2, 8},        // mismatched end tag
        {"<a>\n<b>", 2, 4},                    // ends inside elements
        {"<a x='1' x='2'/>", 1, 10},           // duplicate attribute
        {"<a>&undefined;</a>", 1, 4},          // undefined entity
        {"", 1, 1},                            // no element at all
        {"<a/><b/>", 1, 5},                    // junk after the root
        {"<a>\n\xC3\xA9\xC3\xA9<</a>", 2, 4},  // columns count characters, not bytes
    };
    for (const auto& c : cases) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{0}}) {
            Recorder r;
            std::optional<XmlFatalError> e = ParseXmlBuffer(c.xml, r, chunk);
            // Stops the test here, since the lines below read the error.
            ASSERT_TRUE(e.has_value()) << c.xml;
            EXPECT_NE(e->nNumber, 0) << c.xml;
            EXPECT_FALSE(e->sMessage.empty());
            EXPECT_EQ(e->nLine, c.line) << c.xml;
            EXPECT_EQ(e->nColumn, c.column) << c.xml;
            // The handler is told exactly once, whatever the chunk size.
            EXPECT_EQ(r.nFatal, 1);
            EXPECT_NE(r.log.back(), "/doc") << "no end of document after a fatal error";
        }
    }
}

TEST(XmlStream, MissingFileIsAFatalError) {
    Recorder r;
    auto e = ParseXmlFile("/nonexistent/in.xml", r);
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->nNumber, kXmlErrCannotOpen);
    EXPECT_NE(e->sMessage.find("/nonexistent/in.xml"), std::string::npos);
    // The handler hears of the failure even though there was nothing to parse.
    EXPECT_EQ(r.nFatal, 1);
}

TEST(XmlStream, EntityDeclarationsAreRefusedAndNothingIsFetched) {
    ScratchFolder dir;
    // The file really exists, so an entity that was followed would find something to read.
    WriteBytes(dir / "secret.txt", "SECRET");
    const std::string secret = (dir / "secret.txt").string();
    // The declaration itself is refused, whatever it holds, so even the short internal entity
    // fails. Expanded, lol9 would be 10^9 times "lol", or 3 * 10^9 characters.
    const std::string cases[] = {
        // external general entity
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>&e;</r>",
        // external parameter entity
        "<!DOCTYPE r [<!ENTITY % p SYSTEM \"" + secret + "\"> %p;]><r/>",
        // harmless-looking internal entity
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
        // billion laughs
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
        "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
        "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
        "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
        "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
        "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
        "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">"
        "]><lolz>&lol9;</lolz>",
    };
    for (const auto& xml : cases) {
        for (std::size_t chunk : {std::size_t{1}, std::size_t{0}}) {
            Recorder r;
            auto start = std::chrono::steady_clock::now();
            auto e = ParseXmlBuffer(xml, r, chunk);
            // Taken before the checks, so that only the parse is timed.
            auto took = std::chrono::steady_clock::now() - start;
            ASSERT_TRUE(e.has_value()) << xml;
            EXPECT_EQ(e->nNumber, kXmlErrEntities) << xml;
            EXPECT_NE(e->sMessage.find("entities"), std::string::npos);
            EXPECT_EQ(e->nLine, 1);
            // The refusal comes while the document type is read, before the root's start tag.
            EXPECT_EQ(r.log, std::vector<std::string>{"doc"}) << "no element reaches the handler";
            EXPECT_LT(took, std::chrono::seconds(1));
        }
    }
}

TEST(XmlStream, DoctypeWithoutEntitiesIsReadAndItsDtdIsNotLoaded) {
    ScratchFolder dir;
    // Were the DTD loaded, its default attribute would show up.
    WriteBytes(dir / "x.dtd", "<!ATTLIST r leak CDATA \"LEAKED\">");
    // The full path is given, so a parser that did load the DTD would find it.
    std::string xml = "<!DOCTYPE r SYSTEM \"" + (dir / "x.dtd").string() + "\"><r a=\"1\"/>";
    Recorder r;
    EXPECT_FALSE(ParseXmlBuffer(xml, r).has_value());
    // The document type gives no event of its own.
    EXPECT_EQ(r.log, (std::vector<std::string>{"doc", "<r a|a=1", "</r", "/doc"}));
}

// The byte 9A tells the tables apart: windows-1252 makes it U+0161, while ISO-8859-1 keeps it as
// the control character U+009A.
TEST(XmlStream, DeclaredSingleByteEncodings) {
    // The same four bytes under each declared name, whatever its letter case.
    struct Case {
        std::string encoding;
        std::string text;
    } cases[] = {
        {"windows-1252", "\u00B9\u00E8\u0161\u0160"}, {"ISO-8859-1", "\u00B9\u00E8\u009A\u008A"},
        {"windows-1250", "\u0105\u010D\u0161\u0160"}, {"iso-8859-2", "\u0161\u010D\u009A\u008A"},
        {"ISO-8859-15", "\u00B9\u00E8\u009A\u008A"},  {"Windows-1251", "\u2116\u0438\u0459\u0409"},
        {"KOI8-R", "\u2567\u0425\u00A0\u253C"},
    };
    for (int round = 0; round < 2; ++round) {  // the second time from the tables already built
        for (const auto& c : cases) {
            SCOPED_TRACE(c.encoding);
            Recorder r;
            // The bytes stand both in an attribute and in text, since both must be converted.
            std::string xml =
                "<?xml version=\"1.0\" encoding=\"" + c.encoding + "\"?><r a=\"\xB9\xE8\x9A\x8A\">\xB9\xE8\x9A\x8A</r>";
            EXPECT_FALSE(ParseXmlBuffer(xml, r, 7).has_value());
            EXPECT_EQ(r.log, (std::vector<std::string>{"doc", "<r a|a=" + c.text, "text " + c.text, "</r", "/doc"}));
        }
    }
}

TEST(XmlStream, EncodingsThatCannotBeReadByteByByteAreRefusedByName) {
    struct Case {
        std::string encoding;
        std::string says;
    } cases[] = {
        {"Shift_JIS", "unknown encoding: \"Shift_JIS\" is a multi-byte encoding, which is not read"},
        {"EUC-JP", "unknown encoding: \"EUC-JP\" is a multi-byte encoding, which is not read"},
        {"IBM037", "unknown encoding: \"IBM037\" does not write ASCII as ASCII, which is not read"},
        {"no-such-encoding", "unknown encoding \"no-such-encoding\""},
    };
    // The document holds only ASCII characters, so it is the declared name that is refused and not
    // the content. The number is the same for all four, and the message tells which reason
    // applies.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        Recorder r;
        std::string xml = "<?xml version=\"1.0\" encoding=\"" + c.encoding + "\"?><r>abc</r>";
        const auto error = ParseXmlBuffer(xml, r);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->nNumber, 18);
        EXPECT_EQ(error->sMessage, c.says);
        EXPECT_EQ(r.nFatal, 1);
    }
}

TEST(XmlStream, HandlerExceptionStopsTheParseAndPropagates) {
    struct Thrower : Recorder {
        void startElement(std::string_view name, const XmlAttributes& a) override {
            // Logged before the throw, so "<b" is the last line in the log.
            Recorder::startElement(name, a);
            if (name == "b") throw std::runtime_error("stop here");
        }
    };
    for (std::size_t chunk : {std::size_t{1}, std::size_t{0}}) {
        Thrower t;
        // The exception passes through the parser to the caller. Even the end of <b/>, which
        // belongs to the same tag, is not reported any more.
        EXPECT_THROW(ParseXmlBuffer("<a><b/><c/></a>", t, chunk), std::runtime_error);
        EXPECT_EQ(t.log, (std::vector<std::string>{"doc", "<a", "<b"})) << "nothing after the throw";
        // A handler's exception is not turned into a fatal error.
        EXPECT_EQ(t.nFatal, 0);
    }
}
