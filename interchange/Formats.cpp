/*
 * Maps the five interchange formats to and from their command-line names, guesses a format from a
 * file's bytes, and hands reading and writing to each format's own reader and writer. Detection
 * runs content tests in a fixed order: zip signature, XML root, the CSV header test, then the
 * Aiken and GIFT line tests, combined so that GIFT braces outweigh Aiken lines. Reading gives GIFT
 * and CSV a lookup that loads pictures from the file's folder. Writing saves a text format's
 * pictures into that folder before it replaces the file itself.
 */
#include "interchange/Formats.h"

#include "interchange/Aiken.h"
#include "interchange/Csv.h"
#include "interchange/Gift.h"
#include "interchange/MoodleXml.h"
#include "interchange/Qti.h"
#include "interchange/SafeFiles.h"

#include <stdexcept>


namespace norvane::interchange {

namespace fs = std::filesystem;

namespace {

// One entry per format, used in both directions by formatNamed and formatName, so a name added
// here is both accepted and printed.
constexpr std::pair<Format, const char*> kNames[] = {
    {Format::Aiken, "aiken"}, {Format::Gift, "gift"}, {Format::MoodleXml, "moodle-xml"},
    {Format::Qti, "qti"},     {Format::Csv, "csv"},
};

// The name of the first element of an XML text, or empty.
std::string xmlRoot(std::string_view text)
{
    size_t i = 0;
    // Each pass looks at the next '<'. A declaration, comment or doctype is stepped over and the
    // loop goes on, and the first other tag ends the search: for "<?xml version="1.0"?><quiz>" the
    // first pass skips past "?>" and the second returns "quiz".
    while (i < text.size()) {
        i = text.find('<', i);
        if (i == std::string_view::npos || i + 1 >= text.size())
            return {};
        const char next = text[i + 1];
        if (next == '?' || next == '!') {
            // A declaration, comment or doctype: skip to its end.
            const size_t end = text.find('>', i);
            if (end == std::string_view::npos)
                return {};
            i = end + 1;
            continue;
        }
        // The name stops at a blank, '/' or '>', so "<quiz xmlns=...>" gives "quiz". With none of
        // these characters, the rest of the text is the name.
        const size_t end = text.find_first_of(" \t\r\n/>", i + 1);
        return std::string(text.substr(i + 1, end == std::string_view::npos ? std::string_view::npos : end - i - 1));
    }
    return {};
}

// True when some trimmed line starts with "ANSWER:" and some line starts with a capital letter
// followed by ')' or '.', as in "B) Paris". The two need not belong to the same question or come
// in any order.
bool aikenLines(std::string_view text)
{
    bool answer = false, option = false;
    for (const TextLine& line : splitLines(text)) {
        const std::string_view t = trimmed(line.text);
        answer = answer || (t.substr(0, 7) == "ANSWER:");
        option = option || (t.size() >= 2 && t[0] >= 'A' && t[0] <= 'Z' && (t[1] == ')' || t[1] == '.'));
    }
    return answer && option;
}

// An answer block in braces, as GIFT writes one: after an unescaped '{' come answers ('=', '~'),
// a number ('#'), nothing, or true/false; braces in other text (a shell command) are no sign.
bool giftBraces(std::string_view text)
{
    // A backslash skips the character after it, so "\{" opens nothing. A brace whose content fits
    // none of the forms is passed over and the scan resumes at the next character, but an unclosed
    // '{' ends the scan with false.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] != '{')
            continue;
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos)
            return false;
        const std::string_view inside = trimmed(text.substr(i + 1, close - i - 1));
        const std::string_view body = inside.substr(inside.find_first_not_of("\r\n\t ") == std::string_view::npos
                                                        ? inside.size()
                                                        : inside.find_first_not_of("\r\n\t "));
        if (body.empty() || body[0] == '=' || body[0] == '~' || body[0] == '#')
            return true;
        // The first word stops at '#' or white space, so "{T#right}" and "{FALSE}" count while
        // "{Total}" does not.
        const std::string_view word = body.substr(0, body.find_first_of("#\r\n\t "));
        if (word == "T" || word == "F" || word == "TRUE" || word == "FALSE")
            return true;
    }
    return false;
}

