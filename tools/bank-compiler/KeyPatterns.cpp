/*
 * Applies three key-position checks to one bank: single-answer positions, longest-key frequency,
 * and multiple-answer positions and pairs. Each check counts only items whose keys pass keyUsable,
 * and each stays silent when fewer than kKeyPatternMinQuestions items of its kind count. All
 * findings are errors placed at the bank's own file and line. Counters are arrays of five indexed
 * directly by 1-based position, so slot 0 is never used. Shares are compared in integers through
 * aboveShare, and messages show the truncated limit from shareLimit.
 */
#include "tools/bank-compiler/KeyPatterns.h"

#include "tools/bank-compiler/Validation.h"

#include <algorithm>
#include <array>
#include <string>

namespace norvane::tools {

namespace {

bool aboveShare(int count, int total, int percent)
{
    // Exact, with no division. For 3 of 8 at 35%, 300 > 280, so the share is above the limit;
    // shareLimit then states the allowed count as 2.
    return count * 100 > total * percent;
}

// The largest count the share allows, as the message states it.
int shareLimit(int total, int percent)
{
    return total * percent / 100;
}

std::string shareText(int total, int percent)
{
    return std::to_string(percent) + "% (" + std::to_string(shareLimit(total, percent)) + ")";
}

// Only keys the other checks accept: positions among the question's answers (at most 4), each once.
bool keyUsable(const QuestionSource& q)
{
    // Five slots let positions 1–4 index directly. places is capped at 4, so a key on a fifth
    // answer makes the item unusable here.
    std::array<bool, 5> seen{};
    const auto places = std::min<long long>(static_cast<long long>(q.answers.size()), 4);
    for (const Located<long long>& position : q.correct) {
        // A duplicate position or one outside 1..places rejects the whole item.
        if (position.value < 1 || position.value > places || seen[static_cast<size_t>(position.value)])
            return false;
        seen[static_cast<size_t>(position.value)] = true;
    }
    // An item with no correct entries is also unusable.
    return !q.correct.empty();
}

void checkSingleKeys(const BankSource& bank, Diagnostics& diagnostics)
{
    std::array<int, 5> keyed{};
    int total = 0;
    for (const QuestionSource& q : bank.questions)
        if (q.type.value == kSingleAnswer && q.correct.size() == 1 && keyUsable(q)) {
            ++keyed[static_cast<size_t>(q.correct.front().value)];
            ++total;
        }
    // With 20 counted items the limit is 700/100 = 7, so a position that keys 8 items is reported.
    if (total < kKeyPatternMinQuestions)
        return;
    for (int position = 1; position <= 4; ++position)
        if (aboveShare(keyed[static_cast<size_t>(position)], total, kSingleKeyMaxPercent))
            diagnostics.error({bank.file, bank.line},
                              "answer " + std::to_string(position) + " is the key of "
                                  + std::to_string(keyed[static_cast<size_t>(position)]) + " of the bank's "
                                  + std::to_string(total) + " single_answer questions; no position may key more than "
                                  + shareText(total, kSingleKeyMaxPercent));
}

// The key is longer than each of the other three answers.
bool keyStrictlyLongest(const QuestionSource& q)
{
    // Callers guarantee exactly one usable key, so key is a valid index.
    const auto key = static_cast<size_t>(q.correct.front().value - 1);
    const long long keyLength = characterCount(q.answers[key].value);
    for (size_t k = 0; k < q.answers.size(); ++k)
        if (k != key && characterCount(q.answers[k].value) >= keyLength)
            return false;
    return true;
}

void checkKeyLengths(const BankSource& bank, Diagnostics& diagnostics)
{
    int longest = 0;
    int total = 0;
    for (const QuestionSource& q : bank.questions)
        if (q.type.value == kSingleAnswer && q.correct.size() == 1 && keyUsable(q) && q.answers.size() == 4) {
            longest += keyStrictlyLongest(q) ? 1 : 0;
            ++total;
        }
    // For example, 8 strictly longest keys among 20 items gives 800 > 700, which is an error.
    if (total < kKeyPatternMinQuestions || !aboveShare(longest, total, kLongestKeyMaxPercent))
        return;
    diagnostics.error({bank.file, bank.line},
                      "the key is longer than each other answer in " + std::to_string(longest) + " of the bank's "
                          + std::to_string(total) + " single_answer questions; it may be in no more than "
                          + shareText(total, kLongestKeyMaxPercent)
                          + ": trim some of those keys, or give their distractors plausible detail of their own");
}

// A two-key item adds to two position counts, so position counts can sum past total; that is why
// this limit (60%) is higher than the single-answer one.
void checkMultipleKeys(const BankSource& bank, Diagnostics& diagnostics)
{
    std::array<int, 5> keyed{};
    std::array<std::array<int, 5>, 5> pairs{};
    int total = 0;
    int twoKeyed = 0;
    for (const QuestionSource& q : bank.questions) {
        if (q.type.value != kMultipleAnswer || !keyUsable(q))
            continue;
        ++total;
        for (const Located<long long>& position : q.correct)
            ++keyed[static_cast<size_t>(position.value)];
        if (q.correct.size() == 2) {
            // Ordering the pair makes [3,1] and [1,3] fall in the same cell, pairs[1][3], which
            // fills only the upper triangle.
            const auto a = static_cast<size_t>(std::min(q.correct[0].value, q.correct[1].value));
            const auto b = static_cast<size_t>(std::max(q.correct[0].value, q.correct[1].value));
            ++pairs[a][b];
            ++twoKeyed;
        }
    }
    // The share rules divide by all multiple-answer items, while the every-pair rule needs at
    // least 8 two-key items of its own.
    if (total < kKeyPatternMinQuestions)
        return;

    const SourcePlace place{bank.file, bank.line};
    const std::string ofTotal = " of the bank's " + std::to_string(total) + " multiple_answer questions";
    for (int position = 1; position <= 4; ++position)
        if (aboveShare(keyed[static_cast<size_t>(position)], total, kMultipleKeyPositionMaxPercent))
            diagnostics.error(place, "answer " + std::to_string(position) + " is keyed in "
                                         + std::to_string(keyed[static_cast<size_t>(position)]) + ofTotal
                                         + "; no position may be keyed in more than "
                                         + shareText(total, kMultipleKeyPositionMaxPercent));
    // The loops visit the six pairs. Because of the else, a pair can get at most one of the two
    // errors.
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b) {
            const int count = pairs[static_cast<size_t>(a)][static_cast<size_t>(b)];
            const std::string pair = "answers " + std::to_string(a) + " and " + std::to_string(b);
            if (aboveShare(count, total, kMultipleKeyPairMaxPercent))
                diagnostics.error(place, pair + " are the keys of " + std::to_string(count) + ofTotal
                                             + "; no pair may key more than "
                                             + shareText(total, kMultipleKeyPairMaxPercent));
            else if (count == 0 && twoKeyed >= kKeyPatternMinQuestions)
                diagnostics.error(place, pair + " are the keys of none of the bank's " + std::to_string(twoKeyed)
                                             + " two-answer questions; every pair of positions must occur");
        }
}

} // namespace

void checkKeyPatterns(const BankSource& bank, Diagnostics& diagnostics)
{
    // All three run, so one bank can receive several errors.
    checkSingleKeys(bank, diagnostics);
    checkKeyLengths(bank, diagnostics);
    checkMultipleKeys(bank, diagnostics);
}

} // namespace norvane::tools
