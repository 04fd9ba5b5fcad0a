/*
 * Splits CSV text into records in one pass that tracks the quoting state, the current field and
 * the line each record starts on; csvField does the reverse for one field.
 */
#include "interchange/CsvRecords.h"

namespace norvane::interchange {

CsvRecords parseCsv(std::string_view bytes, char separator, std::size_t maxRecords)
{
    CsvRecords out;
    CsvRecord record;
    std::string field;
    int line = 1;
    record.line = 1;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    bool any = false;        // the record holds anything
    const auto endField = [&] {
        record.fields.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    // A record is kept only when something was seen in it, so blank lines vanish; past maxRecords
    // records are dropped but parsing goes on, so a later unclosed quote is still found.
    const auto endRecord = [&] {
        endField();
        if (any && out.records.size() < maxRecords)
            out.records.push_back(std::move(record));
        record = CsvRecord{};
        // The next record starts on the line after the line end just counted.
        record.line = line;
        any = false;
    };
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
                continue;
            }
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                continue; // a CRLF inside quotes is one line end, kept as "\n"
            // Line ends inside quotes are counted so later records keep their true line; a lone CR
            // is stored as "\n".
            if (c == '\n' || c == '\r')
                ++line;
            field += c == '\r' ? '\n' : c;
            continue;
        }
        // Only a quote at the very start of a field opens quoting, once per field: a"b keeps its
        // quote, and "ab"cd reads as abcd.
        if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = any = true;
            continue;
        }
        if (c == separator) {
            any = true;
            endField();
            continue;
        }
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            ++line;
            endRecord();
            continue;
        }
        // A quote inside an unquoted field, or text after a closing quote, is taken as written.
        any = true;
        field += c;
    }
    // An unclosed quote ends the parse without keeping its record; faultLine is the line where
    // that record began.
    if (quoted) {
        out.fault = "a quoted field opened here is never closed";
        out.faultLine = record.line;
        return out;
    }
    // The last record needs no line end after it.
    if (any || !field.empty())
        endRecord();
    return out;
}

// Example: say "hi" is written as "say ""hi""" inside quotes; text with no separator, quote, line
// end or edge blank is written as is.
std::string csvField(std::string_view text, char separator)
{
    const bool quote = text.find_first_of(std::string("\"\r\n") + separator) != std::string_view::npos
        || (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quote)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace norvane::interchange
