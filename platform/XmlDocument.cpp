/*
 * Loads XML into a pugixml tree and reads it through light node handles. Both public loads clear
 * the old tree and error, then hand the bytes to Load(), which parses them, refuses declared
 * entities, drops the document type, requires a root and runs the same bytes through the strict
 * ParseXmlBuffer(). Only after all of that is the document marked as loaded; a failure leaves the
 * tree empty and the error filled. Handles point into the document's tree, so none may be used
 * after a reload or once the document is gone.
 */
#include "platform/XmlDocument.h"
#include "platform/XmlStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

// Cuts at the first colon: "a:b" gives "b", and a name without a colon is returned whole.
std::string_view StripPrefix(std::string_view name) {
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void Collect(pugi::xml_node parent, std::string_view name, std::vector<XmlNode>& out) {
    // Iterative walk in document order: deep files must not exhaust the stack.
    pugi::xml_node n = parent.first_child();
    // Goes down first, then to the next sibling, climbing while there is none; reaching parent
    // again ends the walk. For p holding a (with child b) and c, it visits a, then b, climbs to a,
    // moves to c, climbs to p and stops. The parent itself is not collected.
    while (n && n != parent) {
        if (n.type() == pugi::node_element && name == n.name()) out.emplace_back(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != parent && !n.next_sibling()) n = n.parent();
        if (n && n != parent) n = n.next_sibling();
    }
}

}  // namespace

XmlNode::Type XmlNode::NodeType() const {
    switch (node.type()) {
        case pugi::node_null:
            return Type::Null;
        case pugi::node_document:
            return Type::Document;
        case pugi::node_element:
            return Type::Element;
        // Plain text and CDATA look the same to callers.
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return Type::Text;
        case pugi::node_comment:
            return Type::Comment;
        case pugi::node_declaration:
            return Type::Declaration;
        case pugi::node_pi:
            return Type::ProcessingInstruction;
        default:
            return Type::Other;
    }
}

// pugixml gives empty strings for a null node, so a null handle can be asked for its name or
// value.
std::string XmlNode::Name() const { return node.name(); }
std::string XmlNode::LocalName() const { return std::string(StripPrefix(node.name())); }
std::string XmlNode::Value() const { return node.value(); }

std::string XmlNode::Text() const {
    std::string s;
    // Text inside child elements is left out: for "<a>x<b>y</b>z</a>" the result is "xz".
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) s += c.value();
    return s;
}

// Names are compared with their prefix. An attribute present with an empty value gives an empty
// string, not nullopt.
std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return std::string(a.value());
    return std::nullopt;
}

bool XmlNode::HasAttribute(std::string_view name) const { return Attribute(name).has_value(); }

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) out.emplace_back(c);
    return out;
}

// Matches the qualified name, so a prefix has to be part of the argument. With no match the handle
// is null, and further lookups on it also find nothing.
XmlNode XmlNode::ChildElement(std::string_view name) const {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return XmlNode(c);
    return {};
}

std::vector<XmlNode> XmlNode::ChildElements(std::string_view name) const {
    std::vector<XmlNode> out;
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) out.emplace_back(c);
    return out;
}

std::vector<XmlNode> XmlNode::Descendants(std::string_view name) const {
    std::vector<XmlNode> out;
    if (node) Collect(node, name, out);
    return out;
}

bool XmlDocument::LoadFile(const std::filesystem::path& path) {
    doc.reset();
    bLoaded = false;
    error = {};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error.sReason = "Cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    std::string bytes;
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal can interrupt the read before any data arrives; that is no error, so it is
        // tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error.sReason = "Read error on " + path.string() + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        // Only a count of 0 marks the end; a short read just adds what it got.
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return Load(bytes);
}

bool XmlDocument::LoadString(std::string_view text) {
    doc.reset();
    bLoaded = false;
    error = {};
    return Load(text);
}

bool XmlDocument::Load(std::string_view bytes) {
    auto placeOf = [&](std::ptrdiff_t offset) {
        error.nOffset = static_cast<long>(offset);
        long line = 1;
        std::size_t lineStart = 0;
        std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(offset < 0 ? 0 : offset), bytes.size());
        for (std::size_t i = 0; i < end; ++i)
            if (bytes[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        error.nLine = line;
        error.nColumn = static_cast<long>(end - lineStart) + 1;
    };
    // Entities are never expanded by pugixml; the document type is parsed only
    // to see whether it declares any, and is not kept.
    unsigned flags = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_doctype;
    // load_buffer() works on its own copy, so the caller's bytes need not outlive the call.
    pugi::xml_parse_result r = doc.load_buffer(bytes.data(), bytes.size(), flags, pugi::encoding_auto);
    if (!r) {
        error.sReason = r.description();
        placeOf(r.offset);
        doc.reset();
        return false;
    }
    for (pugi::xml_node n = doc.first_child(); n;) {
        // The sibling is fetched first, because remove_child() destroys n and its links.
        pugi::xml_node next = n.next_sibling();
        if (n.type() == pugi::node_doctype) {
            if (std::strstr(n.value(), "<!ENTITY") != nullptr) {
                error.sReason = "The document type declaration declares entities; such documents are not read.";
                placeOf(n.offset_debug());
                doc.reset();
                return false;
            }
            doc.remove_child(n);
        }
        n = next;
    }
    if (!doc.document_element()) {
        error.sReason = "No root element";
        // There is no node to point at, so the place given is the end of the input.
        placeOf(static_cast<std::ptrdiff_t>(bytes.size()));
        doc.reset();
        return false;
    }
    // pugixml lets through what is not XML (a bare "&", "<" in an attribute
    // value, undeclared entities, duplicate attributes, text after the root,
    // invalid UTF-8); callers copy the text on, so a strict parser has the last word.
    XmlContentHandler none;
    // A value here means failure. The strict parser reports line and column but no byte offset, so
    // nOffset stays at -1.
    if (std::optional<XmlFatalError> bad = ParseXmlBuffer(bytes, none)) {
        error.sReason = bad->sMessage;
        error.nLine = bad->nLine;
        error.nColumn = bad->nColumn;
        doc.reset();
        return false;
    }
    bLoaded = true;
    return true;
}

std::vector<XmlNode> XmlDocument::Children() const { return XmlNode(doc).Children(); }

// Without a document element the handle is null.
XmlNode XmlDocument::Root() const { return XmlNode(doc.document_element()); }

std::string XmlDocument::RootLocalName() const { return std::string(StripPrefix(doc.document_element().name())); }

}  // namespace Platform
