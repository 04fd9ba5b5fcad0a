// The practice rule as a table: per-question histories, a clock, a pass percentage and a size
// in; the questions chosen, each group's count and the shortness out.
#include "study/practice/PracticeRule.h"
#include "study/practice/PracticeTiming.h"

#include "app/EditionProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace norvane::testing {
namespace {

using study::practice::Group;
using study::practice::PracticeInput;
using study::practice::PracticeRule;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kStart = 1'800'000'000; // the first attempt's time

// One question's answers in a case: "RRW" is right, right, wrong, attempt after attempt; a
// blank is an attempt that did not draw it.
struct Past {
    std::int64_t id;
    int category;
    std::string answers;
};

struct Case {
    const char* name;
    std::vector<Past> past;           // the history, by attempt (one character an attempt)
    std::vector<std::int64_t> bank;   // bank IDs; category from `past`, else 0
    std::int64_t nowDays = 0;         // days after the last attempt
    int passPercent = 70;
    int count = 10;
    std::set<std::int64_t> chosen;    // which questions, in any order
    std::array<int, 4> taken;         // wrong, marked, due, weak
    bool shorter = false;
    std::vector<std::int64_t> marked = {};
    std::array<bool, 4> ticked = {true, true, true, true};
};

// Attempts are one day apart; the last is at kStart + (attempts - 1) days.
PracticeInput inputOf(const Case& c, std::uint64_t seed = 7)
{
    PracticeInput input;
    std::size_t attempts = 0;
    std::map<std::int64_t, int> category;
    for (const Past& p : c.past) {
        attempts = std::max(attempts, p.answers.size());
        category[p.id] = p.category;
    }
    std::vector<history::PastAnswer> answers;
    for (std::size_t a = 0; a < attempts; ++a)
        for (const Past& p : c.past)
            if (a < p.answers.size() && p.answers[a] != ' ')
                answers.push_back({static_cast<std::int64_t>(a + 1), kStart + static_cast<std::int64_t>(a) * kDay,
                                   p.id, p.category, p.answers[a] == 'R'});
    for (std::int64_t id : c.bank)
        input.bank.push_back({id, category.contains(id) ? category[id] : 0});
    input.categoryNames = {"Installing", "Networking", "Security"};
    input.history = history::pastAnswersOf(answers, c.marked);
    const std::int64_t last = attempts == 0 ? kStart : kStart + static_cast<std::int64_t>(attempts - 1) * kDay;
    input.nowUtc = last + c.nowDays * kDay;
    input.passPercent = c.passPercent;
    input.seed = seed;
    return input;
}

std::vector<std::int64_t> range(std::int64_t from, std::int64_t to)
{
    std::vector<std::int64_t> ids;
    for (std::int64_t id = from; id <= to; ++id)
        ids.push_back(id);
    return ids;
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"WrongLastTime", {{1, 0, "W"}, {2, 0, "R"}, {3, 0, "W"}}, {1, 2, 3, 4}, 0, 70, 10, {1, 3}, {2, 0, 0, 0}, true},
        {"RightRightWrongIsBoxZero", {{1, 0, "RRW"}, {2, 0, "WRR"}}, {1, 2}, 0, 50, 10, {1}, {1, 0, 0, 0}, true},
        // Box 1 is due one day after its last answer: not a second before, exactly then yes.
        {"DueNotYet", {{1, 0, "WR"}}, {1}, 0, 70, 10, {}, {0, 0, 0, 0}, true},
        {"DueExactlyAtTheBoundary", {{1, 0, "WR"}}, {1}, 1, 70, 10, {1}, {0, 0, 1, 0}, true},
        {"BoxTwoDueAfterThreeDays", {{1, 0, "WRR"}, {2, 0, "WR "}}, {1, 2}, 2, 50, 10, {2}, {0, 0, 1, 0}, true},
        // Right from the start: never missed, so never "due", however long ago.
        {"NeverMissedIsNotDue", {{1, 0, "RR"}}, {1}, 30, 70, 10, {}, {0, 0, 0, 0}, true},
        // Networking: 2 of 4 right, too few answers to judge; Security: 2 of 5, weak.
        {"FourAnswersAreNotJudged",
         {{1, 1, "W"}, {2, 1, "R"}, {3, 1, "W"}, {4, 1, "R"}, {11, 2, "W"}, {12, 2, "R"}, {13, 2, "W"}, {14, 2, "R"},
          {15, 2, "W"}, {16, 2, ""}, {5, 1, ""}},
         {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 16}, 0, 70, 20, {1, 3, 11, 13, 15, 16, 12, 14}, {5, 0, 0, 3}, true},
        // Weak: unseen first, then not mastered (box 1 before box 2); box 3 is mastered, never padding.
        {"WeakFillsUnseenThenNotMastered",
         {{1, 1, "WWWWW"}, {2, 1, "RRRRR"}, {3, 1, "  WRR"}, {4, 1, "   WR"}, {5, 1, ""}, {6, 1, ""}},
         {1, 2, 3, 4, 5, 6}, 0, 70, 4, {1, 5, 6, 4}, {1, 0, 0, 3}, false, {}, {true, false, false, true}},
        {"PoolSmallerThanAsked", {{1, 0, "W"}, {2, 0, "W"}}, {1, 2, 3}, 0, 70, 5, {1, 2}, {2, 0, 0, 0}, true},
        {"EmptyHistory", {}, {1, 2, 3}, 0, 70, 5, {}, {0, 0, 0, 0}, true},
        {"QuestionNoLongerInTheBank", {{1, 0, "W"}, {99, 0, "W"}}, {1, 2}, 0, 70, 5, {1}, {1, 0, 0, 0}, true},
        // Most misses first, then the oldest last answer: 3 (missed twice) before 1 and 2.
        {"MostMissesFirst", {{1, 0, "RRW"}, {2, 0, "RW "}, {3, 0, "WRW"}}, {1, 2, 3}, 0, 70, 2, {3, 2},
         {2, 0, 0, 0}, false},
        {"MarkedForReview", {{1, 0, "R"}, {2, 0, "W"}}, {1, 2}, 0, 70, 5, {1, 2}, {1, 1, 0, 0}, true, {1, 2}},
        // Unticked groups give nothing; a wrong question also marked goes to "marked" then.
        {"OnlyTickedGroups", {{1, 0, "W"}, {2, 0, "WR"}}, {1, 2}, 1, 70, 5, {1}, {0, 1, 0, 0}, true, {1},
         {false, true, false, false}},
    };
    return table;
}

