/*
 * Turns a list of attempts into one CSV text: a header record, then one record per attempt, then
 * one per attempt and category. `csvField` quotes and escapes each value, `record` joins a
 * record's fields with commas and ends it with CRLF, and `attemptFields` gives the eight leading
 * fields both kinds of record share.
 */
#include "history/HistoryCsv.h"

#include "history/HistoryText.h"

#include <string_view>

namespace norvane::history {

namespace {
bool opensAFormula(const std::string& value)
{
    // Only the first character counts, and an empty value is never a formula.
    return !value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
}
} // namespace

std::string csvField(const std::string& value)
{
    const bool formula = opensAFormula(value);
    const bool quoted = formula || value.find_first_of(",\"\r\n") != std::string::npos
        || (!value.empty() && (value.front() == ' ' || value.back() == ' '));
    if (!quoted)
        return value;
    // A formula value opens with a quote and an apostrophe, so =1+1 becomes "'=1+1".
    std::string field = formula ? "\"'" : "\"";
    for (char c : value) {
        // An inner quote is doubled, so a"b becomes "a""b".
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + "\"";
}

namespace {
void record(std::string& out, const std::vector<std::string>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvField(fields[i]);
    }
    out += "\r\n";
}

std::vector<std::string> attemptFields(const char* kind, const Attempt& a)
{
    return {kind,
            utcText(a.takenUtc),
            std::to_string(a.exam),
            a.candidate,
            std::to_string(a.score),
            std::to_string(a.passMark),
            verdictText(a.passed),
            timeUsedText(a.secondsUsed)};
}
} // namespace

std::string historyCsv(const std::vector<Attempt>& attempts)
{
    std::string out;
    record(out, {"Row", "Date (UTC)", "Exam", "Name", "Score", "Pass mark", "Verdict", "Time used", "Category",
                 "Questions", "Correct", "Percent"});
    for (const Attempt& a : attempts) {
        std::vector<std::string> fields = attemptFields("attempt", a);
        // Four blanks fill Category through Percent, keeping the header's twelve fields.
        fields.insert(fields.end(), {"", "", "", ""});
        record(out, fields);
    }
    // Category records follow every attempt record, grouped by attempt in list order.
    for (const Attempt& a : attempts)
        for (const CategoryResult& c : a.categories) {
            std::vector<std::string> fields = attemptFields("category", a);
            fields.insert(fields.end(), {c.description, std::to_string(c.questions), std::to_string(c.correct),
                                         std::to_string(c.percent)});
            record(out, fields);
        }
    return out;
}

} // namespace norvane::history
