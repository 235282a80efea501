#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

// A small DOM over pugixml for the cant and tunnel profile files. The XML
// declaration and comments are kept as nodes, so a file's first children read
// declaration, comment, root element. Entities are never expanded and a
// document type declaration that declares entities is refused.
namespace Platform {

class XmlNode {
public:
    enum class Type { Null, Document, Element, Text, Comment, Declaration, ProcessingInstruction, Other };

    XmlNode() = default;
    explicit XmlNode(pugi::xml_node n) : node(n) {}

    bool IsNull() const { return !node; }
    explicit operator bool() const { return static_cast<bool>(node); }
    Type NodeType() const;

    std::string Name() const;       // qualified name of an element
    std::string LocalName() const;  // name without its prefix
    // Text of a text, comment or processing-instruction node.
    std::string Value() const;
    // Concatenated text of the node's direct text children.
    std::string Text() const;

    // nullopt when the element does not carry the attribute.
    std::optional<std::string> Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;

    std::vector<XmlNode> Children() const;  // every kind, in order
    XmlNode FirstChild() const { return XmlNode(node.first_child()); }
    XmlNode NextSibling() const { return XmlNode(node.next_sibling()); }
    XmlNode Parent() const { return XmlNode(node.parent()); }
    XmlNode ChildElement(std::string_view name) const;  // first child element of that name
    std::vector<XmlNode> ChildElements(std::string_view name) const;
    // Every element of that name below this node, at any depth, in document order.
    std::vector<XmlNode> Descendants(std::string_view name) const;

    pugi::xml_node Raw() const { return node; }

private:
    pugi::xml_node node;
};

struct XmlLoadError {
    std::string sReason;  // empty when the load succeeded
    long nLine = 0;       // 1-based; 0 when not tied to a place
    long nColumn = 0;
    long nOffset = -1;  // byte offset in the file
    // The reason followed by its line, as a report shows it.
    std::string Text() const { return nLine > 0 ? sReason + ", line " + std::to_string(nLine) : sReason; }
};

class XmlDocument {
public:
    // False on any failure; Error() tells the reason and line.
    bool LoadFile(const std::filesystem::path& path);
    bool LoadString(std::string_view text);

    const XmlLoadError& Error() const { return error; }
    bool Loaded() const { return bLoaded; }

    // The document's own children: declaration, comments, root element...
    std::vector<XmlNode> Children() const;
    XmlNode Root() const;  // document element; null when not loaded
    std::string RootLocalName() const;

    pugi::xml_document& Raw() { return doc; }

private:
    bool Load(std::string_view bytes);

    pugi::xml_document doc;
    XmlLoadError error;
    bool bLoaded = false;
};

}  // namespace Platform
