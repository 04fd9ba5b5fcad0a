/*
 * Parses GIFT text into ReadItems. readGift splits the bytes into blank-line-separated blocks,
 * tracks the current category and a pending picture comment, and hands each block to readQuestion.
 * readQuestion takes off an optional "::title::" and a format mark, finds the first pair of
 * unescaped braces, builds the stem (with a gap for the missing-word form) and passes the brace
 * content to readAnswers. readAnswers turns choice, weighted and true/false answers into options
 * and returns a refusal for each form a candidate cannot tick. findUnescaped and unescape share
 * one backslash rule across all these steps.
 */
#include "interchange/Gift.h"

#include "interchange/HtmlText.h"

#include <cstdlib>
#include <optional>

namespace norvane::interchange {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The position of the first `c` not escaped by a backslash, from `from`.
size_t findUnescaped(std::string_view text, char c, size_t from = 0)
{
    // A backslash consumes the character after it, so in a\{b{ the search for '{' finds the second
    // brace, while in \\{ the escaped backslash leaves the brace to count.
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == c)
            return i;
    }
    return std::string_view::npos;
}

size_t findUnescaped(std::string_view text, std::string_view what, size_t from = 0)
{
    // Applies the same skip rule to a multi-character mark such as "::", "####" or "->". A match
    // must start on an unescaped character, and the loop stops once fewer than what.size()
    // characters remain.
    for (size_t i = from; i + what.size() <= text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text.substr(i, what.size()) == what)
            return i;
    }
    return std::string_view::npos;
}