class PracticeRuleTable : public ::testing::TestWithParam<Case> {};

TEST_P(PracticeRuleTable, ChoosesTheQuestionsOfTheRule)
{
    const Case& c = GetParam();
    const PracticeInput input = inputOf(c);
    const PracticeRule rule(input);
    const study::practice::PracticeSet set = rule.choose(c.ticked, c.count);
    EXPECT_EQ(std::set<std::int64_t>(set.ids.begin(), set.ids.end()), c.chosen);
    EXPECT_EQ(set.ids.size(), c.chosen.size()) << "a question twice";
    EXPECT_EQ(set.taken, c.taken);
    EXPECT_EQ(set.shorter, c.shorter);
    EXPECT_EQ(rule.offer().hasHistory, !c.past.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PracticeRuleTable, ::testing::ValuesIn(cases()),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PracticeRule, TiesGoByTheSeedAndTheSameSeedGivesTheSameSet)
{
    // Ten questions each missed once on the same day: which five come is the seed's choice.
    Case c{"Ties", {}, range(1, 10), 0, 70, 5, {}, {5, 0, 0, 0}};
    for (std::int64_t id = 1; id <= 10; ++id)
        c.past.push_back({id, 0, "W"});
    std::set<std::vector<std::int64_t>> sets;
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        const PracticeInput input = inputOf(c, seed);
        const auto first = PracticeRule(input).choose({true, true, true, true}, 5).ids;
        const auto again = PracticeRule(input).choose({true, true, true, true}, 5).ids;
        EXPECT_EQ(first, again) << "seed " << seed;
        sets.insert(first);
    }
    EXPECT_GT(sets.size(), 1u);
}

TEST(PracticeRule, CountsEachGroupOnItsOwnAndNamesTheWeakCategories)
{
    // Networking: 6 right of 10 over the last three attempts (the first attempt does not count).
    Case c{"Offer",
           {{1, 1, "RWWR"}, {2, 1, "RRRW"}, {3, 1, "R R "}, {4, 1, " WRR"}, {5, 1, ""}, {6, 0, "RRRR"}},
           range(1, 6), 0, 70, 10, {}, {}};
    const PracticeInput input = inputOf(c);
    const PracticeRule rule(input);
    const auto offer = rule.offer();
    ASSERT_EQ(offer.weak.size(), 1u);
    EXPECT_EQ(offer.weak[0].name, "Networking");
    EXPECT_EQ(offer.weak[0].answered, 10);
    EXPECT_EQ(offer.weak[0].percent, 60);
    // A question may count in two groups: question 2 is wrong and in the weak category.
    EXPECT_EQ(offer.available, (std::array<int, 4>{1, 0, 0, 5}));
    const auto set = rule.choose({true, true, true, true}, 10);
    EXPECT_EQ(study::practice::summaryLine(set, offer.weak, 70),
              "5 questions: 1 answered wrongly last time, 4 from weak categories \u2014 Networking 60% (pass 70%)");
}

TEST(PracticeTiming, TheEditionsTimePerQuestionRoundedUpToAMinute)
{
    EXPECT_EQ(study::practice::practiceMinutes(app::quonProfile(), 18), 21);  // 90 × 18 / 80 = 20.25
    EXPECT_EQ(study::practice::practiceMinutes(app::quonProfile(), 80), 90);
    EXPECT_EQ(study::practice::practiceMinutes(app::veskoProfile(), 5), 5);   // 60 × 5 / 67 = 4.48
    EXPECT_EQ(study::practice::practiceMinutes(app::veskoDemoProfile(), 5), 5);
    EXPECT_EQ(study::practice::practiceMinutes(app::quonProfile(), 0), 0);
}

} // namespace
} // namespace norvane::testing
