#pragma once
// A small tree of one untrusted XML document, read with Qt's stream reader so that nothing
// outside the bytes is ever read: a document type declaration is refused before anything it
// declares can be used (no entity is ever expanded, an external one never fetched), and
// nesting is bounded.
#include <string>
#include <utility>
#include <vector>

namespace norvane::interchange {

struct XmlNode {
    std::string name; // local name; empty for a text node
    std::string text; // a text node's text (CDATA included)
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;
    int line = 0;
    bool closed = false; // its end tag was read (false: the document broke off inside it)

    bool isText() const { return name.empty(); }
    const XmlNode* child(const std::string& childName) const;
    std::vector<const XmlNode*> childrenNamed(const std::string& childName) const;
    std::string attribute(const std::string& attributeName) const;
    // Every descendant text, in order.
    std::string allText() const;
};

struct XmlDocument {
    XmlNode root;       // name empty when nothing could be read
    std::string error;  // why the document, or the rest of it, could not be read
    int errorLine = 0;
};

constexpr int kMaxXmlDepth = 200;

// Reads a whole document.
XmlDocument readXmlDocument(const std::string& bytes);

} // namespace norvane::interchange
