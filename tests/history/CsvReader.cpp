/*
 * Splits CSV text into records of fields in one pass, where fieldStarted tells whether the current
 * field has begun, so a quote opens a quoted field only at a field's start. Inside quotes a
 * doubled quote gives one quote character, and outside quotes only CRLF ends a record.
 */
#include "tests/history/CsvReader.h"

#include <stdexcept>

namespace norvane::testing {

std::vector<std::vector<std::string>> readCsv(const std::string& text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    bool fieldStarted = false;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && !fieldStarted) {
            fieldStarted = true;
            for (++i;; ++i) {
                if (i >= text.size())
                    throw std::runtime_error("quote left open");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                    } else {
                        ++i;
                        break;
                    }
                } else {
                    field += text[i];
                }
            }
            // Only a comma, a CR or the end of the text may follow a closing quote; a CR is then
            // checked as part of a CRLF on the next pass.
            if (i < text.size() && text[i] != ',' && text[i] != '\r')
                throw std::runtime_error("text after a closing quote");
            continue;
        }
        if (c == '"')
            throw std::runtime_error("quote inside an unquoted field");
        if (c == ',') {
            record.push_back(field);
            field.clear();
            fieldStarted = false;
            ++i;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            fieldStarted = false;
            i += 2;
        } else if (c == '\n' || c == '\r') {
            throw std::runtime_error("a line break that is not CRLF outside quotes");
        } else {
            field += c;
            fieldStarted = true;
            ++i;
        }
    }
    // Text without a final CRLF still gives its last record, and "a," gives {"a", ""}; text ending
    // right after a CRLF adds no empty record.
    if (fieldStarted || !record.empty()) {
        record.push_back(field);
        records.push_back(record);
    }
    return records;
}

} // namespace norvane::testing
