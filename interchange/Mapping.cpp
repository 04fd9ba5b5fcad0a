/*
 * Turns each read item into an all-or-nothing question or a refusal with its reason, and supplies
 * helpers that writers and messages use. mapToBank walks a file's items in order and hands each to
 * mapItem. mapItem first honours a refusal the reader already set, then checks the texts with
 * textFault, then lets decide choose single or multiple answer and the keys from the options'
 * credits. The file's own problems and every item's problems collect in one vector, and the error
 * and warning counts come from what each step appended.
 */
#include "interchange/Mapping.h"

#include <cmath>
#include <cstdio>

namespace norvane::interchange {

namespace {

// For example 0.5 gives "50%" and 1/3 gives "33.33333%".
std::string percent(double credit) { return percentText(credit) + "%"; }

// "option 3", "options 3 and 4", "options 1, 2 and 4"
std::string optionList(const std::vector<int>& positions)
{
    std::string text = positions.size() == 1 ? "option " : "options ";
    for (size_t k = 0; k < positions.size(); ++k) {
        // The last position is joined with " and " and every earlier one with ", ". For example
        // {1, 2, 4} builds "options 1", then ", 2", then " and 4".
        if (k > 0)
            text += k + 1 == positions.size() ? " and " : ", ";
        text += std::to_string(positions[k]);
    }
    return text;
}

// Empty text counts as blank too. Only space, tab and line ends are looked for, so text made only
// of other white space does not count as blank.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Why the item's texts cannot be taken as they are; empty when they can.
std::string textFault(const ReadItem& item)
{
    // Encoding is checked before emptiness, and the stem before the options, so only the first
    // fault found is reported.
    if (!isUtf8(item.stem) || !isUtf8(item.explanation) || !isUtf8(item.category))
        return "the question's text is not UTF-8, so it cannot be shown as written";
    if (blank(item.stem))
        return "the question has no text to ask";
    for (size_t k = 0; k < item.options.size(); ++k) {
        if (!isUtf8(item.options[k].text))
            return "option " + std::to_string(k + 1) + " is not UTF-8 text, so it cannot be shown as written";
        if (blank(item.options[k].text))
            return "option " + std::to_string(k + 1) + " has no text, and a candidate cannot tick a blank answer";
    }
    return {};
}

// Decides the kind and keys; returns the refusal reason, or empty with `question` filled.
std::string decide(const ReadItem& item, Question& question, std::string& warning)
{
    const auto count = static_cast<int>(item.options.size());
    // Counts are judged before any credit is read, so a one-option item is refused for its count
    // even if its credit is also unreadable.
    if (count < kMinAnswers)
        return count == 0 ? "the question has no answers to choose from; a question here has two to four"
                          : "the question has one answer only; a question here has two to four to choose from";
    if (count > kMaxAnswers)
        return std::to_string(count) + " answers: the question windows show four answers at most";

    // These buckets hold 1-based positions. A credit above the tolerance is positive, and it is
    // full when within the tolerance of 1, otherwise partial. A credit within the tolerance of 0
    // is zero, and a penalty below -tolerance lands in no bucket. For example credits 0.5, 0.5, 0,
    // -1 give positive {1,2}, partial {1,2}, zero {3}, and option 4 in none.
    std::vector<int> full, partial, positive, zero;
    double positiveSum = 0;
    for (int k = 0; k < count; ++k) {
        const double c = item.options[k].credit;
        // NaN or infinity is refused here, before any comparison, because NaN fails every test
        // below and would fall silently into no bucket.
        if (!std::isfinite(c))
            return "option " + std::to_string(k + 1) + " has no credit that can be read";
        // The tolerance lets 1.00005 through, and it then counts as full.
        if (c > 1 + kCreditTolerance)
            return "option " + std::to_string(k + 1) + " gives " + percent(c)
                + ", more than the full mark, and a question here scores at most the full mark";
        if (c > kCreditTolerance) {
            positive.push_back(k + 1);
            positiveSum += c;
            (std::fabs(c - 1) <= kCreditTolerance ? full : partial).push_back(k + 1);
        } else if (c >= -kCreditTolerance) {
            zero.push_back(k + 1);
        }
    }
    // Credits between 0 and the tolerance are neither needed nor free: say so.
    for (int k = 0; k < count; ++k) {
        const double c = item.options[k].credit;
        // A credit such as 0.00005 was put in `zero` by the first loop. It is refused here
        // instead. Because this loop runs after the first one, an unreadable or too-large credit
        // anywhere is reported ahead of it.
        if (c > 0 && c <= kCreditTolerance)
            return "option " + std::to_string(k + 1) + " gives " + percent(c)
                + ", a credit too small to be needed, and a question here gives all or nothing";
    }

    // For example all options at 0 or below, whether penalties or not.
    if (positive.empty())
        return "no answer gives any credit, so there is nothing to be right about";
    // Other options may be zero or penalties, and they simply become wrong answers.
    if (full.size() == 1 && partial.empty()) {
        question.multipleAnswer = false;
        question.correct = full;
        return {};
    }
    if (!full.empty() && !partial.empty())
        return optionList(full) + " fully right beside " + optionList(partial) + " with partial credit, adding up to "
            + percent(positiveSum) + ": a question here is scored all or nothing, never in part";
    if (full.size() > 1)
        return optionList(full) + " each fully right, adding up to " + percent(positiveSum)
            + ": a single answer here has one key, and keys of a multiple answer share the full mark";
    // Only partial credits remain here, since a lone full key returned above and several full keys
    // were refused. For example 0.5 + 0.3 gives "80%" and is refused, while 0.5 + 0.5 passes.
    if (std::fabs(positiveSum - 1) > kCreditTolerance)
        return optionList(positive) + " give partial credit adding up to " + percent(positiveSum)
            + ", not 100%, so no set of answers is exactly the full mark here";
    question.multipleAnswer = true;
    question.correct = positive;
    // Zero-credit options only warn and the item still maps. Penalised options are never
    // mentioned.
    if (!zero.empty())
        warning = optionList(zero) + (zero.size() == 1 ? " carries" : " carry")
            + " 0%: ticking " + (zero.size() == 1 ? "it" : "one") + " costs nothing there, and everything here";
    return {};
}

} // namespace

// Checks run in order: the reader's refusal, then the texts, then the credits. Only the first
// failure is recorded. A warning is added only after decide has succeeded. Titles and option
// feedback are not carried into the question.
std::optional<Question> mapItem(const ReadItem& item, std::vector<Problem>& problems)
{
    const auto fail = [&](const std::string& why) {
        problems.push_back({item.where, item.line, Problem::Kind::Error, why});
        return std::nullopt;
    };
    if (!item.refusal.empty())
        return fail(item.refusal);
    if (std::string fault = textFault(item); !fault.empty())
        return fail(fault);
    Question question;
    std::string warning;
    if (std::string why = decide(item, question, warning); !why.empty())
        return fail(why);
    if (!warning.empty())
        problems.push_back({item.where, item.line, Problem::Kind::Warning, warning});
    question.stem = item.stem;
    // Answers keep the source order, so the positions decide put in `correct` still point at the
    // same options.
    for (const ReadOption& option : item.options)
        question.answers.push_back(option.text);
    question.explanation = item.explanation;
    question.picture = item.picture;
    question.category = item.category;
    question.where = item.where;
    question.line = item.line;
    return question;
}

Mapped mapToBank(const ReadResult& read, const std::string& bankName)
{
    Mapped mapped;
    mapped.bank.name = bankName;
    mapped.problems = read.problems;
    for (const Problem& p : read.problems)
        (p.kind == Problem::Kind::Error ? mapped.refused : mapped.warnings)++;
    for (const ReadItem& item : read.items) {
        // Only the entries mapItem appends after this index are counted for this item.
        const size_t before = mapped.problems.size();
        std::optional<Question> question = mapItem(item, mapped.problems);
        for (size_t k = before; k < mapped.problems.size(); ++k)
            (mapped.problems[k].kind == Problem::Kind::Error ? mapped.refused : mapped.warnings)++;
        if (!question)
            continue;
        // The bank name is filled in before the lookup below, so items with no category share one
        // category named after the bank.
        if (question->category.empty())
            question->category = bankName;
        bool known = false;
        // A linear search keeps the categories in first-use order and never adds a name twice.
        for (const std::string& name : mapped.bank.categories)
            known = known || name == question->category;
        if (!known)
            mapped.bank.categories.push_back(question->category);
        // Only accepted questions get an id, so ids run 1, 2, 3 without gaps even when items in
        // between are refused.
        question->id = static_cast<long long>(mapped.bank.questions.size()) + 1;
        mapped.bank.questions.push_back(std::move(*question));
    }
    return mapped;
}

std::vector<double> optionCredits(const Question& question)
{
    // Every answer starts as a wrong answer: 0 for a single answer, -1 for a multiple answer. The
    // keys are then overwritten. For example a multiple answer with keys {1,2} of four gives 0.5,
    // 0.5, -1, -1.
    std::vector<double> credits(question.answers.size(), question.multipleAnswer ? -1.0 : 0.0);
    // An empty key list gives a share of 0 instead of dividing by zero. Positions outside the
    // answers are skipped below.
    const double share = question.correct.empty() ? 0 : 1.0 / static_cast<double>(question.correct.size());
    for (int position : question.correct)
        if (position >= 1 && position <= static_cast<int>(credits.size()))
            credits[position - 1] = question.multipleAnswer ? share : 1.0;
    return credits;
}

std::string percentText(double credit)
{
    char buffer[64];
    // Five decimals are written, then trailing zeros and a bare point are dropped. For example 0.5
    // gives "50.00000", which becomes "50". A tiny negative such as -0.000001 gives "-0.00000",
    // which becomes "-0" and then "0".
    std::snprintf(buffer, sizeof buffer, "%.5f", credit * 100);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

bool isUtf8(const std::string& text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    // Each multi-byte sequence is decoded in full, not just framed. Stray continuation bytes and
    // lead bytes from 0xF8 up fail immediately. The checks after the loop refuse overlong forms
    // (C0 80 decodes to 0, below 0x80), values above 0x10FFFF (F4 90 80 80), and surrogates (ED A0
    // 80 is 0xD800).
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        size_t length = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c < 0x80) { ++i; continue; }
        if ((c & 0xE0) == 0xC0) { length = 2; min = 0x80; code = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { length = 3; min = 0x800; code = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { length = 4; min = 0x10000; code = c & 0x07; }
        else return false;
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        if (i + length > n)
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string problemText(const Problem& problem)
{
    std::string text = problem.where;
    if (problem.line > 0)
        text += ":" + std::to_string(problem.line);
    text += problem.kind == Problem::Kind::Error ? ": error: " : ": warning: ";
    return text + problem.message;
}

} // namespace norvane::interchange
