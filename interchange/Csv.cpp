/*
 * Reads and writes questions as CSV. Reading finds the separator by trying ',', ';' and tab on the
 * header line alone, maps header names to column indexes, parses every record and turns each row
 * into a ReadItem whose options carry credits taken from the correct cell. A bad row gets a
 * refusal while reading goes on; file-wide trouble becomes a Problem. Writing emits a header wide
 * enough for the question with the most answers, then one row per question.
 */
#include "interchange/Csv.h"

#include "interchange/CsvRecords.h"

#include <cctype>
#include <map>

namespace norvane::interchange {

namespace {

// Drops a leading byte-order mark so it does not stick to the first header name.
std::string_view withoutMark(std::string_view bytes)
{
    return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
}

// Header names are compared trimmed and lower-cased, so " Question " and "QUESTION" both name the
// question column.
std::string lowered(std::string_view text)
{
    std::string out(trimmed(text));
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Columns {
    int question = -1, correct = -1, category = -1, explanation = -1, picture = -1;
    std::map<int, int> answers; // answer number (1..) -> column
    std::string unknown;        // a header cell this reader does not know
};

// Maps each known header name to its column; a repeated name keeps its last column. "answer"
// followed by one to three digits is an answer column keyed by that number, e.g. "Answer12" gives
// 12. Only the first unknown non-empty name is kept, for a single warning.
Columns columnsOf(const std::vector<std::string>& header)
{
    Columns c;
    for (size_t k = 0; k < header.size(); ++k) {
        const std::string name = lowered(header[k]);
        const int col = static_cast<int>(k);
        if (name == "question") c.question = col;
        else if (name == "correct") c.correct = col;
        else if (name == "category") c.category = col;
        else if (name == "explanation") c.explanation = col;
        else if (name == "picture") c.picture = col;
        else if (name.size() > 6 && name.substr(0, 6) == "answer"
                 && name.find_first_not_of("0123456789", 6) == std::string::npos && name.size() < 10)
            c.answers[std::stoi(name.substr(6))] = col;
        else if (!name.empty() && c.unknown.empty())
            c.unknown = header[k];
    }
    return c;
}

// The separator the header row uses: the one that yields a question and a correct column.
char separatorOf(std::string_view bytes)
{
    // Only the text up to the first line end is tried, with each separator in turn; the first that
    // yields both required columns wins, and 0 means none did.
    const std::string_view firstLine = bytes.substr(0, bytes.find_first_of("\r\n"));
    for (const char separator : {',', ';', '\t'}) {
        const CsvRecords head = parseCsv(firstLine, separator, 1);
        if (!head.records.empty()) {
            const Columns c = columnsOf(head.records[0].fields);
            if (c.question >= 0 && c.correct >= 0)
                return separator;
        }
    }
    return 0;
}

// The keys as 1-based positions; empty with `why` set when they cannot be read.
std::vector<int> keysOf(std::string_view text, size_t answerCount, std::string& why)
{
    // Letters map A to 1, B to 2 in either case, digits read as a number, and blanks, commas,
    // semicolons and tabs only separate. With four answers "A c" gives {1, 3}; "5" names no answer
    // and "B b" is given twice, both refused.
    std::vector<int> keys;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == ',' || c == ';' || c == '\t') {
            ++i;
            continue;
        }
        int position = 0;
        std::string token;
        if (c >= 'A' && c <= 'Z') {
            position = c - 'A' + 1;
            token = std::string(1, c);
            ++i;
        } else if (c >= 'a' && c <= 'z') {
            position = c - 'a' + 1;
            token = std::string(1, c);
            ++i;
        } else if (c >= '0' && c <= '9') {
            // At most four digits form one key, so "12345" reads as 1234 and then 5.
            while (i < text.size() && text[i] >= '0' && text[i] <= '9' && token.size() < 4)
                token += text[i++];
            position = std::stoi(token);
        } else {
            why = "the correct cell \"" + std::string(text) + "\" holds '" + std::string(1, c)
                + "', which is neither a letter nor a number of an answer";
            return {};
        }
        if (position < 1 || static_cast<size_t>(position) > answerCount) {
            why = "the key " + token + " names no answer of the row";
            return {};
        }
        for (int k : keys)
            if (k == position) {
                why = "the key " + token + " is given twice";
                return {};
            }
        keys.push_back(position);
    }
    if (keys.empty())
        why = "the correct cell is empty, so no answer is right";
    return keys;
}

} // namespace

// The mark is dropped before the header test, as readCsv does.
bool looksLikeCsvHeader(const std::string& bytes) { return separatorOf(withoutMark(bytes)) != 0; }

