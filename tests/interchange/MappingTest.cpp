// The one mapping rule on items of every shape: which become single or multiple answer, which
// import with a warning, and which are refused with which reason.
#include "interchange/Mapping.h"

#include <gtest/gtest.h>

#include <functional>

namespace norvane::interchange {
namespace {

ReadItem item(std::vector<double> credits)
{
    ReadItem i;
    i.where = "quiz.txt";
    i.line = 7;
    i.stem = "Which one?";
    char letter = 'a';
    for (double c : credits)
        i.options.push_back({std::string(1, letter++), c, {}});
    return i;
}

struct Case {
    const char* name;
    std::vector<double> credits;
    bool maps;
    bool multiple;
    std::vector<int> correct;
    const char* message; // a piece of the error or warning; empty: none
};

TEST(Mapping, DecidesKindKeysAndReasonsByCredit)
{
    const Case cases[] = {
        {"single", {0, 1, 0, 0}, true, false, {2}, ""},
        {"single with penalties", {-0.5, -0.5, 1, -1}, true, false, {3}, ""},
        {"true/false", {0, 1}, true, false, {2}, ""},
        {"three options", {1, 0, 0}, true, false, {1}, ""},
        {"two halves with penalties", {0.5, -1, 0.5, -1}, true, true, {1, 3}, ""},
        {"thirds as GIFT writes them", {0.3333333, 0.3333333, 0.3333333, -1}, true, true, {1, 2, 3}, ""},
        {"halves with free options", {0.5, 0, 0.5, 0}, true, true, {1, 3}, "options 2 and 4 carry 0%"},
        {"one free option", {0.5, 0.5, -1, 0}, true, true, {1, 2}, "option 4 carries 0%: ticking it costs nothing"},
        {"five options", {1, 0, 0, 0, 0}, false, false, {}, "5 answers: the question windows show four answers at most"},
        {"one option", {1}, false, false, {}, "one answer only"},
        {"no option", {}, false, false, {}, "no answers"},
        {"partial beside full", {1, 0.5, 0, 0}, false, false, {}, "option 1 fully right beside option 2"},
        {"two fully right", {1, 1, 0, 0}, false, false, {}, "options 1 and 2 each fully right, adding up to 200%"},
        {"partials short of 100", {0.5, 0.3, 0, 0}, false, false, {}, "adding up to 80%, not 100%"},
        {"partials over 100", {0.6, 0.6, 0, 0}, false, false, {}, "adding up to 120%"},
        {"nothing right", {0, 0, -1, 0}, false, false, {}, "no answer gives any credit"},
        {"over full", {1.5, 0, 0, 0}, false, false, {}, "more than the full mark"},
        {"a credit not needed", {0.5, 0.5, 0.00001, 0}, false, false, {}, "too small to be needed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Problem> problems;
        const auto q = mapItem(item(c.credits), problems);
        ASSERT_EQ(q.has_value(), c.maps);
        if (q) {
            EXPECT_EQ(q->multipleAnswer, c.multiple);
            EXPECT_EQ(q->correct, c.correct);
            EXPECT_EQ(q->answers.size(), c.credits.size());
        }
        if (*c.message) {
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].kind, c.maps ? Problem::Kind::Warning : Problem::Kind::Error);
            EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
            EXPECT_EQ(problems[0].line, 7);
        } else {
            EXPECT_TRUE(problems.empty()) << problemText(problems[0]);
        }
    }
}

TEST(Mapping, RefusesItemsWhoseTextCannotBeShown)
{
    const std::pair<std::function<void(ReadItem&)>, const char*> cases[] = {
        {[](ReadItem& i) { i.stem = "  \n"; }, "no text to ask"},
        {[](ReadItem& i) { i.options[1].text = ""; }, "option 2 has no text"},
        {[](ReadItem& i) { i.stem = "bad \xff byte"; }, "not UTF-8"},
        {[](ReadItem& i) { i.options[0].text = "\xc0\x80"; }, "option 1 is not UTF-8"},
        {[](ReadItem& i) { i.refusal = "a matching question"; }, "a matching question"},
    };
    for (const auto& [spoil, message] : cases) {
        ReadItem i = item({1, 0, 0});
        spoil(i);
        std::vector<Problem> problems;
        EXPECT_FALSE(mapItem(i, problems));
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].message.find(message), std::string::npos) << problems[0].message;
    }
}

TEST(Mapping, BankTakesCategoriesInFirstUseOrderAndNamesTheRestAfterTheFile)
{
    ReadResult read;
    read.problems.push_back({"quiz.txt", 1, Problem::Kind::Warning, "a stray line"});
    for (const char* category : {"Net", "", "Disks", "Net"}) {
        ReadItem i = item({0, 1});
        i.category = category;
        read.items.push_back(i);
    }
    read.items.push_back(item({1, 1})); // refused
    const Mapped mapped = mapToBank(read, "quiz");
    EXPECT_EQ(mapped.bank.name, "quiz");
    EXPECT_EQ(mapped.bank.categories, (std::vector<std::string>{"Net", "quiz", "Disks"}));
    ASSERT_EQ(mapped.bank.questions.size(), 4u);
    EXPECT_EQ(mapped.bank.questions[3].id, 4);
    EXPECT_EQ(mapped.bank.questions[1].category, "quiz");
    EXPECT_EQ(mapped.refused, 1);
    EXPECT_EQ(mapped.warnings, 1);
    EXPECT_EQ(problemText(mapped.problems.back()).rfind("quiz.txt:7: error: ", 0), 0u);
}

TEST(Mapping, WrittenCreditsMapBackToTheSameQuestion)
{
    for (const auto& [multiple, correct] : std::vector<std::pair<bool, std::vector<int>>>{
             {false, {3}}, {true, {1, 4}}, {true, {1, 2, 3}}, {true, {2, 3, 4}}}) {
        Question q;
        q.stem = "s";
        q.answers = {"a", "b", "c", "d"};
        q.multipleAnswer = multiple;
        q.correct = correct;
        ReadItem i = item({});
        for (size_t k = 0; k < 4; ++k)
            i.options.push_back({q.answers[k], std::stod(percentText(optionCredits(q)[k])) / 100, {}});
        std::vector<Problem> problems;
        const auto back = mapItem(i, problems);
        ASSERT_TRUE(back);
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(back->multipleAnswer, multiple);
        EXPECT_EQ(back->correct, correct);
    }
    EXPECT_EQ(percentText(1.0 / 3), "33.33333");
    EXPECT_EQ(percentText(-1), "-100");
    EXPECT_EQ(percentText(0.5), "50");
}

} // namespace
} // namespace norvane::interchange
