// The questions' standings the history keeps at every append give the Practice dialog what
// every answer would: the same standings, offer and set; and where attempts were written around
// the program, every answer is read until the next append works the standings out again.
#include "history/HistoryFile.h"
#include "history/PastAnswers.h"
#include "study/practice/PracticeRule.h"
#include "tests/support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

using history::PastAnswers;
using history::PastReading;
using study::practice::PracticeInput;
using study::practice::PracticeRule;

constexpr std::int64_t kStart = 1'800'000'000;
constexpr std::int64_t kDay = 86400;

// Attempt n on `exam`: questions 1..12, or (every fourth attempt, a practice set) the odd ones
// only; question q is wrong when (n * 7 + q * 3) % 5 == 0 or, for the latest attempts, when q
// is 2: so boxes, misses and the latest answers all differ between questions.
history::Attempt attemptOf(int n, int exam)
{
    history::Attempt a;
    // Attempts are half a day apart: n * kDay / 2 is computed in 64 bits, so attempt 3 lands at
    // kStart + 129600, a day and a half in.
    a.takenUtc = kStart + n * kDay / 2;
    a.program = "quon";
    a.exam = exam;
    a.candidate = "Ada";
    a.questions = 12;
    // Every fourth attempt is written as a practice set, so the standings must fold practice
    // answers in with exam answers.
    a.kind = n % 4 == 0 ? history::kPracticeKind : history::kExamKind;
    for (int q = 1; q <= 12; ++q) {
        // A practice attempt answers only the six odd questions, so even questions skip it and
        // their last attempt and last time stay older than the odd ones'.
        if (n % 4 == 0 && q % 2 == 0)
            continue;
        // For attempt 1, question 1 gives 10 % 5 == 0 and is wrong, while question 2 gives 13 and
        // is right; from attempt 31 on, question 2 is always wrong, so its misses keep growing.
        const bool wrong = (n * 7 + q * 3) % 5 == 0 || (n > 30 && q == 2);
        // Category is q % 3, matching the bank built in inputOf; the last field is true for at
        // most one question an attempt, the one equal to n % 12, and for none when n is a multiple
        // of 12.
        a.answers.push_back({q, q % 3, wrong ? "1" : "2", !wrong, q == n % 12});
    }
    return a;
}

std::map<std::int64_t, history::QuestionStanding> foldedFrom(const PastAnswers& every)
{
    std::map<std::int64_t, history::QuestionStanding> out;
    for (const history::PastAnswer& a : every.answers) {
        history::QuestionStanding& s = out[a.questionId];
        s.questionId = a.questionId;
        history::foldAnswer(s, a.right, a.attempt, a.takenUtc);
    }
    return out;
}

void expectSameStandings(const PastAnswers& kept, const PastAnswers& every)
{
    ASSERT_TRUE(kept.standings.has_value());
    const auto folded = foldedFrom(every);
    // Together with the lookup of each kept question below, equal sizes mean the kept standings
    // and the fold cover the same questions.
    ASSERT_EQ(kept.standings->size(), folded.size());
    for (const history::QuestionStanding& s : *kept.standings) {
        SCOPED_TRACE("question " + std::to_string(s.questionId));
        const auto found = folded.find(s.questionId);
        ASSERT_NE(found, folded.end());
        EXPECT_EQ(s.box, found->second.box);
        EXPECT_EQ(s.misses, found->second.misses);
        EXPECT_EQ(s.lastAttempt, found->second.lastAttempt);
        EXPECT_EQ(s.lastUtc, found->second.lastUtc);
    }
}

// Both readings are turned into practice input the same way, so any difference in the offer or the
// set comes from the history alone.
PracticeInput inputOf(PastAnswers past)
{
    PracticeInput input;
    // Questions 13 and 14 are in the bank but never answered, so the unseen questions are the same
    // in both inputs.
    for (int q = 1; q <= 14; ++q) // two questions never answered
        input.bank.push_back({q, q % 3});
    input.categoryNames = {"Zero", "One", "Two"};
    input.history = std::move(past);
    // Forty days after kStart is 17.5 days after attempt 45, so questions in low boxes are due
    // when the rule looks.
    input.nowUtc = kStart + 40 * kDay;
    input.passPercent = 80;
    // A fixed seed breaks ties the same way for both rules, which is what lets the ids be compared
    // in order below.
    input.seed = 11;
    return input;
}

void expectSamePractice(const PastAnswers& kept, const PastAnswers& every)
{
    const PracticeInput fromKept = inputOf(kept);
    const PracticeInput fromEvery = inputOf(every);
    const PracticeRule a(fromKept);
    const PracticeRule b(fromEvery);
    EXPECT_EQ(a.offer().available, b.offer().available);
    EXPECT_EQ(a.offer().hasHistory, b.offer().hasHistory);
    ASSERT_EQ(a.offer().weak.size(), b.offer().weak.size());
    for (std::size_t i = 0; i < a.offer().weak.size(); ++i) {
        EXPECT_EQ(a.offer().weak[i].category, b.offer().weak[i].category);
        EXPECT_EQ(a.offer().weak[i].percent, b.offer().weak[i].percent);
    }
    for (const std::array<bool, 4>& ticked : {std::array<bool, 4>{true, true, true, true},
                                              std::array<bool, 4>{false, false, true, true}})
        EXPECT_EQ(a.choose(ticked, 8).ids, b.choose(ticked, 8).ids);
}

