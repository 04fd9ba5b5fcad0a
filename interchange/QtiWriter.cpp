// Writes a bank as a QTI 2.1 content package. Each item is scored all or nothing by matching
// its correct response (the standard match_correct logic, written out so that it also shows
// the explanation as modal feedback whatever the answer).
#include "interchange/HtmlText.h"
#include "interchange/Qti.h"
#include "interchange/ZipArchive.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>
#include <stdexcept>

namespace norvane::interchange {

namespace {

// The item and the test are written in this namespace. The schema location pairs it with the
// schema file. The xsi namespace carries the schemaLocation attribute.
constexpr const char* kQtiNamespace = "http://www.imsglobal.org/xsd/imsqti_v2p1";
constexpr const char* kQtiSchema = "http://www.imsglobal.org/xsd/imsqti_v2p1 "
                                   "http://www.imsglobal.org/xsd/qti/qtiv2p1/imsqti_v2p1p2.xsd";
constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

QString q(const std::string& s) { return QString::fromStdString(s); }

// Writes HTML made by plainTextToHtml as elements of the document (it is well-formed XML).
void writeHtml(QXmlStreamWriter& xml, const std::string& html)
{
    // Wrapping the html in <r> lets several top-level elements and loose text parse as one
    // document. depth keeps the wrapper itself from being written. Each element is rewritten in
    // the QTI namespace with its name and text only; attributes are not copied. Other tokens, such
    // as the document start, are skipped.
    QXmlStreamReader in(QByteArray::fromStdString("<r>" + html + "</r>"));
    int depth = 0;
    while (!in.atEnd()) {
        switch (in.readNext()) {
        case QXmlStreamReader::StartElement:
            if (depth++ > 0)
                xml.writeStartElement(kQtiNamespace, in.name().toString());
            break;
        case QXmlStreamReader::EndElement:
            if (--depth > 0)
                xml.writeEndElement();
            break;
        case QXmlStreamReader::Characters: xml.writeCharacters(in.text().toString()); break;
        default: break;
        }
    }
}

// Block content: a text of one paragraph is wrapped in <p>.
void writeBlocks(QXmlStreamWriter& xml, const std::string& text)
{
    // html that begins with <p> is passed through as it is. Anything else gets a single p around
    // it, because itemBody and modalFeedback take block content.
    const std::string html = plainTextToHtml(text);
    if (html.rfind("<p>", 0) == 0) {
        writeHtml(xml, html);
    } else {
        xml.writeStartElement(kQtiNamespace, "p");
        writeHtml(xml, html);
        xml.writeEndElement();
    }
}

std::string itemXml(const Question& question, const std::string& identifier, const std::string& title,
                    const std::string& pictureSrc)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kQtiNamespace);
    xml.writeNamespace(kXsi, "xsi");
    xml.writeStartElement(kQtiNamespace, "assessmentItem");
    xml.writeAttribute(kXsi, "schemaLocation", kQtiSchema);
    xml.writeAttribute("identifier", q(identifier));
    xml.writeAttribute("title", q(title));
    xml.writeAttribute("adaptive", "false");
    xml.writeAttribute("timeDependent", "false");

    xml.writeStartElement(kQtiNamespace, "responseDeclaration");
    xml.writeAttribute("identifier", "RESPONSE");
    // readQtiItemTree reads this choice back through the correct response. The responseProcessing
    // written here has no template and the declaration has no mapping, so it is not scored by
    // mapping.
    xml.writeAttribute("cardinality", question.multipleAnswer ? "multiple" : "single");
    xml.writeAttribute("baseType", "identifier");
    xml.writeStartElement(kQtiNamespace, "correctResponse");
    // These values name choices the same way the simpleChoice identifiers below do ("choice" and a
    // number counted from 1). They match only if question.correct also counts from 1.
    for (int c : question.correct)
        xml.writeTextElement(kQtiNamespace, "value", QStringLiteral("choice%1").arg(c));
    xml.writeEndElement();
    xml.writeEndElement();
    // SCORE holds the mark and FEEDBACK decides whether the modal feedback is shown.
    for (const char* outcome : {"SCORE", "FEEDBACK"}) {
        xml.writeStartElement(kQtiNamespace, "outcomeDeclaration");
        xml.writeAttribute("identifier", outcome);
        xml.writeAttribute("cardinality", "single");
        xml.writeAttribute("baseType", outcome == std::string("SCORE") ? "float" : "identifier");
        xml.writeEndElement();
    }

