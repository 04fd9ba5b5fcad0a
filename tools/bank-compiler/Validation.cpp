/*
 * Checks a parsed edition's sources against the shape the edition asks for and reports each fault
 * through Diagnostics, going on after a fault so that one run reports as many as it can.
 * validateEdition drives everything: it compares the bank count, checks the test information and
 * the categories, then each bank (its size, its IDs, each question's category, type, texts, key
 * and exhibit, and that every category is used). It then passes each bank to the key-pattern and
 * item-cue checks and the whole edition to the notation, exhibit-name and near-duplicate checks.
 * Here, texts too long for their box are warnings and every other fault is an error.
 */
#include "tools/bank-compiler/Validation.h"

#include "tools/bank-compiler/ItemCues.h"
#include "tools/bank-compiler/KeyPatterns.h"
#include "tools/bank-compiler/NearDuplicates.h"
#include "tools/bank-compiler/Notation.h"

#include <algorithm>
#include <map>
#include <set>

namespace norvane::tools {

namespace fs = std::filesystem;

namespace {

// Formats a place as "path:line", so that a clash can point back at the first of its two entries.
std::string placeText(const fs::path& file, int line)
{
    return file.string() + ":" + std::to_string(line);
}

// Reports each empty field, then compares number_of_questions as text with the edition's questions
// per exam: for an exam of 90, only "90" passes, so "090" or " 90" is reported.
void checkTestInformation(const EditionSource& edition, const EditionShape& shape, Diagnostics& diagnostics)
{
    const TestInformationSource& t = edition.testInformation;
    // Pairs each field's source name with a pointer to its located value, so that one loop can
    // report all six with their own lines.
    const std::pair<const char*, const Located<std::string>*> fields[] = {
        {"test_name", &t.testName},           {"author_name", &t.authorName},
        {"copyright_date", &t.copyrightDate}, {"test_description", &t.testDescription},
        {"test_disclaimer", &t.testDisclaimer}, {"number_of_questions", &t.numberOfQuestions},
    };
    for (const auto& [name, field] : fields)
        if (field->value.empty())
            diagnostics.error({edition.file, field->line > 0 ? field->line : t.line},
                              std::string("the test information's ") + name + " is empty");
    const std::string expected = std::to_string(shape.questionsPerExam);
    // An empty value is skipped here because the loop above has already reported it.
    if (!t.numberOfQuestions.value.empty() && t.numberOfQuestions.value != expected)
        diagnostics.error({edition.file, t.numberOfQuestions.line},
                          "number_of_questions is " + t.numberOfQuestions.value + "; an exam of " + shape.edition
                              + " has " + expected + " questions");
}

void checkCategories(const CategorySource& categories, Diagnostics& diagnostics)
{
    const auto count = static_cast<int>(categories.names.size());
    // The category count must lie in 1..kMaxCategories, so both an empty list and an eleventh
    // category are errors.
    if (count < 1 || count > kMaxCategories)
        diagnostics.error({categories.file, categories.line},
                          "there are " + std::to_string(count) + " categories; a subject needs 1 to "
                              + std::to_string(kMaxCategories));
    // Messages count categories from 0, because that index is the number a question's category
    // field refers to.
    for (size_t k = 0; k < categories.names.size(); ++k)
        if (categories.names[k].value.empty())
            diagnostics.error({categories.file, categories.names[k].line},
                              "category " + std::to_string(k) + " has an empty name");
}

// Checks the 'correct' list: it must be present, each position must name an answer, no position
// may appear twice, and single_answer needs exactly one. With no entries it reports once and
// returns, so the single_answer rule does not add a second message for the same fault.
void checkKey(const QuestionSource& q, Diagnostics& diagnostics)
{
    const long long id = q.id.value;
    if (q.correct.empty()) {
        diagnostics.error({q.file, q.correctLine}, id, "the question has no correct answer");
        return;
    }
    // A key can only name an answer the question has; with answers missing, a place up to four.
    const long long places = q.answers.empty() ? kMostAnswers
                                               : std::min<long long>(static_cast<long long>(q.answers.size()), kMostAnswers);
    std::set<long long> positions;
    for (const Located<long long>& position : q.correct) {
        // An out-of-range position never enters the set, so a repeated bad value is reported as
        // out of range each time, never as a duplicate.
        if (position.value < 1 || position.value > places)
            diagnostics.error({q.file, position.line}, id,
                              "correct answer position " + std::to_string(position.value) + " is outside 1.."
                                  + std::to_string(places));
        else if (!positions.insert(position.value).second)
            diagnostics.error({q.file, position.line}, id,
                              "'correct' lists answer " + std::to_string(position.value) + " twice");
    }
    // This counts entries rather than distinct positions, so single_answer with [2, 2] gets both
    // the duplicate error and this one. An unknown type skips this rule.
    if (q.type.value == kSingleAnswer && q.correct.size() != 1)
        diagnostics.error({q.file, q.correctLine}, id,
                          "a single_answer question needs exactly one correct answer, not "
                              + std::to_string(q.correct.size()));
}

// For the question text, each answer and the explanation, an empty text is an error and a text
// longer than its box (counted by characterCount) is a warning. A separate error is given when the
// answer count is outside 2..4.
void checkTexts(const QuestionSource& q, Diagnostics& diagnostics)
{
    const long long id = q.id.value;
    if (q.question.value.empty())
        diagnostics.error({q.file, q.question.line > 0 ? q.question.line : q.line}, id, "the question text is empty");
    else if (characterCount(q.question.value) > kQuestionFitsChars)
        diagnostics.warning({q.file, q.question.line}, id,
                            "the question text has " + std::to_string(characterCount(q.question.value))
                                + " characters and will not fit its box (" + std::to_string(kQuestionFitsChars) + ")");

    // This bounds check runs even when the list is empty, and the loop below still checks whatever
    // answers there are.
    if (q.answers.size() < static_cast<size_t>(kFewestAnswers) || q.answers.size() > static_cast<size_t>(kMostAnswers))
        diagnostics.error({q.file, q.answersLine}, id,
                          "the question has " + std::to_string(q.answers.size())
                              + (q.answers.size() == 1 ? " answer" : " answers")
                              + "; it needs two to four (the windows show four at most)");
    // Answers are numbered from 1 in messages, the same way key positions count.
    for (size_t k = 0; k < q.answers.size(); ++k) {
        const Located<std::string>& answer = q.answers[k];
        if (answer.value.empty())
            diagnostics.error({q.file, answer.line}, id, "answer " + std::to_string(k + 1) + " is empty");
        else if (characterCount(answer.value) > kAnswerFitsChars)
            diagnostics.warning({q.file, answer.line}, id,
                                "answer " + std::to_string(k + 1) + " has " + std::to_string(characterCount(answer.value))
                                    + " characters and will not fit its box (" + std::to_string(kAnswerFitsChars) + ")");
    }

    if (q.explanation.value.empty())
        diagnostics.error({q.file, q.explanation.line > 0 ? q.explanation.line : q.line}, id, "the explanation is empty");
    else if (characterCount(q.explanation.value) > kExplanationFitsChars)
        diagnostics.warning({q.file, q.explanation.line}, id,
                            "the explanation has " + std::to_string(characterCount(q.explanation.value))
                                + " characters and will not fit its box (" + std::to_string(kExplanationFitsChars)
                                + ")");
}

void checkQuestion(const EditionSources& sources, const QuestionSource& q, Diagnostics& diagnostics)
{
    const long long id = q.id.value;
    // Indices are compared as long long, so a negative category or one past the last row is caught
    // whatever value the source holds.
    const auto categoryCount = static_cast<long long>(sources.categories.names.size());
    // With no categories at all, that one fault is told once, not for every question.
    if (categoryCount > 0 && (q.category.value < 0 || q.category.value >= categoryCount))
        diagnostics.error({q.file, q.category.line}, id,
                          "category " + std::to_string(q.category.value) + " names no row of "
                              + sources.categories.file.string() + " (0 to " + std::to_string(categoryCount - 1) + ")");
    // The type must match one of the two strings exactly; case or spacing differences count as
    // unknown.
    if (q.type.value != kSingleAnswer && q.type.value != kMultipleAnswer)
        diagnostics.error({q.file, q.type.line > 0 ? q.type.line : q.line}, id,
                          "unknown type '" + q.type.value + "' (single_answer or multiple_answer)");
    checkTexts(q, diagnostics);
    checkKey(q, diagnostics);

    // An empty exhibit means the question has none, so nothing is looked up.
    if (!q.exhibit.value.empty()) {
        std::error_code ec;
        // The error_code overload keeps a missing or unreadable path from throwing. A directory, a
        // missing file or any failure counts as "does not exist".
        if (!fs::is_regular_file(exhibitSourcePath(sources, q), ec))
            diagnostics.error({q.file, q.exhibit.line}, id,
                              "the exhibit " + exhibitSourcePath(sources, q).string() + " does not exist");
    }
}

// Checks that the bank holds exactly one exam's worth of questions, that IDs are positive and
// unique, each question on its own, and that every category appears at least once in this bank.
void checkBank(const EditionSources& sources, const BankSource& bank, const EditionShape& shape,
               Diagnostics& diagnostics)
{
    const auto count = static_cast<int>(bank.questions.size());
    if (count != shape.questionsPerExam)
        diagnostics.error({bank.file, bank.line},
                          "the bank holds " + std::to_string(count) + " questions; an exam of " + shape.edition
                              + " draws " + std::to_string(shape.questionsPerExam));

    // byId keeps the first question seen with each ID, so every later repeat is reported against
    // that first place.
    std::map<long long, const QuestionSource*> byId;
    for (const QuestionSource& q : bank.questions) {
        // A non-positive ID is still recorded, so its duplicates are reported too.
        if (q.id.value <= 0)
            diagnostics.error({q.file, q.id.line}, q.id.value, "the ID must be positive");
        const auto [it, fresh] = byId.emplace(q.id.value, &q);
        if (!fresh)
            diagnostics.error({q.file, q.id.line}, q.id.value,
                              "the ID appears twice in the bank (first at " + placeText(it->second->file, it->second->id.line)
                                  + ")");
        checkQuestion(sources, q, diagnostics);
    }

    // Each category is looked for in this bank alone, so a category that only other banks use is
    // still an error here.
    for (size_t k = 0; k < sources.categories.names.size(); ++k) {
        bool used = false;
        for (const QuestionSource& q : bank.questions)
            used = used || q.category.value == static_cast<long long>(k);
        if (!used)
            diagnostics.error({bank.file, bank.line}, "category " + std::to_string(k) + " ("
                                                          + sources.categories.names[k].value
                                                          + ") has no question in this bank");
    }
}

// Two different pictures must not be stored under one name beside the store.
void checkExhibitNames(const EditionSources& sources, Diagnostics& diagnostics)
{
    // Maps each stored name to the first question that claims it.
    std::map<std::string, const QuestionSource*> byStoredName;
    for (const BankSource& bank : sources.banks)
        for (const QuestionSource& q : bank.questions) {
            if (q.exhibit.value.empty())
                continue;
            // Folder and extension drop out of the name, so pics/net.png and other/net.jpg both
            // become exhibits/net.png.
            const auto [it, fresh] = byStoredName.emplace(exhibitStoredName(q), &q);
            // The same source file named twice, even spelled differently (a/../net.png and
            // net.png), is not a clash; only two different files under one name are.
            if (!fresh && exhibitSourcePath(sources, *it->second).lexically_normal()
                              != exhibitSourcePath(sources, q).lexically_normal())
                diagnostics.error({q.file, q.exhibit.line}, q.id.value,
                                  "the exhibit " + q.exhibit.value + " would be stored as " + it->first
                                      + ", like the exhibit of " + placeText(it->second->file, it->second->exhibit.line));
        }
}

} // namespace

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "é" is two bytes and only
// the first counts, so "café" gives 4.
long long characterCount(const std::string& text)
{
    long long count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

fs::path exhibitSourcePath(const EditionSources& sources, const QuestionSource& question)
{
    // A relative exhibit path joins under the subject folder; an absolute one replaces it, as
    // std::filesystem's operator/ does.
    return sources.subjectFolder / question.exhibit.value;
}

std::string exhibitStoredName(const QuestionSource& question)
{
    // Keeps only the stem, and always ends in .png whatever the source file's extension is.
    return "exhibits/" + fs::path(question.exhibit.value).stem().string() + ".png";
}

void validateEdition(const EditionSources& sources, const EditionShape& shape, Diagnostics& diagnostics)
{
    const EditionSource& edition = sources.edition;
    // A wrong bank count is reported, but checking goes on.
    if (static_cast<int>(edition.banks.size()) != shape.bankCount)
        diagnostics.error({edition.file, edition.banksLine},
                          "the edition lists " + std::to_string(edition.banks.size()) + " banks; " + shape.edition
                              + " has " + std::to_string(shape.bankCount));
    checkTestInformation(edition, shape, diagnostics);
    checkCategories(sources.categories, diagnostics);
    // The banks checked are the ones actually loaded in sources.banks, not the names listed in the
    // edition.
    for (const BankSource& bank : sources.banks) {
        checkBank(sources, bank, shape, diagnostics);
        checkKeyPatterns(bank, diagnostics);
        checkItemCues(bank, diagnostics);
    }
    checkNotation(sources, diagnostics);
    checkExhibitNames(sources, diagnostics);
    warnNearDuplicates(sources.banks, diagnostics);
}

} // namespace norvane::tools
