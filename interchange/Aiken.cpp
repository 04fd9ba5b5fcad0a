/*
 * Reads Aiken-format text into question items and writes a bank back as Aiken text. The reader
 * walks trimmed lines with one pending question. Other text starts or extends its stem, lettered
 * lines add options once a stem exists, and an ANSWER line closes it, giving one option credit 1.
 * Each closed question is pushed with a refusal reason when something is wrong, and file-level
 * faults go to problems. The writer leaves out, with a warning each, questions that Aiken could
 * not read back as they are.
 */
#include "interchange/Aiken.h"

#include <optional>

namespace norvane::interchange {

namespace {

// The letter of an option line ("A) text", "B.text"), or nothing.
std::optional<char> optionLetter(std::string_view line)
{
    // Only capital letters count, so "a) text" is read as stem text.
    if (line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z' && (line[1] == ')' || line[1] == '.'))
        return line[0];
    return std::nullopt;
}

// Case-sensitive, and only at the start of the trimmed line.
bool isAnswerLine(std::string_view line) { return line.substr(0, 7) == "ANSWER:"; }

struct Pending {
    ReadItem item;
    // Lets the ANSWER letter be found by its position even when the letters stand out of order.
    std::string letters; // of the options, in order
    bool open = false;
};

} // namespace

ReadResult readAiken(const std::string& where, const std::string& bytes, const Limits& limits)
{
    ReadResult result;
    // An oversized file is refused before any line is split.
    if (bytes.size() > limits.maxFileBytes) {
        result.readable = false;
        result.problems.push_back({where, 0, Problem::Kind::Error, "the file is larger than an import reads"});
        return result;
    }
    Pending q;
    bool sawAnswerLine = false;
    const auto start = [&](int line) {
        q = Pending{};
        q.item.where = where;
        q.item.line = line;
        q.open = true;
    };
    // Past maxItems the question is dropped; the note is added only while the problem list is
    // empty, so at most once.
    const auto push = [&](std::string refusal) {
        if (result.items.size() >= limits.maxItems) {
            if (result.items.size() == limits.maxItems && result.problems.empty())
                result.problems.push_back({where, q.item.line, Problem::Kind::Error,
                                           "more than " + std::to_string(limits.maxItems)
                                               + " questions; the rest of the file is not read"});
        } else {
            // A reason already recorded, such as letters out of order, wins over the one given on
            // closing.
            if (q.item.refusal.empty())
                q.item.refusal = std::move(refusal);
            result.items.push_back(std::move(q.item));
        }
        // Clearing q also clears open, so the next text line starts a new question.
        q = Pending{};
    };
    const auto noAnswer = "the question has no \"ANSWER:\" line, so no option can be told to be right";
    for (const TextLine& line : splitLines(bytes)) {
        const std::string_view t = trimmed(line.text);
        if (t.empty()) {
            // A blank line ends a question only once its options began; a stem may not hold one.
            if (q.open && !q.item.options.empty())
                push(noAnswer);
            continue;
        }
        if (isAnswerLine(t)) {
            sawAnswerLine = true;
            if (!q.open) {
                result.problems.push_back({where, line.number, Problem::Kind::Error,
                                           "an \"ANSWER:\" line with no question before it"});
                continue;
            }
            const std::string_view key = trimmed(t.substr(7));
            if (key.size() != 1 || key[0] < 'A' || key[0] > 'Z') {
                // Two or more capital letters make the first and last matches differ: "A, C" gives
                // 0 and 3, so several; "ab" gives npos twice, so not a capital letter.
                const bool several = key.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                    != key.find_last_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
                push(key.empty() ? "the \"ANSWER:\" line names no letter"
                         : several ? "\"ANSWER: " + std::string(key)
                                 + "\" names several letters, and an Aiken question has exactly one right option"
                                   : "\"ANSWER: " + std::string(key) + "\" is not the capital letter of an option");
                continue;
            }
            // The index in letters is the option's index, as both grow together below.
            const auto at = q.letters.find(key[0]);
            if (at == std::string::npos) {
                push("\"ANSWER: " + std::string(key) + "\" names no option of the question");
                continue;
            }
            q.item.options[at].credit = 1;
            push({});
            continue;
        }
        // A lettered line seen before any stem becomes stem text and starts the question.
        if (const auto letter = optionLetter(t); letter && q.open && !q.item.stem.empty()) {
            // After options A and B, C is expected; "D)" records a refusal but is still kept, so a
            // later "ANSWER: D" still finds it.
            const char expected = static_cast<char>('A' + q.letters.size());
            if (*letter != expected && q.item.refusal.empty())
                q.item.refusal = std::string("option ") + *letter + " stands where option " + expected
                    + " belongs, so the letters cannot be matched to the options";
            q.letters += *letter;
            // Drops the letter and its mark: "B.text" keeps "text".
            q.item.options.push_back({std::string(trimmed(t.substr(2))), 0, {}});
            continue;
        }
        if (q.open && !q.item.options.empty())
            push(noAnswer); // a new question begins without the last one's answer
        if (!q.open)
            start(line.number);
        if (!q.item.stem.empty())
            q.item.stem += '\n';
        q.item.stem += std::string(t);
    }
    if (q.open)
        push(noAnswer);
    // A file of questions that never has an ANSWER line is unreadable, even though its items are
    // listed with refusals.
    result.readable = sawAnswerLine && !result.items.empty();
    return result;
}

Written writeAiken(const Bank& bank)
{
    Written written;
    for (const Question& q : bank.questions) {
        std::string why;
        if (q.multipleAnswer)
            why = "it is a multiple-answer question, and Aiken holds single-answer questions only";
        else if (q.answers.size() > 26)
            why = "it has more options than letters";
        // A stem may span lines, but none may be blank or look like an option or answer line; an
        // answer must be one non-empty line.
        const auto fits = [](const std::string& text, bool stem) {
            for (const TextLine& line : splitLines(text))
                if (trimmed(line.text).empty() || (stem && (optionLetter(trimmed(line.text)) || isAnswerLine(trimmed(line.text)))))
                    return false;
            return !text.empty() && (stem || text.find_first_of("\r\n") == std::string::npos);
        };
        if (why.empty() && !fits(q.stem, true))
            why = "its question text has a blank line or a line Aiken would read as an option or answer";
        for (size_t a = 0; why.empty() && a < q.answers.size(); ++a)
            if (!fits(q.answers[a], false))
                why = "answer " + std::to_string(a + 1) + " is not one line of text, and Aiken gives each option one line";
        if (!why.empty()) {
            written.leftOut.push_back({q.where, q.line, Problem::Kind::Warning,
                                       "question " + std::to_string(q.id) + " is left out: " + why});
            continue;
        }
        written.text += q.stem + "\n";
        for (size_t a = 0; a < q.answers.size(); ++a)
            written.text += std::string(1, static_cast<char>('A' + a)) + ") " + q.answers[a] + "\n";
        // correct holds 1-based option numbers: {2} writes "ANSWER: B".
        written.text += std::string("ANSWER: ") + static_cast<char>('A' + q.correct.front() - 1) + "\n\n";
    }
    return written;
}

} // namespace norvane::interchange