    xml.writeStartElement(kQtiNamespace, "itemBody");
    writeBlocks(xml, question.stem);
    // When there is a picture, it follows the stem in a paragraph of its own. An empty src means
    // no picture.
    if (!pictureSrc.empty()) {
        xml.writeStartElement(kQtiNamespace, "p");
        xml.writeEmptyElement(kQtiNamespace, "img");
        xml.writeAttribute("src", q(pictureSrc));
        xml.writeAttribute("alt", "Exhibit");
        xml.writeEndElement();
    }
    xml.writeStartElement(kQtiNamespace, "choiceInteraction");
    xml.writeAttribute("responseIdentifier", "RESPONSE");
    xml.writeAttribute("shuffle", "false");
    // A multiple-answer question lets every answer be ticked; otherwise only one can be.
    xml.writeAttribute("maxChoices", question.multipleAnswer ? QString::number(question.answers.size()) : "1");
    for (std::size_t i = 0; i < question.answers.size(); ++i) {
        xml.writeStartElement(kQtiNamespace, "simpleChoice");
        // Choices are numbered from 1, so answers[0] is "choice1".
        xml.writeAttribute("identifier", QStringLiteral("choice%1").arg(i + 1));
        writeHtml(xml, plainTextToHtml(question.answers[i]));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // choiceInteraction
    xml.writeEndElement(); // itemBody

    // match_correct, and the explanation shown after any answer.
    xml.writeStartElement(kQtiNamespace, "responseProcessing");
    xml.writeStartElement(kQtiNamespace, "responseCondition");
    xml.writeStartElement(kQtiNamespace, "responseIf");
    // The match compares the whole response with the correct one. For multiple cardinality, one
    // wrong tick or one missing tick gives SCORE 0.
    xml.writeStartElement(kQtiNamespace, "match");
    xml.writeEmptyElement(kQtiNamespace, "variable");
    xml.writeAttribute("identifier", "RESPONSE");
    xml.writeEmptyElement(kQtiNamespace, "correct");
    xml.writeAttribute("identifier", "RESPONSE");
    xml.writeEndElement();
    // Writes a setOutcomeValue that gives the outcome a single base value of the given type.
    const auto setOutcome = [&](const char* outcome, const char* baseType, const char* value) {
        xml.writeStartElement(kQtiNamespace, "setOutcomeValue");
        xml.writeAttribute("identifier", outcome);
        xml.writeStartElement(kQtiNamespace, "baseValue");
        xml.writeAttribute("baseType", baseType);
        xml.writeCharacters(value);
        xml.writeEndElement();
        xml.writeEndElement();
    };
    setOutcome("SCORE", "float", "1");
    xml.writeEndElement(); // responseIf
    xml.writeStartElement(kQtiNamespace, "responseElse");
    setOutcome("SCORE", "float", "0");
    xml.writeEndElement();
    xml.writeEndElement(); // responseCondition
    // FEEDBACK is set outside the condition, so it becomes EXPLANATION whatever the score. It is
    // written under the same test as the modalFeedback below, so the two always appear together.
    if (!question.explanation.empty())
        setOutcome("FEEDBACK", "identifier", "EXPLANATION");
    xml.writeEndElement(); // responseProcessing

    if (!question.explanation.empty()) {
        xml.writeStartElement(kQtiNamespace, "modalFeedback");
        xml.writeAttribute("outcomeIdentifier", "FEEDBACK");
        xml.writeAttribute("identifier", "EXPLANATION");
        // With showHide "show", the feedback appears when FEEDBACK equals its identifier
        // EXPLANATION, which the processing above always sets.
        xml.writeAttribute("showHide", "show");
        writeBlocks(xml, question.explanation);
        xml.writeEndElement();
    }
    xml.writeEndElement(); // assessmentItem
    xml.writeEndDocument();
    return out.toStdString();
}

// itemIds and hrefs run parallel to bank.questions, by index. For example, categories A, A, B, A
// give three sections titled A, B, A, numbered section1 to section3. An empty bank writes a
// testPart with no section.
std::string testXml(const Bank& bank, const std::vector<std::string>& itemIds, const std::vector<std::string>& hrefs)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kQtiNamespace);
    xml.writeStartElement(kQtiNamespace, "assessmentTest");
    xml.writeAttribute("identifier", "test");
    xml.writeAttribute("title", q(bank.name));
    xml.writeStartElement(kQtiNamespace, "testPart");
    xml.writeAttribute("identifier", "part");
    xml.writeAttribute("navigationMode", "nonlinear");
    xml.writeAttribute("submissionMode", "simultaneous");
    // A section for each run of questions of one category, so the questions keep their order.
    int sections = 0;
    const std::string* current = nullptr;
    for (std::size_t i = 0; i < bank.questions.size(); ++i) {
        const std::string& category = bank.questions[i].category;
        if (!current || *current != category) {
            // The open section is closed only when a new one starts. The last section is closed
            // after the loop.
            if (current)
                xml.writeEndElement();
            current = &category;
            xml.writeStartElement(kQtiNamespace, "assessmentSection");
            xml.writeAttribute("identifier", QStringLiteral("section%1").arg(++sections));
            // An empty category gives an empty title, and readSections gives the items of such a
            // section no category.
            xml.writeAttribute("title", q(category));
            xml.writeAttribute("visible", "true");
        }
        xml.writeEmptyElement(kQtiNamespace, "assessmentItemRef");
        xml.writeAttribute("identifier", q(itemIds[i]));
        xml.writeAttribute("href", q(hrefs[i]));
    }
    if (current)
        xml.writeEndElement();
    xml.writeEndElement(); // testPart
    xml.writeEndElement(); // assessmentTest
    xml.writeEndDocument();
    return out.toStdString();
}

