/*
 * Runs three cue checks over one bank in a fixed order: self-answers, then give-aways, then the
 * clang share. The first two report warnings and the third is the only one that raises an error.
 * Key positions in q.correct are 1-based and answers are indexed from 0, so the helpers compare
 * against index + 1. distinctiveKeyWords strips the unkeyed answers' words from the key's
 * meaningfulWords, and clangWords narrows that set further. Give-aways are found by substring
 * search on phraseText strings, which are framed by blanks so that only whole words match.
 */
#include "tools/bank-compiler/ItemCues.h"

#include "tools/bank-compiler/NearDuplicates.h"
#include "tools/bank-compiler/Validation.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace norvane::tools {

namespace {

// Besides the words meaningfulWords leaves out: words any item may use without pointing at its key.
const std::set<std::string>& plainWords()
{
    // Built once on first use. It is compared with words from meaningfulWords, so each entry has
    // to be in lower case as that function yields it.
    static const std::set<std::string> words = {
        "another", "because", "both",  "could", "correct", "make",  "must", "need",  "other",
        "same",    "some",    "such",  "these", "those",   "using", "very", "where", "while",
    };
    return words;
}

bool hasLetter(const std::string& word)
{
    return std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Answer k (0-based) is keyed when any correct entry equals k + 1. An out-of-range correct entry
// matches no index.
bool keyed(const QuestionSource& q, size_t index)
{
    return std::any_of(q.correct.begin(), q.correct.end(),
                       [&](const Located<long long>& p) { return p.value == static_cast<long long>(index + 1); });
}

// The words of every answer that is not keyed.
std::set<std::string> distractorWords(const QuestionSource& q)
{
    // In a multiple-answer item only the unkeyed answers are gathered, so a word shared by two
    // keys still sets each key apart.
    std::set<std::string> words;
    for (size_t k = 0; k < q.answers.size(); ++k)
        if (!keyed(q, k)) {
            const std::set<std::string> more = meaningfulWords(q.answers[k].value);
            words.insert(more.begin(), more.end());
        }
    return words;
}

// Output follows the set's sorted order, for example {"raid", "ext4"} gives "ext4", "raid" with
// each word in quotes. An empty set gives an empty string.
std::string joined(const std::set<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "\"" : ", \"") + word + "\"";
    return text;
}

// Lower-case words and numbers with the punctuation between them dropped, framed by blanks, so
// that a phrase is found on word boundaries: "Run sfc /scannow." becomes " run sfc scannow ".
std::string phraseText(const std::string& text)
{
    // The leading blank frames the first word. Bytes of 0x80 and above are kept so that a
    // multibyte character stays inside its word. A run of punctuation collapses into one blank
    // because of the out.back() test.
    std::string out = " ";
    for (unsigned char c : text) {
        if (std::isalnum(c) || c >= 0x80)
            out += static_cast<char>(std::tolower(c));
        else if (out.back() != ' ')
            out += ' ';
    }
    // Empty or all-punctuation text ends as a single blank, which wordCount counts as 0 words.
    if (out.back() != ' ')
        out += ' ';
    return out;
}

int wordCount(const std::string& phrase)
{
    // Each word is followed by exactly one blank and one more blank leads the string, so " run sfc
    // scannow " has 4 blanks and 3 words.
    return static_cast<int>(std::count(phrase.begin(), phrase.end(), ' ')) - 1;
}

// A single word is a key phrase only when it is a name no sentence uses by chance: it holds a
// digit or a capital past its first letter ("ext4", "exFAT", "DRAM"), not "Clean" or "Shift".
bool distinctiveSingleWord(const std::string& text)
{
    // This checks the answer as written, not its phraseText, because phraseText has already
    // lowered the case.
    bool digit = false;
    bool innerCapital = false;
    for (size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        digit = digit || std::isdigit(c);
        innerCapital = innerCapital || (k > 0 && std::isupper(c));
    }
    return digit || innerCapital;
}

// question points into the bank passed to keyPhrases, so a KeyPhrase is only usable while that
// bank is unchanged. words is the phrase's wordCount.
struct KeyPhrase {
    const QuestionSource* question;
    std::string phrase; // as phraseText gives it, without a leading article
    int words = 0;
};

std::vector<KeyPhrase> keyPhrases(const BankSource& bank)
{
    std::vector<KeyPhrase> phrases;
    for (const QuestionSource& q : bank.questions)
        for (size_t k = 0; k < q.answers.size(); ++k) {
            if (!keyed(q, k))
                continue;
            // Stripping the article keeps the blank before the next word: " the event viewer "
            // becomes " event viewer " through substr(4).
            std::string phrase = phraseText(q.answers[k].value);
            for (const char* article : {" a ", " an ", " the "})
                if (phrase.rfind(article, 0) == 0)
                    phrase = phrase.substr(std::string(article).size() - 1);
            const int words = wordCount(phrase);
            // The size test counts both framing blanks, so " ram " (5) is dropped and " ext4 " (6)
            // is kept.
            if (words < 1 || phrase.size() < 6 || (words == 1 && !distinctiveSingleWord(q.answers[k].value)))
                continue;
            phrases.push_back({&q, phrase, words});
        }
    return phrases;
}

// An answer that merely offers the same name as another item's key ("Device Manager" as a wrong
// tool) gives nothing away; an answer that states the key phrase inside a claim of three or more
// words does ("Use a tone generator and probe to trace the cabling").
constexpr int kGiveAwayInAnswerMinWords = 3;

// Every key phrase is tested against every other question, so the cost grows with keys ×
// questions.
void warnGiveAways(const BankSource& bank, Diagnostics& diagnostics)
{
    for (const KeyPhrase& key : keyPhrases(bank))
        for (const QuestionSource& other : bank.questions) {
            // A question is never tested against its own key.
            if (&other == key.question)
                continue;
            const std::string from = "holds the key of question " + std::to_string(key.question->id.value) + " at "
                                     + key.question->file.string() + ":" + std::to_string(key.question->line) + " (\""
                                     + key.phrase.substr(1, key.phrase.size() - 2) + "\")";
            // Question text is checked for every key phrase, including single distinctive words.
            if (phraseText(other.question.value).find(key.phrase) != std::string::npos)
                diagnostics.warning({other.file, other.question.line}, other.id.value, "the question text " + from);
            if (key.words < kGiveAwayInAnswerMinWords)
                continue;
            for (size_t k = 0; k < other.answers.size(); ++k) {
                const std::string answer = phraseText(other.answers[k].value);
                // The answer must hold more words than the key, so an answer that is only the same
                // name passes. Example: a 4-word key inside the 10-word answer "Use a tone
                // generator and probe to trace the cabling" is warned.
                if (answer.find(key.phrase) != std::string::npos && wordCount(answer) > key.words)
                    diagnostics.warning({other.file, other.answers[k].line}, other.id.value,
                                        "answer " + std::to_string(k + 1) + " " + from);
            }
        }
}

// Both stem and key go through meaningfulWords, so "drives" in the text matches "drive" in the
// key.
void warnSelfAnswers(const BankSource& bank, Diagnostics& diagnostics)
{
    for (const QuestionSource& q : bank.questions) {
        const std::set<std::string> stem = meaningfulWords(q.question.value);
        for (size_t k = 0; k < q.answers.size(); ++k) {
            if (!keyed(q, k))
                continue;
            const std::set<std::string> distinctive = distinctiveKeyWords(q, k);
            // An empty distinctive set, where every key word also appears in a distractor, raises
            // no warning.
            if (!distinctive.empty()
                && std::all_of(distinctive.begin(), distinctive.end(),
                               [&](const std::string& word) { return stem.count(word) > 0; }))
                diagnostics.warning({q.file, q.question.line}, q.id.value,
                                    "the question text holds every word that sets answer " + std::to_string(k + 1)
                                        + ", the key, apart from the others (" + joined(distinctive)
                                        + "): the item answers itself");
        }
    }
}

// Counts single-answer items with exactly one correct entry. An item whose key is out of range
// still counts in total, but it can never be cued because clangWords returns empty for it.
void checkClangShare(const BankSource& bank, Diagnostics& diagnostics)
{
    int total = 0;
    std::vector<const QuestionSource*> cued;
    for (const QuestionSource& q : bank.questions) {
        if (q.type.value != kSingleAnswer || q.correct.size() != 1)
            continue;
        ++total;
        if (!clangWords(q).empty())
            cued.push_back(&q);
    }
    const auto count = static_cast<int>(cued.size());
    // Integer comparison avoids rounding. With 30 items the limit is 600/100 = 6, and 7 cued items
    // give 700 > 600, so an error is raised. Banks under 20 items are never judged.
    if (total < kClangCueMinQuestions || count * 100 <= total * kClangCueMaxPercent)
        return;
    std::string ids;
    for (const QuestionSource* q : cued)
        ids += (ids.empty() ? "" : ", ") + std::to_string(q->id.value) + " (" + joined(clangWords(*q)) + ")";
    // A single error is placed at the bank's own location, and it names every cued item with its
    // clang words.
    diagnostics.error({bank.file, bank.line},
                      "the key alone repeats a word of the question text in " + std::to_string(count) + " of the bank's "
                          + std::to_string(total) + " single_answer questions; it may in no more than "
                          + std::to_string(kClangCueMaxPercent) + "% (" + std::to_string(total * kClangCueMaxPercent / 100)
                          + "): give the distractors the question's words, or the key other words, in " + ids);
}

} // namespace