std::string_view trimAll(std::string_view text)
{
    // Only blanks, tabs and line feeds are trimmed, so a carriage return stays. All-blank text
    // gives an empty view.
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

// Text with its escapes resolved; a backslash before any other character stays as written.
std::string unescape(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied. "\n" becomes a line
        // end, while "\x" stays two characters.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
            if (std::string_view("~=#{}:\\").find(next) != std::string_view::npos) {
                out += next;
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

enum class TextFormat { Plain, Html };

// A `[html]`, `[moodle]`, `[plain]` or `[markdown]` mark at the start of a text.
std::optional<TextFormat> formatMark(std::string_view& text)
{
    // The mark is sought after leading white space. When one is found, `text` is reset to the
    // trimmed view past it; otherwise `text` is left untouched. Only [html] yields HTML; the other
    // three marks read as plain.
    const std::string_view t = trimAll(text);
    for (const auto& [mark, format] : {std::pair{"[html]", TextFormat::Html}, std::pair{"[moodle]", TextFormat::Plain},
                                       std::pair{"[plain]", TextFormat::Plain}, std::pair{"[markdown]", TextFormat::Plain}})
        if (startsWith(t, mark)) {
            text = t.substr(std::string_view(mark).size());
            return format;
        }
    return std::nullopt;
}

// A piece of text as the program shows it: escapes resolved, HTML made plain text.
std::string textOf(std::string_view raw, TextFormat inherited)
{
    // A mark on this piece overrides the format inherited from the question. Unescaping comes
    // before HTML conversion, so an escaped "\{" reaches the converter as a plain "{".
    const TextFormat format = formatMark(raw).value_or(inherited);
    std::string text = unescape(trimAll(raw));
    if (format == TextFormat::Html)
        return htmlToPlainText(text);
    return std::string(trimAll(text));
}

// "$course$/top/Networks" is "Networks"; "//" stands for a "/" within a name.
std::string categoryName(std::string_view path)
{
    // For "$course$/top/Networks", the "$course$/" prefix goes first, then "top/", leaving
    // "Networks". "top" alone, or a '$' prefix with no "$/" after it, gives the empty name.
    path = trimAll(path);
    if (startsWith(path, "$")) {
        const auto end = path.find("$/", 1);
        path = end == std::string_view::npos ? std::string_view() : path.substr(end + 2);
    }
    if (path == "top")
        path = {};
    if (startsWith(path, "top/"))
        path.remove_prefix(4);
    std::string name;
    // "A//B" becomes "A/B": the first '/' is kept and its twin is skipped.
    for (size_t i = 0; i < path.size(); ++i) {
        name += path[i];
        if (path[i] == '/' && i + 1 < path.size() && path[i + 1] == '/')
            ++i;
    }
    return name;
}

// Splits the answers inside the braces at each unescaped `=` or `~`.
std::vector<std::string_view> answerPieces(std::string_view body)
{
    // Each piece runs from its '=' or '~' up to the next unescaped one, so "=Paris ~Rome" gives
    // "=Paris " and "~Rome". Text before the first mark is dropped, and escaped marks stay inside
    // a piece.
    std::vector<std::string_view> pieces;
    size_t start = std::string_view::npos;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\') {
            ++i;
            continue;
        }
        if (body[i] == '=' || body[i] == '~') {
            // "->" of a matching pair is no answer start; neither is "=" inside a weight.
            if (start != std::string_view::npos)
                pieces.push_back(body.substr(start, i - start));
            start = i;
        }
    }
    if (start != std::string_view::npos)
        pieces.push_back(body.substr(start));
    return pieces;
}

// Reads the answers into `item`; returns the refusal, or empty.
std::string readAnswers(std::string_view body, TextFormat format, ReadItem& item)
{
    // General feedback is cut off first, so its '#' characters are never taken for answer feedback
    // or a numerical mark.
    if (const size_t general = findUnescaped(body, "####"); general != std::string_view::npos) {
        item.explanation = textOf(body.substr(general + 4), format);
        body = body.substr(0, general);
    }
    const std::string_view whole = trimAll(body);
    if (whole.empty())
        return "an essay question (empty braces): a candidate writes the answer there and ticks nothing here";
    if (whole.front() == '#')
        return "a numerical question: a candidate types a number there and ticks answers here";
    // Takes the text before any feedback '#', so "{TRUE#Yes}" is still read as true/false. With no
    // '#', the min keeps the whole text.
    std::string_view head = whole.substr(0, std::min(whole.size(), findUnescaped(whole, '#')));
    head = trimAll(head);
    for (const auto& [word, truth] : {std::pair{"T", true}, std::pair{"TRUE", true}, std::pair{"F", false},
                                      std::pair{"FALSE", false}})
        if (head == word) {
            // Assignment replaces any earlier options. A true answer gives True credit 1 and False
            // 0, and a false answer the reverse. Feedback after '#' is not kept.
            item.options = {{"True", truth ? 1.0 : 0.0, {}}, {"False", truth ? 0.0 : 1.0, {}}};
            return {};
        }
    if (whole.front() != '=' && whole.front() != '~')
        return "the answers in braces start with neither '=' nor '~', so no answer can be told from the text";
    bool anyWrongMark = false;
    for (std::string_view piece : answerPieces(whole)) {
        // Default credit is 1 for '=' and 0 for '~'. "->" is looked for only in '=' answers.
        const bool right = piece.front() == '=';
        anyWrongMark = anyWrongMark || !right;
        piece.remove_prefix(1);
        piece = trimAll(piece);
        if (right && findUnescaped(piece, "->") != std::string_view::npos)
            return "a matching question (\"->\" pairs): a candidate pairs items there and ticks answers here";
        double credit = right ? 1.0 : 0.0;
        if (startsWith(piece, "%")) {
            const size_t close = piece.find('%', 1);
            if (close == std::string_view::npos)
                return "a weight opened with '%' is never closed";
            // "~%-50%Rome" gives credit -0.5 and the piece "Rome". In "=%%x" the number is empty,
            // which strtod reads as 0 with `end` at the start; only the explicit empty check
            // refuses it.
            const std::string number(piece.substr(1, close - 1));
            char* end = nullptr;
            credit = std::strtod(number.c_str(), &end) / 100;
            if (number.empty() || end != number.c_str() + number.size())
                return "the weight \"%" + number + "%\" is not a number";
            piece.remove_prefix(close + 1);
        }
        ReadOption option;
        option.credit = credit;
        // Answer feedback follows the piece's first unescaped '#' and is read in the question's
        // format, like the answer itself.
        if (const size_t hash = findUnescaped(piece, '#'); hash != std::string_view::npos) {
            option.feedback = textOf(piece.substr(hash + 1), format);
            piece = piece.substr(0, hash);
        }
        option.text = textOf(piece, format);
        item.options.push_back(std::move(option));
    }
    // Any '~' piece counts, whatever its weight, so only blocks of '=' answers alone, such as
    // "{=Paris =paris}", are refused here.
    if (!anyWrongMark)
        return "a short-answer question (only '=' answers): a candidate types the answer there and ticks "
               "nothing here";
    return {};
}

// One question block (blank-line separated, comments removed); `line` is where it starts.
void readQuestion(std::string_view block, int line, const std::string& category, const std::string& picture,
                  const std::string& where, const PictureLookup& pictures, ReadResult& result)
{
    ReadItem item;
    item.where = where;
    item.line = line;
    item.category = category;
    // The title comes off before the format mark, so a mark is still recognized after "::title::".
    std::string_view text = trimAll(block);
    if (startsWith(text, "::")) {
        // The search starts past the opening "::", which would otherwise match itself.
        const size_t close = findUnescaped(text, "::", 2);
        if (close == std::string_view::npos) {
            item.refusal = "the title opened with '::' is never closed, so the question cannot be told from it";
            result.items.push_back(std::move(item));
            return;
        }
        item.title = unescape(trimAll(text.substr(2, close - 2)));
        text = trimAll(text.substr(close + 2));
    }
    std::string_view rest = text;
    const TextFormat format = formatMark(rest).value_or(TextFormat::Plain);
    // Only the first unescaped brace pair is read, and the closing brace is sought only after the
    // opening one.
    const size_t open = findUnescaped(rest, '{');
    const size_t close = open == std::string_view::npos ? open : findUnescaped(rest, '}', open + 1);
    if (open == std::string_view::npos) {
        item.stem = textOf(rest, format);
        item.refusal = "a description without answers in braces: there is nothing to choose";
    } else if (close == std::string_view::npos) {
        item.refusal = "the answers opened with '{' are never closed with '}'";
    } else {
        const std::string_view before = rest.substr(0, open);
        const std::string_view after = rest.substr(close + 1);
        // The missing-word form: text after the answers means they fill a gap in the sentence.
        // The gap takes the braces' place, the blanks around it as written ("is{...}." is
        // "is_____.").
        std::string stemRaw(before);
        // "Paris is {=the capital ~a city} of France." gives the stem "Paris is _____ of France.".
        // When only blanks follow the braces, the stem is just the text before them.
        if (!trimAll(after).empty())
            stemRaw += "_____" + std::string(after);
        // The mark has already been taken off `rest`, so the stem gets its format back as an
        // explicit mark. This also keeps a literal leading "[html]", written as
        // "[plain][html]...", from being read as a second mark.
        item.stem = textOf("[" + std::string(format == TextFormat::Html ? "html" : "plain") + "]" + stemRaw, format);
        // Answers inherit the question's format, and each piece may still override it with its own
        // mark.
        item.refusal = readAnswers(rest.substr(open + 1, close - open - 1), format, item);
    }
    // A picture is looked up only for an item not already refused. The lookup may rewrite `why`,
    // and when there is no lookup or it returns nothing, the default or rewritten reason becomes
    // the refusal.
    if (!picture.empty() && item.refusal.empty()) {
        std::string why = "the picture \"" + picture + "\" cannot be read here";
        if (pictures)
            item.picture = pictures(picture, why);
        if (!item.picture)
            item.refusal = why;
    }
    result.items.push_back(std::move(item));
}

} // namespace

