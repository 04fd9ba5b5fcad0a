#include "interchange/HtmlText.h"

#include "interchange/HtmlEntities.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace norvane::interchange {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

template <std::size_t N>
bool among(const std::string& name, const std::array<std::string_view, N>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements whose content is never text to show.
constexpr std::array<std::string_view, 7> kDropped = {"script", "style", "template", "head", "title", "iframe",
                                                      "object"};
// Elements that stand apart as paragraphs.
constexpr std::array<std::string_view, 15> kParagraphs = {"p",  "h1", "h2",    "h3",         "h4",
                                                          "h5", "h6", "ul",    "ol",         "dl",
                                                          "pre", "hr", "table", "blockquote", "figure"};
// Elements that start and end on a line of their own.
constexpr std::array<std::string_view, 14> kLines = {"div",     "li",     "tr",     "dt",      "dd",
                                                     "section", "article", "header", "footer", "nav",
                                                     "aside",   "main",   "address", "figcaption"};
// Cells of a row: a blank between them.
constexpr std::array<std::string_view, 2> kCells = {"td", "th"};

// Collects the shown text: white space pending until the next visible character decides
// whether it becomes a blank, line ends or nothing (at the start, or at the end).
class Output {
public:
    void text(std::string_view chunk, bool preformatted)
    {
        for (char c : chunk) {
            if (preformatted) {
                if (c == '\r')
                    continue;
                if (c == '\n') {
                    visible("\n");
                    continue;
                }
                visible(std::string_view(&c, 1));
            } else if (isSpace(c)) {
                pendingBlank_ = true;
            } else {
                visible(std::string_view(&c, 1));
            }
        }
    }
    // A decoded character reference: shown as written, white space included (a writer that
    // escapes a blank wants it kept).
    void literal(std::string_view s) { visible(s); }
    void breakLines(int count, bool add)
    {
        pendingLines_ = add ? std::min(2, pendingLines_ + count) : std::max(pendingLines_, count);
        pendingBlank_ = false;
    }
    void blank() { pendingBlank_ = true; }

    std::string finish()
    {
        // Lines lose their trailing blanks; no more than one blank line in a row, none at
        // either end.
        std::string result;
        std::size_t newlines = 0;
        for (std::size_t start = 0; start < out_.size();) {
            std::size_t end = out_.find('\n', start);
            if (end == std::string::npos)
                end = out_.size();
            std::size_t last = end;
            while (last > start && (out_[last - 1] == ' ' || out_[last - 1] == '\t'))
                --last;
            if (last == start) {
                ++newlines;
            } else {
                if (!result.empty())
                    result.append(std::min<std::size_t>(newlines + 1, 2), '\n');
                result.append(out_, start, last - start);
                newlines = 0;
            }
            start = end + 1;
        }
        return result;
    }

private:
    void visible(std::string_view s)
    {
        if (!out_.empty()) {
            if (pendingLines_ > 0)
                out_.append(pendingLines_, '\n');
            else if (pendingBlank_ && out_.back() != '\n')
                out_ += ' ';
        }
        pendingLines_ = 0;
        pendingBlank_ = false;
        out_ += s;
    }

    std::string out_;
    int pendingLines_ = 0;
    bool pendingBlank_ = false;
};

struct Tag {
    std::string name; // lower case; empty for a comment, declaration or processing instruction
    bool closing = false;
    bool selfClosing = false; // <br/>, or cut short by the end of the text
    std::size_t end = 0;      // just past the tag's '>'; 0 when the '<' starts no tag
};

// Reads the tag that starts at `at` ('<').
Tag readTag(std::string_view html, std::size_t at)
{
    Tag tag;
    std::size_t i = at + 1;
    if (i >= html.size())
        return tag;
    if (html.compare(i, 3, "!--") == 0) {
        const std::size_t close = html.find("-->", i + 3);
        tag.end = close == std::string_view::npos ? html.size() : close + 3;
        return tag;
    }
    if (html[i] == '!' || html[i] == '?') {
        const std::size_t close = html.find('>', i);
        tag.end = close == std::string_view::npos ? html.size() : close + 1;
        return tag;
    }
    if (html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    if (i >= html.size() || !std::isalpha(static_cast<unsigned char>(html[i])))
        return tag; // "a < b", "</ x>": the '<' is text
    const std::size_t nameStart = i;
    while (i < html.size() && !isSpace(html[i]) && html[i] != '/' && html[i] != '>')
        ++i;
    tag.name = lower(html.substr(nameStart, i - nameStart));
    // Attributes: a quoted value may hold '>'.
    char quote = 0;
    for (; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            tag.end = i + 1;
            tag.selfClosing = html[i - 1] == '/';
            return tag;
        }
    }
    tag.end = html.size(); // cut short: the rest is inside the tag
    tag.selfClosing = true;
    return tag;
}

bool startsWithNoCase(std::string_view s, std::size_t at, std::string_view prefix)
{
    if (s.size() - at < prefix.size())
        return false;
    for (std::size_t k = 0; k < prefix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(s[at + k])) != prefix[k])
            return false;
    return true;
}

