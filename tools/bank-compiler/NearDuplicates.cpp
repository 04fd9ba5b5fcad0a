/*
 * Turns question text into word sets through meaningfulWords and compares every pair of questions
 * across all the given banks, which costs quadratic time in the number of questions. Rarity
 * weights are computed from the same banks before any pair is compared. Each Compared record
 * points into the banks, so the banks must not change while warnNearDuplicates runs. A warning
 * goes to the later question of a pair in bank and question order.
 */
#include "tools/bank-compiler/NearDuplicates.h"

#include <cctype>
#include <cmath>

namespace norvane::tools {

namespace {

// Words every question uses, and the cast of the scenarios: sharing them says nothing.
const std::set<std::string>& commonWords()
{
    // The check in meaningfulWords happens before baseForm, so plural forms must be listed
    // themselves ("user" and "users").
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

bool wordChar(unsigned char c)
{
    // Only ASCII letters, digits and '_' count, so any byte of 0x80 or above ends a word.
    return c < 0x80 && (std::isalnum(c) || c == '_');
}

bool hasDigit(const std::string& word)
{
    for (unsigned char c : word)
        if (std::isdigit(c))
            return true;
    return false;
}

bool endsWith(const std::string& word, const std::string& ending)
{
    return word.size() >= ending.size() && word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

// "seated" and "seat", "drives" and "drive": the same term. Numbers and options stay whole.
std::string baseForm(const std::string& word)
{
    // meaningfulWords never yields an empty word, so front() is safe. Options such as "-u" and
    // numbers such as "802.11ax" are returned unchanged.
    if (hasDigit(word) || word.front() == '-' || word.front() == '/')
        return word;
    // The ending is removed only when more than three letters stay: "seated" becomes "seat" and
    // "seating" becomes "seat", but "used" and "string" stay whole.
    for (const std::string ending : {"ing", "ed"})
        if (word.size() > ending.size() + 3 && endsWith(word, ending))
            return word.substr(0, word.size() - ending.size());
    // "drives", but not "process", "status" or "analysis".
    const bool plural = endsWith(word, "s") && !endsWith(word, "ss") && !endsWith(word, "us") && !endsWith(word, "is");
    // "drives" becomes "drive". "fans" stays, being only 4 letters, and "bus" stays because of its
    // "us" ending.
    return plural && word.size() > 4 ? word.substr(0, word.size() - 1) : word;
}

struct Compared {
    const QuestionSource* question;
    std::set<std::string> stem;
    std::set<std::string> keyed;
    std::set<std::string> whole; // the question text and its keyed answers
};

// Out-of-range positions are skipped. The trailing blank keeps two keyed answers from running
// together into one word.
std::string keyedText(const QuestionSource& q)
{
    std::string text;
    for (const Located<long long>& position : q.correct)
        if (position.value >= 1 && position.value <= static_cast<long long>(q.answers.size()))
            text += q.answers[static_cast<size_t>(position.value - 1)].value + ' ';
    return text;
}

// Unlike Compared::whole, this includes the distractors, so rarity counts a word wherever an item
// uses it.
std::string allText(const QuestionSource& q)
{
    std::string text = q.question.value;
    for (const Located<std::string>& answer : q.answers)
        text += ' ' + answer.value;
    return text;
}

WordWeights rarity(const std::vector<BankSource>& banks)
{
    std::map<std::string, int> questionsHolding;
    int questions = 0;
    for (const BankSource& bank : banks)
        for (const QuestionSource& q : bank.questions) {
            ++questions;
            // Each word counts once per question, because meaningfulWords returns a set.
            for (const std::string& word : meaningfulWords(allText(q)))
                ++questionsHolding[word];
        }
    WordWeights weights;
    for (const auto& [word, count] : questionsHolding)
        weights[word] = std::log(static_cast<double>(questions) / count);
    return weights;
}

int percent(double share)
{
    // Rounds to the nearest whole percent, so 0.333 shows as 33.
    return static_cast<int>(std::lround(share * 100));
}

} // namespace

std::set<std::string> meaningfulWords(const std::string& text)
{
    std::set<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        const auto at = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : '\0'; };
        // A position right after a word character never starts a word. So "TCP/IP" gives "tcp" and
        // "ip", and "journalctl -u" gives an option "-u" because a blank precedes the dash.
        const bool afterWord = i > 0 && wordChar(at(i - 1));
        const bool option = (at(i) == '-' || at(i) == '/') && std::isalnum(at(i + 1)) && at(i + 1) < 0x80;
        if (afterWord || (!option && !wordChar(at(i)))) {
            ++i;
            continue;
        }
        std::string word(1, static_cast<char>(std::tolower(at(i))));
        size_t k = i + 1;
        for (;;) {
            while (wordChar(at(k)))
                word += static_cast<char>(std::tolower(at(k++)));
            // A dot inside a number or a name ("8.8.8.8", "802.11ax") keeps the word whole.
            if (at(k) == '.' && wordChar(at(k + 1)))
                word += text[k++];
            else
                break;
        }
        // The common-word test sees the lowered word before baseForm shortens it.
        if (!commonWords().count(word))
            words.insert(baseForm(word));
        i = k;
    }
    return words;
}

double wordSetSimilarity(const std::set<std::string>& a, const std::set<std::string>& b)
{
    size_t shared = 0;
    for (const std::string& word : a)
        shared += b.count(word);
    // The union size is derived from the two sizes and the overlap. Example: {a,b,c} and {b,c,d}
    // share 2 of 4, giving 0.5.
    const size_t all = a.size() + b.size() - shared;
    return all == 0 ? 0.0 : static_cast<double>(shared) / static_cast<double>(all);
}

double weightedSimilarity(const std::set<std::string>& a, const std::set<std::string>& b, const WordWeights& weights)
{
    const auto weight = [&](const std::string& word) {
        const auto it = weights.find(word);
        return it == weights.end() ? 0.0 : it->second;
    };
    double shared = 0;
    double all = 0;
    for (const std::string& word : a) {
        all += weight(word);
        if (b.count(word))
            shared += weight(word);
    }
    for (const std::string& word : b)
        if (!a.count(word))
            all += weight(word);
    // Zero when every word of both sets weighs nothing or is unknown.
    return all <= 0 ? 0.0 : shared / all;
}

void warnNearDuplicates(const std::vector<BankSource>& banks, Diagnostics& diagnostics)
{
    const WordWeights weights = rarity(banks);
    std::vector<Compared> compared;
    for (const BankSource& bank : banks)
        for (const QuestionSource& q : bank.questions) {
            // Each record points at the question inside its bank. stem and keyed are compared
            // separately, and whole feeds the weighted comparison.
            Compared& c = compared.emplace_back();
            c.question = &q;
            c.stem = meaningfulWords(q.question.value);
            c.keyed = meaningfulWords(keyedText(q));
            c.whole = c.stem;
            c.whole.insert(c.keyed.begin(), c.keyed.end());
        }

    for (size_t i = 0; i < compared.size(); ++i)
        for (size_t j = i + 1; j < compared.size(); ++j) {
            const double keyed = wordSetSimilarity(compared[i].keyed, compared[j].keyed);
            const double stem = wordSetSimilarity(compared[i].stem, compared[j].stem);
            const double rare = weightedSimilarity(compared[i].whole, compared[j].whole, weights);
            // All three word thresholds must hold. For example, keyed 0.7 and stem 0.25 pass (sum
            // 0.95), while keyed 0.5 and stem 0.3 fail on the sum. Otherwise a rarity score of
            // 0.33 or more is enough on its own.
            const bool wordsAlike = keyed >= kNearDuplicateKeyedAlike && stem >= kNearDuplicateQuestionAlike
                                    && keyed + stem >= kNearDuplicateBothAlike;
            if (!wordsAlike && rare < kNearDuplicateRareAlike)
                continue;
            const QuestionSource& first = *compared[i].question;
            const QuestionSource& second = *compared[j].question;
            diagnostics.warning({second.file, second.line}, second.id.value,
                                "is very like question " + std::to_string(first.id.value) + " at "
                                    + first.file.string() + ":" + std::to_string(first.line)
                                    + " (question texts " + std::to_string(percent(stem))
                                    + "% alike, keyed answers " + std::to_string(percent(keyed))
                                    + "% alike, rare words " + std::to_string(percent(rare))
                                    + "% alike); replace one of them with a question on another fact");
        }
}

} // namespace norvane::tools
