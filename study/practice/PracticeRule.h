#pragma once
// Which questions a practice set holds, worked out from the score history alone: the same
// history, clock and seed always give the same set.
//
// Each question of the bank has a box: the number of right answers in a row at the end of its
// history, at most 3 (none without history). A question is due again 0, 1, 3 or 7 days after
// its last answer in box 0, 1, 2 or 3; box 3 is mastered. A category is weak when the
// candidate's last three scored attempts on the bank answered it below the pass percentage,
// judged only once at least five of its questions were answered there.
//
// The set is filled group by group, each group only when the candidate ticked it, a question
// in the first group it belongs to: answered wrongly last time (most misses first, then the
// oldest), marked for review in the last attempt, due and missed at least once (longest
// overdue first), unseen in a weak category, not mastered in a weak category (lowest box, then
// oldest). Ties go by the seeded random source; the set is shown in a shuffled order. It is
// never padded: fewer qualifying questions make a shorter set.
#include "history/PastAnswers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace norvane::study::practice {

enum class Group { Wrong, Marked, Due, Weak };
inline constexpr std::size_t kGroupCount = 4;
inline constexpr int kMastered = 3;
inline constexpr std::array<int, 4> kDueAfterDays = {0, 1, 3, 7};
inline constexpr int kWeakJudgedFrom = 5; // answers of a category before it is judged
inline constexpr int kWeakOverAttempts = 3;
inline constexpr int kLeastQuestions = 5;

struct BankQuestion {
    std::int64_t id = 0;
    int category = 0;
};

// Everything the rule looks at; nothing else (no clock, no file) reaches it.
struct PracticeInput {
    std::vector<BankQuestion> bank;          // the bank's questions as the store holds them now
    std::vector<std::string> categoryNames;  // by category number
    history::PastAnswers history;            // the bank's scored attempts, oldest first
    std::int64_t nowUtc = 0;                 // seconds since 1970
    int passPercent = 70;                    // the pass mark over ten
    std::uint64_t seed = 0;
};

struct WeakCategory {
    int category = 0;
    std::string name;
    int answered = 0;
    int percent = 0; // floor of right over answered
};

// What the history offers, before the candidate chooses: each group's questions counted on
// their own (a question may be in two groups), and the weak categories, weakest first.
struct PracticeOffer {
    std::array<int, kGroupCount> available{};
    std::vector<WeakCategory> weak;
    bool hasHistory = false; // at least one scored attempt on the bank
};

struct PracticeSet {
    std::vector<std::int64_t> ids;           // in the order the exam shows them
    std::array<int, kGroupCount> taken{};    // how many each group gave
    bool shorter = false;                    // fewer qualified than were asked for
};

class PracticeRule {
public:
    explicit PracticeRule(const PracticeInput& input);

    PracticeOffer offer() const;
    // Up to `count` questions from the ticked groups.
    PracticeSet choose(const std::array<bool, kGroupCount>& ticked, int count) const;

private:
    struct Standing {
        std::int64_t id = 0;
        int category = 0;
        bool seen = false;
        int box = 0;
        int misses = 0;
        std::int64_t lastUtc = 0;
        bool marked = false;
        std::uint64_t tie = 0; // the seeded tie-break
    };
    bool inGroup(const Standing& s, Group group) const;
    bool due(const Standing& s) const;

    const PracticeInput& input_;
    std::vector<Standing> standings_; // one per bank question, in bank order
    std::vector<bool> weakCategory_;
    std::vector<WeakCategory> weak_;
};

// "18 questions: 7 answered wrongly last time, 6 due, 5 from weak categories — Networking 55%
// (pass 70%)"; names only the groups that gave questions.
std::string summaryLine(const PracticeSet& set, const std::vector<WeakCategory>& weak, int passPercent);

} // namespace norvane::study::practice