ReadResult readGift(const std::string& where, const std::string& bytes, const Limits& limits,
                    const PictureLookup& pictures)
{
    ReadResult result;
    if (bytes.size() > limits.maxFileBytes) {
        result.readable = false;
        result.problems.push_back({where, 0, Problem::Kind::Error, "the file is larger than an import reads"});
        return result;
    }
    std::string category;
    std::string block;
    std::string picture;
    int start = 0;
    bool overflow = false;
    // Closes the current block: a non-blank block becomes an item until maxItems is reached, after
    // which one error is recorded and later blocks are dropped. The block, its pending picture and
    // its start line are reset either way, so a blank line between a picture comment and its
    // question discards the comment.
    const auto finish = [&] {
        if (!trimAll(block).empty()) {
            if (result.items.size() >= limits.maxItems) {
                if (!overflow)
                    result.problems.push_back({where, start, Problem::Kind::Error,
                                               "more than " + std::to_string(limits.maxItems)
                                                   + " questions; the rest of the file is not read"});
                overflow = true;
            } else {
                readQuestion(block, start, category, picture, where, pictures, result);
            }
        }
        block.clear();
        picture.clear();
        start = 0;
    };
    for (const TextLine& line : splitLines(bytes)) {
        const std::string_view t = trimmed(line.text);
        // Tested before the general "//" rule, because the picture comment also starts with "//".
        // A second picture comment before the same block replaces the first.
        if (startsWith(t, kGiftPictureComment)) {
            picture = std::string(trimmed(t.substr(std::string_view(kGiftPictureComment).size())));
            continue;
        }
        // Comment lines are skipped without ending the block, so a comment inside a question keeps
        // its lines together.
        if (startsWith(t, "//"))
            continue;
        if (t.empty()) {
            finish();
            continue;
        }
        // A "$CATEGORY:" line counts only between questions; inside a block it stays question
        // text. The category lasts until the next such line.
        if (block.empty() && startsWith(t, "$CATEGORY:")) {
            category = categoryName(t.substr(10));
            continue;
        }
        // Lines keep their own indentation and are joined with line feeds, and `start` records the
        // first line's number for the item.
        if (block.empty())
            start = line.number;
        else
            block += '\n';
        block += line.text;
    }
    finish();
    // A file with no answers in braces anywhere is prose, not GIFT.
    result.readable = false;
    // An empty file, or one holding only blocks refused as descriptions, stays unreadable. A
    // single item with options, or with any other refusal or none, makes the file readable.
    for (const ReadItem& item : result.items)
        result.readable = result.readable || !item.options.empty() || item.refusal.find("description") == std::string::npos;
    return result;
}

} // namespace norvane::interchange
