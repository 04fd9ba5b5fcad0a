#include "interchange/XmlTree.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace norvane::interchange {

namespace {

std::string utf8(QStringView s) { return s.toUtf8().toStdString(); }

void escapeInto(std::string& out, const std::string& text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"':
            if (attribute) {
                out += "&quot;";
                break;
            }
            [[fallthrough]];
        default: out += c;
        }
    }
}

void markupInto(std::string& out, const XmlNode& node)
{
    if (node.isText()) {
        escapeInto(out, node.text, false);
        return;
    }
    out += '<';
    out += node.name;
    for (const auto& [key, value] : node.attributes) {
        out += ' ';
        out += key;
        out += "=\"";
        escapeInto(out, value, true);
        out += '"';
    }
    if (node.children.empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (const XmlNode& c : node.children)
        markupInto(out, c);
    out += "</";
    out += node.name;
    out += '>';
}

// Reads the element whose start the reader stands on, with everything in it.
XmlNode readElement(QXmlStreamReader& xml, int depth)
{
    XmlNode node;
    node.name = utf8(xml.name());
    node.line = static_cast<int>(xml.lineNumber());
    for (const QXmlStreamAttribute& a : xml.attributes())
        node.attributes.emplace_back(utf8(a.name()), utf8(a.value()));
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
            if (!node.children.empty() && node.children.back().isText())
                node.children.back().text += text;
            else {
                XmlNode t;
                t.text = std::move(text);
                node.children.push_back(std::move(t));
            }
            break;
        }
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
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return value;
    return {};
}

std::string XmlNode::allText() const
{
    if (isText())
        return text;
    std::string out;
    for (const XmlNode& c : children)
        out += c.allText();
    return out;
}

std::string XmlNode::innerMarkup() const
{
    std::string out;
    for (const XmlNode& c : children)
        markupInto(out, c);
    return out;
}

XmlDocument readXmlDocument(const std::string& bytes)
{
    XmlDocument doc;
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
            doc.root = readElement(xml, 0);
            break;
        }
    }
    if (xml.hasError()) {
        doc.error = "the XML is not well-formed: " + xml.errorString().toStdString();
        doc.errorLine = static_cast<int>(xml.lineNumber());
    } else if (doc.root.name.empty()) {
        doc.error = "no XML element found";
    }
    return doc;
}

} // namespace norvane::interchange