struct ItemResource {
    std::string identifier;
    std::string href;
    // The picture's entry name is relative to the package root, so it matches the href of a file
    // in the manifest.
    std::string picture; // entry name, or empty
};

// The test resource depends on every item resource. Each item resource lists its own file and, if
// there is one, its picture. A shared picture is therefore listed under each item that uses it.
// All hrefs are relative to the manifest at the package root.
std::string manifestXml(const std::vector<ItemResource>& items)
{
    constexpr const char* cp = "http://www.imsglobal.org/xsd/imscp_v1p1";
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(cp);
    xml.writeStartElement(cp, "manifest");
    xml.writeAttribute("identifier", "manifest");
    xml.writeStartElement(cp, "metadata");
    xml.writeTextElement(cp, "schema", "QTIv2.1 Package");
    xml.writeTextElement(cp, "schemaversion", "1.0.0");
    xml.writeEndElement();
    xml.writeEmptyElement(cp, "organizations");
    xml.writeStartElement(cp, "resources");
    xml.writeStartElement(cp, "resource");
    xml.writeAttribute("identifier", "test");
    xml.writeAttribute("type", "imsqti_test_xmlv2p1");
    // The "imsqti_test" and "imsqti_item" prefixes of these types are what readQtiPackage selects
    // resources by.
    xml.writeAttribute("href", "test.xml");
    xml.writeEmptyElement(cp, "file");
    xml.writeAttribute("href", "test.xml");
    for (const ItemResource& item : items) {
        xml.writeEmptyElement(cp, "dependency");
        xml.writeAttribute("identifierref", q(item.identifier));
    }
    xml.writeEndElement();
    for (const ItemResource& item : items) {
        xml.writeStartElement(cp, "resource");
        xml.writeAttribute("identifier", q(item.identifier));
        xml.writeAttribute("type", "imsqti_item_xmlv2p1");
        xml.writeAttribute("href", q(item.href));
        xml.writeEmptyElement(cp, "file");
        xml.writeAttribute("href", q(item.href));
        if (!item.picture.empty()) {
            xml.writeEmptyElement(cp, "file");
            xml.writeAttribute("href", q(item.picture));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // resources
    xml.writeEndElement(); // manifest
    xml.writeEndDocument();
    return out.toStdString();
}

} // namespace

// Entries are collected in order: each question's picture (when it is new) before its item, then
// test.xml, then imsmanifest.xml. The zip is written only once everything is built.
void writeQtiPackage(const Bank& bank, const std::filesystem::path& zip)
{
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<ItemResource> resources;
    std::vector<std::string> ids, hrefs;
    // The pointers point into bank.questions, which outlives this function's loop.
    std::map<std::string, const std::string*> pictures; // entry name -> bytes already written
    for (const Question& question : bank.questions) {
        ItemResource resource;
        resource.identifier = "item" + std::to_string(question.id);
        resource.href = "items/" + resource.identifier + ".xml";
        std::string src;
        if (question.picture) {
            // Pictures of one name share an entry; another picture of a name already taken goes
            // into a folder of its question's own, keeping its name.
            std::string folder = "images/";
            // Example: two questions whose "a.png" has equal bytes share items/images/a.png. A
            // third question, id 7, whose "a.png" has different bytes gets items/images/7/a.png.
            auto taken = pictures.find("items/" + folder + question.picture->name);
            if (taken != pictures.end() && *taken->second != question.picture->bytes)
                folder = "images/" + std::to_string(question.id) + "/";
            src = folder + question.picture->name;
            resource.picture = "items/" + src;
            // emplace fails for a name already taken, so a shared picture's bytes are added to the
            // zip only once.
            if (pictures.emplace(resource.picture, &question.picture->bytes).second)
                entries.emplace_back(resource.picture, question.picture->bytes);
            // src is relative to the item file, which lies in items/. Every character but '/' is
            // percent-encoded from its UTF-8 form, so "my pic.png" becomes "my%20pic.png".
            src = QString::fromStdString(src).toUtf8().toPercentEncoding("/").toStdString();
        }
        entries.emplace_back(resource.href, itemXml(question, resource.identifier,
                                                     bank.name + " " + std::to_string(question.id), src));
        ids.push_back(resource.identifier);
        hrefs.push_back(resource.href);
        resources.push_back(std::move(resource));
    }
    // The ids and hrefs were pushed in question order, matching the index that testXml relies on.
    entries.emplace_back("test.xml", testXml(bank, ids, hrefs));
    entries.emplace_back("imsmanifest.xml", manifestXml(resources));
    writeZip(zip, entries);
}

} // namespace norvane::interchange
