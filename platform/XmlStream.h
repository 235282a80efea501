#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Streaming (SAX-style) XML reading over expat. Names come as written in the
// document (qualified, prefix included); text is UTF-8. Nothing outside the
// given bytes is ever read: no external entities, no DTDs; a document type
// declaration that declares entities is refused.
namespace Platform {

// Attributes of one start tag, in document order.
class XmlAttributes {
public:
    std::size_t Count() const { return items.size(); }
    std::string_view QName(std::size_t i) const { return items[i].first; }
    std::string_view LocalName(std::size_t i) const;  // QName without its prefix
    std::string_view Value(std::size_t i) const { return items[i].second; }
    // Value by qualified name; nullopt when the tag does not carry it.
    std::optional<std::string_view> ValueOf(std::string_view qname) const;

    // Filled by the reader.
    std::vector<std::pair<std::string_view, std::string_view>> items;
};

struct XmlFatalError {
    long nNumber = 0;  // expat's error code, or one of the kXml* numbers below
    std::string sMessage;
    long nLine = 0;    // 1-based; 0 when not tied to a place in the text
    long nColumn = 0;  // 1-based
};

// Our own numbers, outside expat's range.
inline constexpr long kXmlErrCannotOpen = 1001;  // file missing or unreadable
inline constexpr long kXmlErrRead = 1002;        // read error in the middle
inline constexpr long kXmlErrEntities = 1003;    // DOCTYPE declares entities: refused

class XmlContentHandler {
public:
    virtual ~XmlContentHandler() = default;
    virtual void startDocument() {}
    virtual void startElement(std::string_view name, const XmlAttributes& attributes) {
        (void)name;
        (void)attributes;
    }
    // Adjacent character data comes as one call, however the input was split,
    // unless TextInPieces() answers true: then it comes as the parser reads
    // it, so a long text is never held whole.
    virtual void characters(std::string_view text) { (void)text; }
    virtual bool TextInPieces() const { return false; }
    virtual void endElement(std::string_view name) { (void)name; }
    virtual void comment(std::string_view text) { (void)text; }
    virtual void processingInstruction(std::string_view target, std::string_view data) {
        (void)target;
        (void)data;
    }
    virtual void endDocument() {}
    // Called once when parsing stops on an error; the parse then ends.
    virtual void fatalError(const XmlFatalError& error) { (void)error; }
};

// Reads the file in chunks of chunkSize bytes. Answers the fatal error, if
// any (it was also passed to handler.fatalError). An exception thrown by the
// handler stops the parse and leaves this function unchanged.
std::optional<XmlFatalError> ParseXmlFile(const std::filesystem::path& path, XmlContentHandler& handler,
                                          std::size_t chunkSize = 256 * 1024);
// Same over bytes in memory, fed to the parser chunkSize bytes at a time.
std::optional<XmlFatalError> ParseXmlBuffer(std::string_view bytes, XmlContentHandler& handler,
                                            std::size_t chunkSize = 256 * 1024);

}  // namespace Platform