void appendAttempts(const std::filesystem::path& dir, int from, int to)
{
    history::HistoryFile file(dir);
    for (int n = from; n <= to; ++n) {
        // The exam cycles as 1 + n % 3: attempt 1 goes to exam 2, attempt 3 to exam 1, so each
        // exam gets fifteen of the forty-five attempts.
        history::Attempt a = attemptOf(n, 1 + n % 3);
        file.append(a);
    }
}

TEST(PracticeStandings, KeptAtEveryAppendTheyGiveWhatEveryAnswerGives)
{
    TempDir dir;
    appendAttempts(dir.path(), 1, 45);
    const auto file = history::HistoryFile(dir.path()).path();
    for (int exam = 1; exam <= 3; ++exam) {
        SCOPED_TRACE("exam " + std::to_string(exam));
        const PastAnswers kept = history::readPastAnswers(file, "quon", exam);
        const PastAnswers every = history::readPastAnswers(file, "quon", exam, PastReading::Every);
        // The full reading carries no standings at all, so whatever the default reading keeps is
        // checked against answers read without them.
        EXPECT_FALSE(every.standings.has_value());
        expectSameStandings(kept, every);
        EXPECT_EQ(kept.lastMarked, every.lastMarked);
        expectSamePractice(kept, every);
    }
}

TEST(PracticeStandings, AttemptsWrittenAroundTheProgramAreReadInFullUntilTheNextAppend)
{
    TempDir dir;
    appendAttempts(dir.path(), 1, 20);
    const auto file = history::HistoryFile(dir.path()).path();
    // An attempt on exam 1 that another program wrote without the standings.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Written straight into the tables, outside HistoryFile::append: attempt 500 on exam 1, with
    // two answers.
    const char* sql =
        "INSERT INTO attempts (id, taken_utc, program, exam, candidate, score, pass_mark, passed, questions,"
        " seconds_used) VALUES (500, '2027-01-20T10:00:00Z', 'quon', 1, 'Old', 0, 700, 0, 2, 60);"
        "INSERT INTO attempt_questions (attempt_id, question_id, category, answer, right) VALUES"
        " (500, 1, 1, '1', 0), (500, 3, 0, '2', 1);";
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    const PastAnswers meanwhile = history::readPastAnswers(file, "quon", 1);
    // Once exam 1 has an attempt the standings do not cover, the default reading drops them and
    // falls back to the answers.
    EXPECT_FALSE(meanwhile.standings.has_value());
    const PastAnswers every = history::readPastAnswers(file, "quon", 1, PastReading::Every);
    // That fallback reads the same answers as the full reading.
    EXPECT_EQ(meanwhile.answers.size(), every.answers.size());
    // Another bank's standings still cover its attempts.
    EXPECT_TRUE(history::readPastAnswers(file, "quon", 2).standings.has_value());

    // Of attempts 21 to 23, only attempt 21 is on exam 1; appending it works exam 1's standings
    // out again, counting attempt 500.
    appendAttempts(dir.path(), 21, 23);
    const PastAnswers kept = history::readPastAnswers(file, "quon", 1);
    expectSameStandings(kept, history::readPastAnswers(file, "quon", 1, PastReading::Every));
    expectSamePractice(kept, history::readPastAnswers(file, "quon", 1, PastReading::Every));
}

TEST(PracticeStandings, ClearingTheHistoryClearsThemAndTheNextAttemptStartsAfresh)
{
    TempDir dir;
    appendAttempts(dir.path(), 1, 12);
    history::HistoryFile file(dir.path());
    file.clear("quon");
    const PastAnswers cleared = history::readPastAnswers(file.path(), "quon", 1);
    // After clearing, the standings are present but empty, so the reading uses them instead of
    // falling back.
    ASSERT_TRUE(cleared.standings.has_value());
    EXPECT_TRUE(cleared.standings->empty());
    EXPECT_FALSE(PracticeRule(inputOf(cleared)).offer().hasHistory);

    // Attempt 3 is not a practice set, so it answers all twelve questions and the standings must
    // hold exactly twelve.
    history::Attempt again = attemptOf(3, 1);
    file.append(again);
    const PastAnswers kept = history::readPastAnswers(file.path(), "quon", 1);
    ASSERT_TRUE(kept.standings.has_value());
    EXPECT_EQ(kept.standings->size(), again.answers.size());
    expectSameStandings(kept, history::readPastAnswers(file.path(), "quon", 1, PastReading::Every));
}

} // namespace
} // namespace norvane::testing