// at() throws std::out_of_range for a keyIndex past the answers. Example: key "Run chkdsk /r"
// against distractor "Run sfc /scannow" leaves {chkdsk, /r}.
std::set<std::string> distinctiveKeyWords(const QuestionSource& q, size_t keyIndex)
{
    std::set<std::string> words = meaningfulWords(q.answers.at(keyIndex).value);
    for (const std::string& word : distractorWords(q))
        words.erase(word);
    return words;
}

std::set<std::string> clangWords(const QuestionSource& q)
{
    // This is the same filter checkClangShare uses for counting, so only the items it counts can
    // be cued.
    if (q.type.value != kSingleAnswer || q.correct.size() != 1)
        return {};
    const long long position = q.correct.front().value;
    // An out-of-range key gives an empty set instead of letting distinctiveKeyWords throw.
    if (position < 1 || position > static_cast<long long>(q.answers.size()))
        return {};
    const std::set<std::string> stem = meaningfulWords(q.question.value);
    std::set<std::string> words;
    for (const std::string& word : distinctiveKeyWords(q, static_cast<size_t>(position - 1)))
        if (word.size() >= static_cast<size_t>(kClangWordMinChars) && hasLetter(word) && stem.count(word)
            && !plainWords().count(word))
            words.insert(word);
    return words;
}

void checkItemCues(const BankSource& bank, Diagnostics& diagnostics)
{
    // All three checks always run, so one bank can collect warnings and the share error together.
    warnSelfAnswers(bank, diagnostics);
    warnGiveAways(bank, diagnostics);
    checkClangShare(bank, diagnostics);
}

} // namespace norvane::tools
