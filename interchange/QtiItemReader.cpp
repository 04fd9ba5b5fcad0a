// Reads one QTI item. What the candidate sees is the item body with its one choiceInteraction
// replaced by the interaction's prompt; the choices are its simpleChoices; their credit comes
// from the response declaration: its mapping when the item is scored by mapping (or has no
// template and a mapping), else its correct response (all-or-nothing: each right choice an equal
// share, any wrong one costs everything).
#include "interchange/HtmlText.h"
#include "interchange/Qti.h"
#include "interchange/QtiItem.h"
#include "interchange/XmlReading.h"

#include <algorithm>
#include <map>

namespace norvane::interchange {

namespace {

// Drops each hyphen and upper-cases the character after it, so "choice-interaction" becomes
// "choiceInteraction". The first character is never changed, a trailing hyphen simply vanishes,
// and "a--b" gives "aB".
std::string camelCase(const std::string& name)
{
    std::string out;
    bool upper = false;
    for (char c : name) {
        if (c == '-') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return out;
}

// The size test comes first so that the start position given to compare never wraps below zero
// when the suffix is longer than the string.
bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Walks depth-first in document order and lists each element whose name ends in "Interaction". It
// does not descend into an element it has listed, so an interaction nested inside another is never
// found.
void collectInteractions(const XmlNode& node, std::vector<const XmlNode*>& found)
{
    for (const XmlNode& c : node.children) {
        if (c.isText())
            continue;
        if (endsWith(c.name, "Interaction"))
            found.push_back(&c);
        else
            collectInteractions(c, found);
    }
}

// Elements of the body that are shown only in answer to a response, or to no candidate.
bool hiddenFromStem(const std::string& name)
{
    // Names are compared after normaliseQtiNames has run, so the QTI 3.0 forms such as
    // "qti-feedback-inline" match these 2.x names too.
    return name == "feedbackInline" || name == "feedbackBlock" || name == "rubricBlock" || name == "templateInline"
        || name == "templateBlock" || name == "printedVariable";
}

// Puts back the escapes that the XML parser removed, so that htmlToPlainText reads the markup as
// the source had it. A double quote is escaped only inside an attribute value, because those are
// written between double quotes.
void escapeInto(std::string& out, const std::string& text, bool attribute)
{
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
}

// The markup of what the candidate sees before answering: the interaction's prompt in its place
// (as a block of its own), feedback dropped, pictures noted.
void shownMarkup(const XmlNode& node, std::string& out, std::vector<std::string>* pictures)
{
    // Anything inside a hidden element is skipped before the picture checks run, so a picture
    // shown only in feedback is never noted.
    for (const XmlNode& c : node.children) {
        if (c.isText()) {
            escapeInto(out, c.text, false);
            continue;
        }
        if (hiddenFromStem(c.name))
            continue;
        // A noted img is still written into the markup like any other element. The src value is
        // recorded exactly as the source wrote it.
        if (pictures && c.name == "img" && !c.attribute("src").empty())
            pictures->push_back(c.attribute("src"));
        if (pictures && c.name == "object" && c.attribute("type").rfind("image/", 0) == 0)
            pictures->push_back(c.attribute("data"));
        // The simpleChoices are never part of the stem. An interaction without a prompt leaves
        // nothing in its place. The div keeps the prompt from running on into the text around it.
        if (c.name == "choiceInteraction") {
            if (const XmlNode* prompt = c.child("prompt")) {
                out += "<div>";
                shownMarkup(*prompt, out, pictures);
                out += "</div>";
            }
            continue;
        }
        out += '<';
        out += c.name;
        // Attributes are written back in the order that c.attributes holds them, each value
        // escaped for double quotes.
        for (const auto& [key, value] : c.attributes) {
            out += ' ';
            out += key;
            out += "=\"";
            escapeInto(out, value, true);
            out += '"';
        }
        // Every childless element is closed in place, not only br. For example, an img becomes
        // <img src="a.png"/>.
        if (c.children.empty()) {
            out += "/>"; // <br/>: one line break, not two
            continue;
        }
        out += '>';
        shownMarkup(c, out, pictures);
        out += "</";
        out += c.name;
        out += '>';
    }
}

// Turns the shown markup of node into plain text. When pictures is given, the src of each picture
// found is appended to it.
std::string plain(const XmlNode& node, std::vector<std::string>* pictures = nullptr)
{
    std::string markup;
    shownMarkup(node, markup, pictures);
    return htmlToPlainText(markup);
}

} // namespace

// Renames only elements whose names begin with "qti-", for example "qti-simple-choice" becomes
// "simpleChoice". Any attribute containing a hyphen is camel-cased, so "response-identifier"
// becomes "responseIdentifier", except those beginning with "data-". Names in 2.x form have no
// hyphens and stay as they are. Text nodes are left alone, and every descendant is visited.
void normaliseQtiNames(XmlNode& node)
{
    if (node.isText())
        return;
    if (node.name.rfind("qti-", 0) == 0)
        node.name = camelCase(node.name.substr(4));
    for (auto& attribute : node.attributes)
        if (attribute.first.find('-') != std::string::npos && attribute.first.rfind("data-", 0) != 0)
            attribute.first = camelCase(attribute.first);
    for (XmlNode& c : node.children)
        normaliseQtiNames(c);
}

// The position is filled in before the root is checked, so even an unreadable result names where
// it came from. The order of steps is: stem and feedback, then the refusals about the whole item,
// then the one interaction, its declaration, the choices, and last the scoring.
QtiItem readQtiItemTree(const std::string& where, const XmlNode& root, bool& readable)
{
    QtiItem result;
    ReadItem& item = result.item;
    item.where = where;
    item.line = root.line;
    readable = root.name == "assessmentItem";
    if (!readable)
        return result;
    item.title = root.attribute("title");
    // Only the first reason is kept. Later calls change nothing, so the refusal names the earliest
    // problem in the order these checks run.
    const auto refuse = [&](std::string reason) {
        if (item.refusal.empty())
            item.refusal = std::move(reason);
    };

    // Without an itemBody the stem stays empty and no interaction is collected. Such an item is
    // then refused for having no choiceInteraction.
    const XmlNode* body = root.child("itemBody");
    if (body)
        item.stem = plain(*body, &result.pictures);
    std::vector<std::string> feedback;
    // Feedback is taken whatever outcome it is tied to. Empty texts are dropped, and the rest are
    // joined with a blank line. For example, "A" and "B" give "A\n\nB" plus the warning "2
    // feedback texts are joined as the explanation".
    for (const XmlNode* f : root.childrenNamed("modalFeedback"))
        if (std::string text = plain(*f); !text.empty())
            feedback.push_back(text);
    for (const std::string& f : feedback)
        item.explanation += (item.explanation.empty() ? "" : "\n\n") + f;
    if (feedback.size() > 1)
        result.warnings.push_back(Problem{where, item.line, Problem::Kind::Warning,
                                          std::to_string(feedback.size())
                                              + " feedback texts are joined as the explanation"});

    // These refusals do not return at once. The interaction checks below still run, but they add
    // no reason because only the first one is kept.
    if (root.attribute("adaptive") == "true")
        refuse("an adaptive item changes as it is answered; a question here is answered once");
    if (root.child("templateDeclaration") || root.child("templateProcessing"))
        refuse("an item with template variables changes its text at each attempt; a question here is fixed");

    std::vector<const XmlNode*> interactions;
    if (body)
        collectInteractions(*body, interactions);
    const XmlNode* choice = nullptr;
    // Every other kind of interaction refuses the item, and so does a second choiceInteraction.
    // choice stays the first choiceInteraction found.
    for (const XmlNode* i : interactions) {
        if (i->name != "choiceInteraction")
            refuse("a " + i->name + " is no choice among options");
        else if (choice)
            refuse("the item has several choiceInteractions; a question here is one choice");
        else
            choice = i;
    }
    if (!choice)
        refuse("the item has no choiceInteraction");
    // The stem, explanation and title gathered so far stay in the result. A refused item is still
    // returned to the caller.
    if (!item.refusal.empty())
        return result;

    const std::string responseId = choice->attribute("responseIdentifier");
    const XmlNode* declaration = nullptr;
    // The loop does not stop at a match, so when several declarations share the identifier, the
    // last one is used.
    for (const XmlNode* d : root.childrenNamed("responseDeclaration"))
        if (d->attribute("identifier") == responseId)
            declaration = d;
    if (!declaration) {
        refuse("no response declaration \"" + responseId + "\" for the choiceInteraction");
        return result;
    }
    const std::string cardinality = declaration->attribute("cardinality");
    // Only these two cardinalities describe a choice of options. "ordered", or a missing
    // cardinality, refuses the item.
    if (cardinality != "single" && cardinality != "multiple") {
        refuse("a response of cardinality \"" + cardinality + "\" is no choice of options");
        return result;
    }

    // ids[i] and item.options[i] describe the same simpleChoice. In the warning, ids.size() is the
    // answer's number counted from 1. The src is cut to 80 characters, which keeps a long data:
    // address short.
    std::vector<std::string> ids;
    for (const XmlNode* c : choice->childrenNamed("simpleChoice")) {
        ids.push_back(c->attribute("identifier"));
        ReadOption option;
        std::vector<std::string> pictures;
        option.text = plain(*c, &pictures);
        for (const std::string& src : pictures)
            result.warnings.push_back(Problem{where, item.line, Problem::Kind::Warning,
                                              "picture " + src.substr(0, 80) + " in answer "
                                                  + std::to_string(ids.size()) + " was left out: answers are text"});
        item.options.push_back(std::move(option));
    }
    // The identifier being looked up is trimmed, but the choices' own identifiers are not. The
    // result is -1 when no choice has that identifier, and the first match wins when identifiers
    // repeat.
    const auto indexOf = [&](const std::string& id) -> int {
        const auto at = std::find(ids.begin(), ids.end(), trimmed(id));
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    };

    // How the item is scored.
    const XmlNode* processing = root.child("responseProcessing");
    // The template attribute is tried first, then templateLocation. A ".xml" ending is dropped and
    // only the end of the name is compared. This way a template with or without ".xml", and
    // whatever precedes its name, is judged alike.
    std::string templ = processing ? processing->attribute("template") : "";
    if (templ.empty() && processing)
        templ = processing->attribute("templateLocation");
    if (endsWith(templ, ".xml"))
        templ.resize(templ.size() - 4);
    const XmlNode* mapping = declaration->child("mapping");
    const XmlNode* correct = declaration->child("correctResponse");
    // A template ending in map_response means scoring by mapping, and one ending in match_correct
    // means scoring by the correct response. With any other template, or none, the item is scored
    // by mapping exactly when the declaration has one.
    const bool byMapping = endsWith(templ, "map_response") ? true
        : endsWith(templ, "match_correct")                  ? false
                                                            : mapping != nullptr;
    if (byMapping && !mapping) {
        refuse("the item is scored by mapping but its response declaration has no mapping");
        return result;
    }
    if (!byMapping && !correct) {
        refuse("no correct response or mapping says which choices are right: the item is scored only by its "
               "response processing");
        return result;
    }

    if (byMapping) {
        // A choice with no mapEntry gets the default value. The fallback starts at 0 for when
        // defaultValue gives no number.
        double fallback = 0;
        parseNumber(mapping->attribute("defaultValue"), fallback);
        std::vector<double> values(ids.size(), fallback);
        // A later entry for the same choice overrides an earlier one. One bad entry refuses the
        // whole item.
        for (const XmlNode* entry : mapping->childrenNamed("mapEntry")) {
            const int at = indexOf(entry->attribute("mapKey"));
            double value = 0;
            if (at < 0 || !parseNumber(entry->attribute("mappedValue"), value)) {
                refuse("a mapping entry names no choice or gives no number: \"" + entry->attribute("mapKey") + "\"");
                return result;
            }
            values[static_cast<std::size_t>(at)] = value;
        }
        // The item's full marks: the best choice alone, or all positive ones together up to the
        // mapping's upper bound.
        double full = 0;
        // Worked examples: for multiple with values 1, 1, -2, full is 2 and the credits are 0.5,
        // 0.5, -1. For single with values 2, 1, 0, full is 2 and the credits are 1, 0.5, 0.
        for (double v : values)
            full = cardinality == "single" ? std::max(full, v) : full + std::max(0.0, v);
        double upper = 0;
        // With upperBound 1 in the multiple example above, full becomes 1 and the credits become
        // 1, 1, -2. A capped credit can therefore exceed 1.
        if (cardinality == "multiple" && parseNumber(mapping->attribute("upperBound"), upper))
            full = std::min(full, upper);
        // This refusal also keeps the division below from dividing by zero or by a negative full
        // mark.
        if (full <= 0) {
            refuse("no choice earns marks in the item's mapping");
            return result;
        }
        // Each credit is the choice's value as a share of the full marks. Negative values stay
        // negative.
        for (std::size_t i = 0; i < values.size(); ++i)
            item.options[i].credit = values[i] / full;
        return result;
    }

    std::vector<int> keys;
    // Each value's text is trimmed and must name a simpleChoice. One that names none refuses the
    // item.
    for (const XmlNode* value : correct->childrenNamed("value")) {
        const int at = indexOf(value->allText());
        if (at < 0) {
            refuse("the correct response \"" + trimmed(value->allText()) + "\" names no choice");
            return result;
        }
        keys.push_back(at);
    }
    if (keys.empty() || (cardinality == "single" && keys.size() > 1)) {
        refuse(keys.empty() ? "the correct response names no choice"
                            : "a single-cardinality response has several correct values");
        return result;
    }
    // Matching the correct response is all or nothing: a wrong tick costs everything.
    for (auto& option : item.options)
        option.credit = cardinality == "single" ? 0 : -1;
    // Example: a multiple response keyed to choices 1 and 3 of 4 gives 0.5, -1, 0.5, -1. A single
    // response keyed to choice 2 gives 0, 1, 0, 0.
    for (int k : keys)
        item.options[static_cast<std::size_t>(k)].credit = 1.0 / static_cast<double>(keys.size());
    return result;
}

ReadResult readQtiItem(const std::string& where, const std::string& bytes, const Limits& limits)
{
    ReadResult result;
    if (!withinFileLimit(where, bytes.size(), limits, result))
        return result;
    XmlDocument doc = readXmlDocument(bytes);
    if (!doc.error.empty()) {
        // The file still counts as readable when the parser got as far as naming a root element.
        // The error is reported either way.
        result.readable = !doc.root.name.empty();
        result.problems.push_back(Problem{where, doc.errorLine, Problem::Kind::Error, doc.error});
        return result;
    }
    normaliseQtiNames(doc.root);
    bool readable = false;
    QtiItem qti = readQtiItemTree(where, doc.root, readable);
    if (!readable) {
        result.readable = false;
        result.problems.push_back(Problem{where, doc.root.line, Problem::Kind::Error,
                                          "not a QTI item: the root element is <" + doc.root.name
                                              + ">, not <assessmentItem>"});
        return result;
    }
    // The item's own warnings come first, and picture warnings are appended after them.
    result.problems = std::move(qti.warnings);
    // Only a picture carried in the item itself can be taken from a lone item file.
    static const std::string dataPrefix = "data:";
    // The first picture that can be taken becomes the exhibit, and each later one only adds a
    // warning. Once a decoding failure refuses the item, the next pass of the loop stops it.
    for (const std::string& src : qti.pictures) {
        if (!qti.item.refusal.empty())
            break;
        if (qti.item.picture) {
            result.problems.push_back(Problem{where, qti.item.line, Problem::Kind::Warning,
                                              "picture " + src.substr(0, 80)
                                                  + " was left out: a question shows one exhibit"});
            continue;
        }
        const std::size_t comma = src.find(',');
        // The address must start with "data:", contain a comma, and have ";base64" before that
        // comma. Otherwise it falls to the warning below.
        if (src.rfind(dataPrefix, 0) == 0 && comma != std::string::npos
            && src.substr(0, comma).find(";base64") != std::string::npos) {
            // The type is what lies between "data:" and the first ';' or ','. For example,
            // "data:image/png;base64,…" gives "image/png" and the name "picture.png". "svg+xml"
            // becomes "svg", and a type that is not an image becomes "bin".
            const std::string type = src.substr(5, src.find_first_of(";,") - 5);
            const std::string extension = type.rfind("image/", 0) == 0 ? type.substr(6) : "bin";
            Picture picture;
            picture.name = pictureFileName("picture." + (extension == "svg+xml" ? std::string("svg") : extension));
            std::string reason;
            if (!decodePicture(src.substr(comma + 1), limits, picture.name, picture.bytes, reason))
                qti.item.refusal = reason;
            else
                qti.item.picture = std::move(picture);
        } else {
            // This covers relative paths, other addresses, and data: addresses that are not
            // base64.
            result.problems.push_back(Problem{where, qti.item.line, Problem::Kind::Warning,
                                              "picture " + src
                                                  + " is beside the item, not in it, and was left out: import the "
                                                    "package that holds both"});
        }
    }
    // A refused item is still added, and its refusal travels with it.
    result.items.push_back(std::move(qti.item));
    return result;
}

} // namespace norvane::interchange
