// Writes a bank as a Moodle XML quiz file. A multiple-answer question splits the marks evenly
// among its right answers and takes them all away for any wrong one (-100%), so that only the
// whole key earns the question, as here (the credits of Mapping.h).
#include "interchange/HtmlText.h"
#include "interchange/Mapping.h"
#include "interchange/MoodleXml.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>


namespace norvane::interchange {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A slash in a category name would start a sub-category; Moodle writes it doubled.
std::string categoryPath(const std::string& name)
{
    std::string path = "$course$/top/";
    for (char c : name)
        path += c == '/' ? std::string("//") : std::string(1, c);
    return path;
}

void htmlText(QXmlStreamWriter& xml, const char* element, const std::string& html)
{
    xml.writeStartElement(element);
    xml.writeAttribute("format", "html");
    xml.writeStartElement("text");
    if (!html.empty())
        xml.writeCDATA(q(html));
    xml.writeEndElement();
}

void writeQuestion(QXmlStreamWriter& xml, const Bank& bank, const Question& question)
{
    xml.writeStartElement("question");
    xml.writeAttribute("type", "multichoice");
    xml.writeStartElement("name");
    xml.writeTextElement("text", q(bank.name + " " + std::to_string(question.id)));
    xml.writeEndElement();

    std::string html = plainTextToHtml(question.stem);
    if (question.picture) {
        const QString src = "@@PLUGINFILE@@/" + QString::fromUtf8(QByteArray::fromStdString(question.picture->name)
                                                                       .toPercentEncoding());
        html = "<p>" + html + "</p><p><img src=\"" + src.toStdString() + "\" alt=\"Exhibit\"/></p>";
    }
    htmlText(xml, "questiontext", html);
    if (question.picture) {
        xml.writeStartElement("file");
        xml.writeAttribute("name", q(question.picture->name));
        xml.writeAttribute("path", "/");
        xml.writeAttribute("encoding", "base64");
        const QByteArray bytes = QByteArray::fromRawData(question.picture->bytes.data(),
                                                         static_cast<qsizetype>(question.picture->bytes.size()));
        xml.writeCharacters(QString::fromLatin1(bytes.toBase64()));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // questiontext

    htmlText(xml, "generalfeedback", plainTextToHtml(question.explanation));
    xml.writeEndElement();
    xml.writeTextElement("defaultgrade", "1");
    xml.writeTextElement("penalty", "0");
    xml.writeTextElement("hidden", "0");
    xml.writeTextElement("single", question.multipleAnswer ? "false" : "true");
    xml.writeTextElement("shuffleanswers", "false");
    xml.writeTextElement("answernumbering", "abc");
    const std::vector<double> credits = optionCredits(question);
    for (std::size_t i = 0; i < question.answers.size(); ++i) {
        xml.writeStartElement("answer");
        xml.writeAttribute("fraction", q(percentText(credits[i])));
        xml.writeAttribute("format", "html");
        xml.writeStartElement("text");
        xml.writeCDATA(q(plainTextToHtml(question.answers[i])));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement(); // question
}

} // namespace

std::string writeMoodleXml(const Bank& bank)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("quiz");
    // A category question stands before each run of questions of one category, so the
    // questions keep their order.
    const std::string* current = nullptr;
    for (const Question& question : bank.questions) {
        if (!current || *current != question.category) {
            current = &question.category;
            xml.writeStartElement("question");
            xml.writeAttribute("type", "category");
            xml.writeStartElement("category");
            xml.writeTextElement("text", q(categoryPath(question.category)));
            xml.writeEndElement();
            xml.writeEndElement();
        }
        writeQuestion(xml, bank, question);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out.toStdString();
}

} // namespace norvane::interchange