PictureLookup picturesBeside(const fs::path& file, const Limits& limits)
{
    // A bare file name has an empty parent, and "." makes the lookup read from the working
    // directory.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // The folder and limits are captured by value, so the lookup stays usable after this function
    // returns.
    return [folder, limits](const std::string& name, std::string& why) {
        return loadPictureBeside(folder, name, limits, why);
    };
}

} // namespace

std::optional<Format> formatNamed(std::string_view name)
{
    for (const auto& [format, text] : kNames)
        if (name == text)
            return format;
    return std::nullopt;
}

std::string formatName(Format format)
{
    for (const auto& [f, text] : kNames)
        if (f == format)
            return text;
    // A value outside the table yields "?" rather than an empty name.
    return "?";
}

std::optional<Format> detectFormat(const std::string& bytes)
{
    // The zip local-header signature. Any zip is taken for a QTI content package without looking
    // inside it.
    if (bytes.substr(0, 4) == std::string("PK\x03\x04", 4))
        return Format::Qti;
    std::string_view text = bytes;
    // A UTF-8 byte-order mark is dropped so that the '<' test and the line tests see the first
    // real character.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && text[first] == '<') {
        const std::string root = xmlRoot(text);
        if (root == "quiz")
            return Format::MoodleXml;
        // The namespace is searched only in the first 4096 bytes, where a root element declares
        // it. A root named "assessmentItem" or starting with "qti-" is enough on its own.
        const std::string_view head = text.substr(0, 4096);
        if (head.find("imsqti") != std::string_view::npos || root.rfind("qti-", 0) == 0
            || root == "assessmentItem")
            return Format::Qti;
        // An XML text with any other root is never tried as a text format.
        return std::nullopt;
    }
    if (looksLikeCsvHeader(bytes))
        return Format::Csv;
    // Text with both Aiken lines and GIFT braces counts as GIFT: a file holding "Q? {=a ~b}" and
    // an "ANSWER: A" line is detected as Gift.
    if (aikenLines(text) && !giftBraces(text))
        return Format::Aiken;
    if (giftBraces(text))
        return Format::Gift;
    if (aikenLines(text))
        return Format::Aiken;
    return std::nullopt;
}

ReadResult readFormat(Format format, const fs::path& file, const std::string& bytes, const Limits& limits)
{
    const std::string where = file.string();
    switch (format) {
    case Format::Aiken: return readAiken(where, bytes, limits);
    // Only GIFT and CSV get a picture lookup, and it resolves names against the file's folder.
    case Format::Gift: return readGift(where, bytes, limits, picturesBeside(file, limits));
    case Format::Csv: return readCsv(where, bytes, limits, picturesBeside(file, limits));
    case Format::MoodleXml: return readMoodleXml(where, bytes, limits);
    case Format::Qti:
        // A zip is a content package; anything else one item file.
        if (bytes.substr(0, 4) == std::string("PK\x03\x04", 4))
            return readQtiPackage(file, limits);
        return readQtiItem(where, bytes, limits);
    }
    // Reached only for a Format value outside the enumerators, which gets a default ReadResult.
    return {};
}

std::vector<Problem> writeFormat(Format format, const Bank& bank, const fs::path& file)
{
    Written written;
    switch (format) {
    case Format::Aiken: written = writeAiken(bank); break;
    case Format::Gift: written = writeGift(bank); break;
    case Format::Csv: written = writeCsv(bank); break;
    // The Moodle XML writer supplies text only, so no pictures are written and no question is
    // reported left out.
    case Format::MoodleXml: written.text = writeMoodleXml(bank); break;
    // QTI writes its own package at `file` and reports no left-out questions.
    case Format::Qti: writeQtiPackage(bank, file); return {};
    }
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (const Picture& picture : written.pictures) {
        // A picture with the file's own name would share one path with the bank text, which is
        // written last; the clash throws instead.
        if (picture.name == file.filename().string())
            throw std::runtime_error(file.string() + ": a picture of the bank has this name; choose another file name");
        replaceFile(folder / picture.name, picture.bytes);
    }
    // The text is replaced after the pictures, so any picture it names is already on disk.
    replaceFile(file, written.text);
    return written.leftOut;
}

} // namespace norvane::interchange