// Where the raw content of a dropped element ends: just past its closing tag, or the end.
std::size_t skipRaw(std::string_view html, std::size_t from, const std::string& name)
{
    const std::string closing = "</" + name;
    for (std::size_t at = html.find('<', from); at != std::string_view::npos; at = html.find('<', at + 1)) {
        if (!startsWithNoCase(html, at, closing))
            continue;
        const std::size_t after = at + closing.size();
        if (after >= html.size() || isSpace(html[after]) || html[after] == '>' || html[after] == '/') {
            const std::size_t close = html.find('>', after);
            return close == std::string_view::npos ? html.size() : close + 1;
        }
    }
    return html.size();
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the character reference at `at` ('&'). Returns how many bytes it spans, 0 when it is
// no reference (the '&' then stands for itself). A no-break space comes back as `hard`.
std::size_t decodeReference(std::string_view html, std::size_t at, std::string& decoded, bool& hard)
{
    hard = false;
    const std::size_t semicolon = html.find(';', at + 1);
    if (semicolon == std::string_view::npos || semicolon - at > 40)
        return 0;
    const std::string_view body = html.substr(at + 1, semicolon - at - 1);
    if (body.empty())
        return 0;
    char32_t cp = 0;
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8)
            return 0;
        for (char c : digits) {
            const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : hex && std::isxdigit(static_cast<unsigned char>(c))
                ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                : -1;
            if (v < 0)
                return 0;
            cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(v);
        }
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD; // what a browser shows for a reference to no character
    } else {
        cp = namedEntity(body);
        if (cp == 0)
            return 0; // unknown: left as written
    }
    decoded.clear();
    if (cp == 0xA0)
        hard = true;
    else
        appendUtf8(decoded, cp);
    return semicolon - at + 1;
}

} // namespace

std::string htmlToPlainText(std::string_view html)
{
    Output out;
    int preformatted = 0;
    std::size_t i = 0;
    std::string decoded;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const Tag tag = readTag(html, i);
            if (tag.end == 0) {
                out.text("<", preformatted > 0);
                ++i;
                continue;
            }
            i = tag.end;
            if (tag.name.empty())
                continue;
            if (among(tag.name, kDropped)) {
                if (!tag.closing && !tag.selfClosing)
                    i = skipRaw(html, i, tag.name);
                continue;
            }
            if (tag.name == "br")
                out.breakLines(1, true);
            else if (among(tag.name, kParagraphs))
                out.breakLines(2, false);
            else if (among(tag.name, kLines))
                out.breakLines(1, false);
            else if (among(tag.name, kCells))
                out.blank();
            if (tag.name == "pre")
                preformatted = std::max(0, preformatted + (tag.closing ? -1 : 1));
            continue;
        }
        if (c == '&') {
            bool hard = false;
            const std::size_t used = decodeReference(html, i, decoded, hard);
            if (used > 0) {
                out.literal(hard ? std::string_view(" ") : std::string_view(decoded));
                i += used;
                continue;
            }
        }
        // A no-break space as a character (an XML reader has already decoded &#160;) is a blank
        // that never collapses, as its reference is.
        if (c == '\xC2' && i + 1 < html.size() && html[i + 1] == '\xA0') {
            out.literal(" ");
            i += 2;
            continue;
        }
        const std::size_t next = html.find_first_of("<&\xC2", i + 1);
        const std::size_t end = next == std::string_view::npos ? html.size() : next;
        out.text(html.substr(i, end - i), preformatted > 0);
        i = end;
    }
    return out.finish();
}

std::string plainTextToHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    // Paragraphs are split at blank lines and wrapped in <p> when there are several; the lines
    // within one are joined with <br/>.
    const bool paragraphs = text.find("\n\n") != std::string_view::npos;
    bool lineStart = true;
    bool open = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '\r')
            continue;
        if (paragraphs && !open) {
            if (c == '\n')
                continue; // blank lines between paragraphs
            out += "<p>";
            open = true;
        }
        if (c == '\n') {
            if (paragraphs && k + 1 < text.size() && text[k + 1] == '\n') {
                out += "</p>";
                open = false;
            } else {
                out += "<br/>";
            }
            lineStart = true;
            continue;
        }
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case ' ':
            // One blank between words stays; a blank at a line's start or after another would
            // collapse, so it is written as a no-break space.
            out += lineStart || (k + 1 < text.size() && text[k + 1] == ' ') ? "&#160;" : " ";
            break;
        default: out += c; break;
        }
        lineStart = false;
    }
    if (open)
        out += "</p>";
    return out;
}

} // namespace norvane::interchange
