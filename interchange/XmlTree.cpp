/*
 * Builds an in-memory tree from one XML document with QXmlStreamReader. readXmlDocument scans up
 * to the first element, refusing a DTD seen before it, and hands the reader to readElement, which
 * recurses once per nested element and gathers attributes, text and children. The XmlNode lookups
 * then search that tree, and the pointers they return stay valid only while the tree is unchanged.
 */
#include "interchange/XmlTree.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace norvane::interchange {

namespace {

// Names and most texts are ASCII: those are copied without a second buffer.
std::string utf8(QStringView s)
{
    // The cheap path holds only while every character is ASCII; the first other character drops
    // the partial copy and converts the whole string.
    std::string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return s.toUtf8().toStdString();
        out += static_cast<char>(c.unicode());
    }
    return out;
}

// Reads the element whose start the reader stands on, with everything in it.
XmlNode readElement(QXmlStreamReader& xml, int depth)
{
    XmlNode node;
    node.name = utf8(xml.name());
    // Name, line and attributes are taken before the depth check, so an element nested too deep
    // still shows where it was.
    node.line = static_cast<int>(xml.lineNumber());
    for (const QXmlStreamAttribute& a : xml.attributes())
        node.attributes.emplace_back(utf8(a.name()), utf8(a.value()));
    // The root is depth 0, so depth 201 is the first refused. raiseError stops the reader, and
    // every call up the recursion then leaves its loop at atEnd with its node still unclosed.
    if (depth > kMaxXmlDepth) {
        xml.raiseError(QStringLiteral("elements are nested more than %1 deep").arg(kMaxXmlDepth));
        return node;
    }
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            node.children.push_back(readElement(xml, depth + 1));
            break;
        case QXmlStreamReader::Characters: {
            std::string text = utf8(xml.text());
            // Adjacent character events, such as text split around CDATA, are merged into one text
            // node.
            if (!node.children.empty() && node.children.back().isText())
                node.children.back().text += text;
            else {
                XmlNode t;
                t.text = std::move(text);
                node.children.push_back(std::move(t));
            }
            break;
        }
        // closed is set only here; a node cut off by an error or by the end of input keeps false.
        case QXmlStreamReader::EndElement: node.closed = true; return node;
        default: break;
        }
    }
    return node;
}

} // namespace

const XmlNode* XmlNode::child(const std::string& childName) const
{
    for (const XmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::childrenNamed(const std::string& childName) const
{
    std::vector<const XmlNode*> found;
    for (const XmlNode& c : children)
        if (c.name == childName)
            found.push_back(&c);
    return found;
}

std::string XmlNode::attribute(const std::string& attributeName) const
{
    // A missing attribute and an empty one both give the empty string.
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return {};
}

std::string XmlNode::allText() const
{
    // Comments and processing instructions are never stored in the tree, so only character data
    // ends up here.
    if (isText())
        return text;
    std::string out;
    for (const XmlNode& c : children)
        out += c.allText();
    return out;
}

XmlDocument readXmlDocument(const std::string& bytes)
{
    XmlDocument doc;
    // fromRawData does not copy, so bytes must outlive xml, which holds because xml is local.
    QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            // Refused before the root: nothing it declares is ever expanded or fetched.
            doc.error = "a document type declaration is refused: it can declare entities that expand "
                        "without bound or name files outside the document";
            doc.errorLine = static_cast<int>(xml.lineNumber());
            return doc;
        }
        if (token == QXmlStreamReader::StartElement) {
            // Only the first root element is read; anything after it is not looked at.
            doc.root = readElement(xml, 0);
            break;
        }
    }
    // Errors raised inside readElement, the depth limit included, are reported here with the
    // reader's line.
    if (xml.hasError()) {
        doc.error = "the XML is not well-formed: " + xml.errorString().toStdString();
        doc.errorLine = static_cast<int>(xml.lineNumber());
    } else if (doc.root.name.empty()) {
        doc.error = "no XML element found";
    }
    return doc;
}

} // namespace norvane::interchange
