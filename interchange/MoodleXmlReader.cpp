// Reads a Moodle XML quiz file into items. Texts are converted by their format: "html" and
// "moodle_auto_format" (HTML in which line ends count) become plain text, "plain_text" and
// "markdown" are kept as written.
#include "interchange/HtmlText.h"
#include "interchange/MoodleXml.h"
#include "interchange/XmlReading.h"
#include "interchange/XmlTree.h"

#include <algorithm>

namespace norvane::interchange {

namespace {

// The text of an element such as <questiontext format="html"><text>...</text></questiontext>,
// as plain text. Older files put the text straight into the element.
std::string formattedText(const XmlNode* element)
{
    // A missing element reads as empty text. An absent question text therefore becomes an empty
    // stem, which the mapping refuses for having no text.
    if (!element)
        return {};
    const XmlNode* text = element->child("text");
    const std::string raw = text ? text->allText() : element->allText();
    std::string format = element->attribute("format");
    // Plain and markdown texts are only trimmed, so characters such as `<` or `&` in them stay
    // literally.
    if (format == "plain_text" || format == "markdown")
        return trimmed(raw);
    if (format == "html")
        return htmlToPlainText(raw);
    // Auto format: HTML in which each line end is a line break.
    std::string html;
    // Any other format, including a missing attribute, is treated as auto format. The text is
    // trimmed before each line end becomes `<br>`, so leading and trailing line ends add no empty
    // lines.
    for (char c : trimmed(raw))
        html += c == '\n' ? std::string("<br>") : std::string(1, c);
    return htmlToPlainText(html);
}

// "$course$/top/Networking" -> "Networking"; a slash within a name is written "//".
std::string categoryName(const std::string& path)
{
    std::string rest = trimmed(path);
    // The check needs more than one character, so a lone "$" is kept. If no closing "$" follows,
    // the prefix stays in place.
    if (rest.size() > 1 && rest[0] == '$') {
        const std::size_t close = rest.find('$', 1);
        if (close != std::string::npos)
            rest = rest.substr(close + 1);
    }
    if (!rest.empty() && rest[0] == '/')
        rest = rest.substr(1);
    // A bare "top" means the default category, which is empty.
    if (rest == "top")
        return {};
    if (rest.rfind("top/", 0) == 0)
        rest = rest.substr(4);
    std::string name;
    // Only a doubled slash is collapsed, while a single slash stays. For example
    // "top/Net//Lab/Sub" gives "Net/Lab/Sub".
    for (std::size_t i = 0; i < rest.size(); ++i) {
        name += rest[i];
        if (rest[i] == '/' && i + 1 < rest.size() && rest[i + 1] == '/')
            ++i;
    }
    return name;
}

// Names of the files an HTML text shows through "@@PLUGINFILE@@/name", in order.
std::vector<std::string> referencedFiles(const std::string& html)
{
    static const std::string marker = "@@PLUGINFILE@@/";
    std::vector<std::string> names;
    // Each search resumes one character past the last match, so every occurrence is found in
    // order.
    for (std::size_t at = html.find(marker); at != std::string::npos; at = html.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        const std::size_t end = html.find_first_of("\"'?# >", start);
        names.push_back(percentDecoded(html.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    }
    return names;
}

// Holds references to the caller's name, limits and result, so it must not outlive them. It
// appends items and warnings directly to the shared result.
class QuestionReader {
public:
    QuestionReader(const std::string& where, const Limits& limits, ReadResult& result)
        : where_(where), limits_(limits), result_(result)
    {}

    // Each call appends exactly one item, even a refused one. Refused items still go to the
    // mapping, which reports their reason as an error.
    void read(const XmlNode& question, const std::string& category)
    {
        ReadItem item;
        item.where = where_;
        item.line = question.line;
        item.category = category;
        const std::string type = question.attribute("type");
        if (const XmlNode* name = question.child("name"))
            item.title = trimmed(name->child("text") ? name->child("text")->allText() : name->allText());
        item.stem = formattedText(question.child("questiontext"));
        item.explanation = formattedText(question.child("generalfeedback"));
        // Questions of other types keep their stem and explanation, but no options are read. They
        // are refused here.
        if (type != "multichoice" && type != "truefalse") {
            item.refusal = "a question of type \"" + type + "\" has no options to choose from; only multichoice "
                           "and truefalse questions can be all-or-nothing questions";
            result_.items.push_back(std::move(item));
            return;
        }
        for (const XmlNode* answer : question.childrenNamed("answer")) {
            ReadOption option;
            option.text = formattedText(answer);
            option.feedback = formattedText(answer->child("feedback"));
            double percent = 0;
            const std::string fraction = answer->attribute("fraction");
            // A missing fraction counts as 0%. An unreadable one stops the answer loop, keeping
            // the options read so far, and sets the refusal. Fractions are percentages, so "50"
            // becomes 0.5 and "-33.33333" about -0.333.
            if (!fraction.empty() && !parseNumber(fraction, percent)) {
                item.refusal = "an answer's fraction \"" + fraction + "\" is not a number";
                break;
            }
            option.credit = percent / 100.0;
            item.options.push_back(std::move(option));
        }
        // Each later step runs only while no refusal is set. A refused item therefore never has
        // its picture decoded.
        if (item.refusal.empty() && type == "truefalse")
            normaliseTrueFalse(item);
        if (item.refusal.empty() && type == "multichoice")
            checkSingle(question, item);
        if (item.refusal.empty())
            readPicture(question, item);
        result_.items.push_back(std::move(item));
    }

private:
    // The answers of a true/false question are the words "true" and "false": shown as such.
    static void normaliseTrueFalse(ReadItem& item)
    {
        for (ReadOption& option : item.options) {
            // Only the exact lowercase words are changed, and any other answer text is left as
            // written.
            if (option.text == "true")
                option.text = "True";
            else if (option.text == "false")
                option.text = "False";
        }
    }

    // A single-choice question gives the credit of the one answer picked: when its best answer
    // is not fully right, no choice is all-or-nothing.
    static void checkSingle(const XmlNode& question, ReadItem& item)
    {
        const XmlNode* single = question.child("single");
        // A missing <single> counts as single-choice. Any other value than "true" or "1" leaves
        // the item to the mapping's own rules.
        const std::string value = single ? trimmed(single->allText()) : "true";
        if (value != "true" && value != "1")
            return;
        // Starting far below any real credit lets a question whose answers are all penalties still
        // report its highest one.
        double best = -1e9;
        for (const ReadOption& option : item.options)
            best = std::max(best, option.credit);
        // The threshold is 1 minus the mapping's credit tolerance. For example answers at 50% and
        // 50% in a single-choice question are refused here as "50%". An answer at 100% beside one
        // at 50% passes here and is refused later by the mapping.
        if (!item.options.empty() && best < 0.9999)
            item.refusal = "a single-choice question whose best answer gives " + std::to_string(int(best * 100 + 0.5))
                + "% cannot be all-or-nothing: no answer is fully right";
    }

    void readPicture(const XmlNode& question, ReadItem& item)
    {
        const XmlNode* questionText = question.child("questiontext");
        std::vector<const XmlNode*> files;
        std::string html;
        if (questionText) {
            // Only a picture can be the exhibit: sound, video and documents are told and left out
            // (a name of no use at all stays, to be refused below).
            for (const XmlNode* f : questionText->childrenNamed("file")) {
                const std::string fileName = f->attribute("name");
                if (isPictureName(fileName) || pictureFileName(fileName).empty())
                    files.push_back(f);
                else
                    warn(item, "file " + fileName + " is not a picture and was left out: an exhibit is a picture");
            }
            if (const XmlNode* text = questionText->child("text"))
                html = text->allText();
        }
        std::vector<std::string> left; // pictures the question cannot show
        std::string name, base64;
        if (!files.empty()) {
            // The picture the text shows first, else the first file.
            const XmlNode* chosen = nullptr;
            // The first name in the text that matches any picture file wins, and later matches are
            // ignored.
            for (const std::string& wanted : referencedFiles(html))
                for (const XmlNode* f : files)
                    if (!chosen && f->attribute("name") == wanted)
                        chosen = f;
            if (!chosen)
                chosen = files.front();
            for (const XmlNode* f : files)
                if (f != chosen)
                    left.push_back(f->attribute("name"));
            name = chosen->attribute("name");
            base64 = chosen->allText();
            // A non-base64 file refuses the whole item. The early return also skips the warnings
            // for other left-out pictures.
            if (chosen->attribute("encoding") != "base64") {
                item.refusal = "picture " + name + " is not base64-encoded";
                return;
            }
        } else if (const XmlNode* image = question.child("image")) {
            // The older form: a path, with the bytes beside it when the file carries them.
            name = trimmed(image->allText());
            if (const XmlNode* data = question.child("image_base64"))
                base64 = data->allText();
            else if (!name.empty()) {
                warn(item, "picture " + name + " is not in the file and was left out");
                return;
            }
        }
        // Pictures attached to answers are always left out, because only the question shows an
        // exhibit.
        for (const XmlNode* other : question.childrenNamed("answer"))
            for (const XmlNode* f : other->childrenNamed("file"))
                left.push_back(f->attribute("name"));
        for (const std::string& l : left)
            warn(item, "picture " + l + " was left out: a question shows one exhibit, beside its text");
        // Neither form was present, so there is nothing to decode.
        if (name.empty() && base64.empty())
            return;
        const std::string fileName = pictureFileName(name);
        // An unusable name refuses the whole item, not just its picture.
        if (fileName.empty()) {
            item.refusal = "picture \"" + name + "\" has no usable file name";
            return;
        }
        Picture picture;
        picture.name = fileName;
        std::string reason;
        // Decoding is bounded by the limits. Any failure refuses the item with the decoder's
        // reason.
        if (!decodePicture(base64, limits_, fileName, picture.bytes, reason)) {
            item.refusal = reason;
            return;
        }
        item.picture = std::move(picture);
    }

    void warn(const ReadItem& item, const std::string& message)
    {
        // Warnings go to the file-level problem list carrying the item's place. mapToBank counts
        // them among the file's own problems, ahead of all mapping problems.
        result_.problems.push_back(Problem{item.where, item.line, Problem::Kind::Warning, message});
    }

    const std::string& where_;
    const Limits& limits_;
    ReadResult& result_;
};

} // namespace

ReadResult readMoodleXml(const std::string& where, const std::string& bytes, const Limits& limits)
{
    ReadResult result;
    // The size is checked before any parsing, so an oversized file is never read into a tree.
    if (!withinFileLimit(where, bytes.size(), limits, result))
        return result;
    const XmlDocument doc = readXmlDocument(bytes);
    // A root not named <quiz>, including one the parser could not produce, makes the file
    // unreadable as this format. With no root name, the parser's own error is reported.
    if (doc.root.name != "quiz") {
        result.readable = false;
        result.problems.push_back(Problem{where, doc.errorLine, Problem::Kind::Error,
                                          doc.root.name.empty() ? doc.error
                                                                : "not a Moodle XML file: the root element is <"
                                                                    + doc.root.name + ">, not <quiz>"});
        return result;
    }
    QuestionReader reader(where, limits, result);
    // The category applies to every following question until the next category question. "top", or
    // a category question with no category, resets it to empty.
    std::string category;
    for (const XmlNode& node : doc.root.children) {
        if (node.name != "question" || !node.closed)
            continue; // one broken off is told with the document's error below
        if (node.attribute("type") == "category") {
            const XmlNode* c = node.child("category");
            category = c ? categoryName(c->child("text") ? c->child("text")->allText() : c->allText()) : "";
            continue;
        }
        // The limit counts every item kept, refused ones included. Category questions and skipped
        // elements do not count.
        if (result.items.size() >= limits.maxItems) {
            result.problems.push_back(Problem{where, node.line, Problem::Kind::Error,
                                              "more than " + std::to_string(limits.maxItems)
                                                  + " questions: the rest of the file is not read"});
            break;
        }
        reader.read(node, category);
    }
    // The parse error is added last, after all items. Questions read before the break are kept.
    if (!doc.error.empty())
        result.problems.push_back(Problem{where, doc.errorLine, Problem::Kind::Error,
                                          doc.error + "; the file is not read past this line"});
    return result;
}

} // namespace norvane::interchange
