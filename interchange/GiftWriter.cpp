#include "interchange/Gift.h"

#include "interchange/Mapping.h"

namespace norvane::interchange {

namespace {

// Every character GIFT gives a meaning escaped; line ends as \n so that no blank line splits
// the question.
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '\r')
            continue;
        if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

// A category name as a GIFT path: a "/" in the name is written "//".
std::string categoryPath(const std::string& name)
{
    std::string out;
    for (const char c : name) {
        out += c;
        if (c == '/')
            out += '/';
    }
    return out;
}

// A text that begins like a format mark is marked plain, so that the mark reads as its text.
std::string marked(const std::string& text)
{
    for (const char* mark : {"[html]", "[moodle]", "[plain]", "[markdown]"})
        if (text.rfind(mark, 0) == 0)
            return "[plain]" + text;
    return text;
}

} // namespace

Written writeGift(const Bank& bank)
{
    Written written;
    const std::vector<std::string> pictureNames = placePictures(bank, written);
    std::string& out = written.text;
    out += "// " + bank.name + ": " + std::to_string(bank.questions.size()) + " questions\n\n";
    std::string category;
    for (size_t k = 0; k < bank.questions.size(); ++k) {
        const Question& q = bank.questions[k];
        if (k == 0 || q.category != category) {
            category = q.category;
            out += "$CATEGORY: " + categoryPath(category) + "\n\n";
        }
        if (!pictureNames[k].empty())
            out += std::string(kGiftPictureComment) + pictureNames[k] + "\n";
        out += "::Q" + std::to_string(q.id) + ":: " + escaped(marked(q.stem)) + " {\n";
        const std::vector<double> credits = optionCredits(q);
        for (size_t a = 0; a < q.answers.size(); ++a) {
            // An answer that begins with '%' gets its weight written, so that it is not taken for one.
            if (q.multipleAnswer || q.answers[a].rfind('%', 0) == 0)
                out += (credits[a] > 0 ? "\t=%" : "\t~%") + percentText(credits[a]) + "%";
            else
                out += credits[a] > 0 ? "\t=" : "\t~";
            out += escaped(marked(q.answers[a])) + "\n";
        }
        if (!q.explanation.empty())
            out += "\t####" + escaped(marked(q.explanation)) + "\n";
        out += "}\n\n";
    }
    return written;
}

} // namespace norvane::interchange