ReadResult readCsv(const std::string& where, const std::string& bytes, const Limits& limits,
                   const PictureLookup& pictures)
{
    ReadResult result;
    const std::string_view text = withoutMark(bytes);
    // A file over limits.maxFileBytes is not parsed at all and is reported as too large rather
    // than as lacking a header.
    const char separator = bytes.size() <= limits.maxFileBytes ? separatorOf(text) : 0;
    if (separator == 0) {
        result.readable = false;
        result.problems.push_back({where, 1, Problem::Kind::Error,
                                   bytes.size() > limits.maxFileBytes
                                       ? "the file is larger than an import reads"
                                       : "the first row is no header with a question and a correct column"});
        return result;
    }
    // Room for the header, maxItems rows and one more, so a row past the limit is seen and
    // reported below: with maxItems 100, up to 102 records are kept and reading stops at record
    // 101.
    const CsvRecords parsed = parseCsv(text, separator, limits.maxItems + 2);
    // With no record at all, the parse fault is the only thing to report.
    if (parsed.records.empty()) {
        result.readable = false;
        result.problems.push_back({where, parsed.faultLine, Problem::Kind::Error, parsed.fault});
        return result;
    }
    const Columns columns = columnsOf(parsed.records.front().fields);
    if (!columns.unknown.empty())
        result.problems.push_back({where, 1, Problem::Kind::Warning,
                                   "the column \"" + columns.unknown + "\" is not one this reader knows, so it is not read"});
    // width is the highest answer number in the header; numbers without a column read as empty
    // cells, so answer1 and answer3 alone give three options with the second empty.
    int width = 0;
    for (const auto& [number, column] : columns.answers)
        width = std::max(width, number);
    for (size_t r = 1; r < parsed.records.size(); ++r) {
        const CsvRecord& record = parsed.records[r];
        if (r > limits.maxItems) {
            result.problems.push_back({where, record.line, Problem::Kind::Error,
                                       "more than " + std::to_string(limits.maxItems)
                                           + " questions; the rest of the file is not read"});
            break;
        }
        // Cells a row lacks read as empty, so a short row is accepted; a row longer than the
        // header is refused just below.
        const auto cell = [&](int column) {
            return column >= 0 && static_cast<size_t>(column) < record.fields.size() ? record.fields[column]
                                                                                       : std::string();
        };
        ReadItem item;
        item.where = where;
        item.line = record.line;
        item.stem = cell(columns.question);
        item.category = cell(columns.category);
        item.explanation = cell(columns.explanation);
        if (record.fields.size() > parsed.records.front().fields.size())
            item.refusal = "the row has " + std::to_string(record.fields.size()) + " cells and the header "
                + std::to_string(parsed.records.front().fields.size()) + ", so its columns cannot be told";
        // The answers in number order, empty cells at the end dropped (a row with fewer options).
        std::vector<std::string> answers;
        for (int n = 1; n <= width; ++n)
            answers.push_back(columns.answers.count(n) ? cell(columns.answers.at(n)) : std::string());
        while (!answers.empty() && trimmed(answers.back()).empty())
            answers.pop_back();
        std::string why;
        const std::vector<int> keys = keysOf(cell(columns.correct), answers.size(), why);
        // One key gives its answer full credit; with several keys each right answer gets an equal
        // share and each wrong one -1. Keys "A C" over four answers give 0.5, -1, 0.5, -1.
        for (size_t a = 0; a < answers.size(); ++a) {
            double credit = 0;
            for (int k : keys)
                if (static_cast<size_t>(k) == a + 1)
                    credit = keys.size() == 1 ? 1.0 : 1.0 / static_cast<double>(keys.size());
            if (credit == 0 && keys.size() > 1)
                credit = -1; // every wrong tick costs the whole question
            item.options.push_back({answers[a], credit, {}});
        }
        // A cell-count refusal, set first, is kept over a key problem.
        if (item.refusal.empty())
            item.refusal = why;
        const std::string picture(trimmed(cell(columns.picture)));
        // A picture is looked up only for a row not yet refused; with no lookup, or when the
        // lookup finds nothing, the row is refused with `why`, which the lookup may replace.
        if (!picture.empty() && item.refusal.empty()) {
            why = "the picture \"" + picture + "\" cannot be read here";
            if (pictures)
                item.picture = pictures(picture, why);
            if (!item.picture)
                item.refusal = why;
        }
        result.items.push_back(std::move(item));
    }
    // The rows before an unclosed quote were read above; the fault is reported after them.
    if (!parsed.fault.empty())
        result.problems.push_back({where, parsed.faultLine, Problem::Kind::Error,
                                   parsed.fault + ", so the rows from here on are not read"});
    return result;
}

// Every row gets as many answer columns as the longest question needs, at least two, with empty
// cells for shorter questions.
Written writeCsv(const Bank& bank)
{
    Written written;
    // pictureNames is read by question index, one entry per question.
    const std::vector<std::string> pictureNames = placePictures(bank, written);
    size_t width = 2;
    for (const Question& q : bank.questions)
        width = std::max(width, q.answers.size());
    std::string& out = written.text;
    out = "\xEF\xBB\xBF" "category,question";
    for (size_t a = 1; a <= width; ++a)
        out += ",answer" + std::to_string(a);
    out += ",correct,explanation,picture\r\n";
    for (size_t k = 0; k < bank.questions.size(); ++k) {
        const Question& q = bank.questions[k];
        out += csvField(q.category) + "," + csvField(q.stem);
        for (size_t a = 0; a < width; ++a)
            out += "," + csvField(a < q.answers.size() ? q.answers[a] : std::string());
        std::string keys;
        // Keys are written as letters joined by blanks, positions 1 and 3 as "A C", which keysOf
        // reads back; they need no quoting.
        for (int position : q.correct)
            keys += std::string(keys.empty() ? "" : " ") + static_cast<char>('A' + position - 1);
        out += "," + keys + "," + csvField(q.explanation) + "," + csvField(pictureNames[k]) + "\r\n";
    }
    return written;
}

} // namespace norvane::interchange
