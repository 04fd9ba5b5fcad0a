#include "tools/bank-compiler/NearDuplicates.h"

#include <cctype>
#include <cmath>

namespace norvane::tools {

namespace {

// Words every question uses, and the cast of the scenarios: sharing them says nothing.
const std::set<std::string>& commonWords()
{
    static const std::set<std::string> words = {
        "a",     "about", "after", "all",   "also",   "an",    "and",   "any",    "are",   "as",   "at",
        "be",    "been",  "before", "being", "but",   "by",    "can",   "choose", "customer", "do",
        "does",  "each",  "first", "for",   "four",   "from",  "had",   "has",    "have",  "he",   "her",
        "his",   "how",   "if",    "in",    "into",   "is",    "it",    "its",    "more",  "most", "next",
        "no",    "not",   "of",    "on",    "one",    "only",  "or",    "pc",     "she",   "should",
        "so",    "technician", "than", "that", "the",  "their", "them",  "then",   "there", "they", "this",
        "three", "to",    "two",   "user",  "users",  "was",   "were",  "what",   "when",  "which", "who",
        "whom",  "why",   "will",  "with",  "would",
    };
    return words;
}

struct Compared {
    const QuestionSource* question;
    std::set<std::string> stem;
    std::set<std::string> keyed;
};

std::string keyedText(const QuestionSource& q)
{
    std::string text;
    for (const Located<long long>& position : q.correct)
        if (position.value >= 1 && position.value <= static_cast<long long>(q.answers.size()))
            text += q.answers[static_cast<size_t>(position.value - 1)].value + ' ';
    return text;
}

int percent(double share)
{
    return static_cast<int>(std::lround(share * 100));
}

} // namespace

std::set<std::string> meaningfulWords(const std::string& text)
{
    std::set<std::string> words;
    std::string word;
    const auto flush = [&] {
        if (!word.empty() && !commonWords().count(word))
            words.insert(word);
        word.clear();
    };
    for (unsigned char c : text) {
        if (std::isalnum(c) && c < 0x80)
            word += static_cast<char>(std::tolower(c));
        else
            flush();
    }
    flush();
    return words;
}

double wordSetSimilarity(const std::set<std::string>& a, const std::set<std::string>& b)
{
    size_t shared = 0;
    for (const std::string& word : a)
        shared += b.count(word);
    const size_t all = a.size() + b.size() - shared;
    return all == 0 ? 0.0 : static_cast<double>(shared) / static_cast<double>(all);
}

void warnNearDuplicates(const std::vector<BankSource>& banks, Diagnostics& diagnostics)
{
    std::vector<Compared> compared;
    for (const BankSource& bank : banks)
        for (const QuestionSource& q : bank.questions)
            compared.push_back({&q, meaningfulWords(q.question.value), meaningfulWords(keyedText(q))});

    for (size_t i = 0; i < compared.size(); ++i)
        for (size_t j = i + 1; j < compared.size(); ++j) {
            const double keyed = wordSetSimilarity(compared[i].keyed, compared[j].keyed);
            const double stem = wordSetSimilarity(compared[i].stem, compared[j].stem);
            if (keyed < kNearDuplicateKeyedAlike || stem < kNearDuplicateQuestionAlike
                || keyed + stem < kNearDuplicateBothAlike)
                continue;
            const QuestionSource& first = *compared[i].question;
            const QuestionSource& second = *compared[j].question;
            diagnostics.warning({second.file, second.line}, second.id.value,
                                "is very like question " + std::to_string(first.id.value) + " at "
                                    + first.file.string() + ":" + std::to_string(first.line)
                                    + " (question texts " + std::to_string(percent(stem))
                                    + "% alike, keyed answers " + std::to_string(percent(keyed))
                                    + "% alike); replace one of them with a question on another fact");
        }
}

} // namespace norvane::tools
