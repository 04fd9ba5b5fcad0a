// Each question's standing kept beside the attempts must always be what folding every answer
// gives: as attempts come, after another program appended or cleared without keeping them, in
// a file from before they were kept, and after Clear History.
#include "history/HistoryFile.h"
#include "history/PastAnswers.h"
#include "tests/support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

using history::Attempt;
using history::HistoryFile;
using history::PastAnswer;

// Appends attempts and remembers what every answer was, as the reader must fold them.
struct Keeper {
    // The folder is declared before the file so that it exists when the file is built from its
    // path; members are built in the order they are declared.
    TempDir dir;
    HistoryFile file{dir.path()};
    // Only quon's exam 1 is mirrored here, because expectReadAsFolded reads only that program and
    // exam.
    std::vector<PastAnswer> answers; // quon, exam 1, oldest first
    // Each append first adds a day, so taken times strictly rise: the first attempt is at
    // 1'800'086'400 and the next at 1'800'172'800.
    std::int64_t clock = 1'800'000'000;

    // "RW R": question 1 right, 2 wrong, 3 not in the attempt, 4 right; mark lists the marked.
    void append(const std::string& pattern, const std::string& program = "quon", int exam = 1,
                std::vector<std::int64_t> marked = {})
    {
        Attempt a;
        a.takenUtc = (clock += 86400);
        a.program = program;
        a.exam = exam;
        a.candidate = "Ada";
        // A blank still counts as a question of the attempt, so "RW " gives 3 questions but only 2
        // answers.
        a.questions = static_cast<int>(pattern.size());
        for (std::size_t i = 0; i < pattern.size(); ++i)
            if (pattern[i] != ' ') {
                const auto id = static_cast<std::int64_t>(i + 1);
                const bool isMarked = std::find(marked.begin(), marked.end(), id) != marked.end();
                // Categories alternate by position (question 1 in 0, question 2 in 1), and a right
                // answer is recorded as option "1", a wrong one as "2".
                a.answers.push_back({id, static_cast<int>(i % 2), pattern[i] == 'R' ? "1" : "2", pattern[i] == 'R',
                                     isMarked});
            }
        file.append(a);
        // Attempts of another program or exam go into the file but must leave the quon exam 1
        // standings unchanged.
        if (program == "quon" && exam == 1)
            for (const auto& q : a.answers)
                answers.push_back({a.id, a.takenUtc, q.questionId, q.category, q.right});
    }

    // What a program that does not keep the standings leaves: an attempt and its answers only.
    void appendAsAnOlderProgram(const std::string& pattern)
    {
        // Writing through SQLite directly, without HistoryFile, leaves the standings tables
        // untouched, as a program that does not keep them would.
        sqlite3* db = nullptr;
        sqlite3_open(file.path().c_str(), &db);
        clock += 86400;
        const std::string at = std::to_string(clock);
        // The taken time is stored as ISO text made from the same clock value that the mirrored
        // answers carry.
        sqlite3_exec(db,
                     ("INSERT INTO attempts (taken_utc, program, exam, candidate, score, pass_mark, passed, questions,"
                      " seconds_used) VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', " + at + ", 'unixepoch'), 'quon', 1,"
                      " 'Old', 0, 700, 0, 3, 0)").c_str(), nullptr, nullptr, nullptr);
        // The new attempt's rowid is the id that pairs its answers with it, both in the table and
        // in the mirror.
        const std::int64_t id = sqlite3_last_insert_rowid(db);
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const bool right = pattern[i] == 'R';
            // The values are positional: attempt id, question id, category, an empty answer, then
            // right as 0 or 1.
            sqlite3_exec(db, ("INSERT INTO attempt_questions VALUES (" + std::to_string(id) + ", "
                              + std::to_string(i + 1) + ", " + std::to_string(i % 2) + ", '', " + (right ? "1" : "0")
                              + ")").c_str(), nullptr, nullptr, nullptr);
            answers.push_back({id, clock, static_cast<std::int64_t>(i + 1), static_cast<int>(i % 2), right});
        }
        sqlite3_close(db);
    }

    void raw(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.path().c_str(), &db);
        // An ASSERT failure here ends only raw, and the test goes on.
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The file's answer must match what pastAnswersOf gives for the mirrored list; the marks are
    // passed in because Keeper does not track them.
    void expectReadAsFolded(std::vector<std::int64_t> lastMarked = {}) const
    {
        const history::PastAnswers read = history::readPastAnswers(file.path(), "quon", 1);
        const history::PastAnswers folded = history::pastAnswersOf(answers, lastMarked);
        EXPECT_EQ(read.standings, folded.standings);
        EXPECT_EQ(read.recent, folded.recent);
        EXPECT_EQ(read.lastMarked, folded.lastMarked);
    }
};

TEST(QuestionStandings, FoldingEveryAnswerGivesRunsMissesAndTheLastTime)
{
    const std::vector<PastAnswer> answers = {
        {1, 100, 7, 0, false}, {1, 100, 8, 0, true}, {2, 200, 7, 0, true}, {2, 200, 8, 0, true},
        {3, 300, 7, 0, true},  {3, 300, 8, 0, false}, {4, 400, 9, 1, true}, {5, 500, 9, 1, true},
    };
    const history::PastAnswers past = history::pastAnswersOf(answers, {9});
    // Question 7 goes wrong, right, right, giving a run of 2, 1 miss and last seen at 300;
    // question 8 goes right, right, wrong, giving a run of 0 and 1 miss; question 9 is right
    // twice, giving a run of 2 and no miss.
    EXPECT_EQ(past.standings, (std::vector<history::QuestionStanding>{{7, 2, 1, 300}, {8, 0, 1, 300}, {9, 2, 0, 500}}));
    // The last three attempts' answers only.
    EXPECT_EQ(past.recent, (std::vector<PastAnswer>(answers.begin() + 4, answers.end())));
    EXPECT_EQ(past.lastMarked, (std::vector<std::int64_t>{9}));
}

struct Story {
    const char* name;
    std::function<void(Keeper&)> tell;
    // These are the marks the story's last attempt carried, and the reader must report them.
    std::vector<std::int64_t> lastMarked;
};

class StandingsKept : public ::testing::TestWithParam<Story> {};

TEST_P(StandingsKept, ReadAsIfEveryAnswerWereFolded)
{
    Keeper k;
    GetParam().tell(k);
    k.expectReadAsFolded(GetParam().lastMarked);
}

const Story kStories[] = {
    {"AsAttemptsCome", [](Keeper& k) {
         k.append("RWR");
         k.append("WWR", "vesko", 1);
         k.append("RW ", "quon", 2);
         k.append("RRW");
         k.append(" RR");
         // Vesko and exam 2 must not count, " RR" leaves question 1 out, and the marks 2 and 4 of
         // the last attempt are the expected ones.
         k.append("RWRR", "quon", 1, {2, 4});
     }, {2, 4}},
    {"AfterAnOlderProgramsAppend", [](Keeper& k) {
         k.append("RWR");
         k.appendAsAnOlderProgram("WRR");
     }, {}},
    {"AndTheNextAppendFoldsThemAgain", [](Keeper& k) {
         k.append("RWR");
         k.appendAsAnOlderProgram("WRR");
         k.append("RRW");
     }, {}},
    {"InAFileFromBeforeTheyWereKept", [](Keeper& k) {
         k.append("RWR");
         k.append("WWR");
         // Dropping both tables makes the file look like one from before standings were kept; the
         // next append must rebuild them from every answer.
         k.raw("DROP TABLE question_standings; DROP TABLE standings_kept;");
         k.append("RRR");
     }, {}},
    {"AfterClearingAndStartingAgain", [](Keeper& k) {
         k.append("WWW");
         k.file.clear("quon");
         // The mirror is emptied along with the file, so only the attempt after clearing is
         // expected.
         k.answers.clear();
         k.append("RRW");
     }, {}},
};

INSTANTIATE_TEST_SUITE_P(History, StandingsKept, ::testing::ValuesIn(kStories),
                         [](const ::testing::TestParamInfo<Story>& story) { return std::string(story.param.name); });

TEST(QuestionStandings, AnOlderProgramsAppendIsFoldedInAtTheNextOne)
{
    Keeper k;
    k.append("RWR");
    k.appendAsAnOlderProgram("WRR");
    k.append("RRW");
    sqlite3* db = nullptr;
    sqlite3_open(k.file.path().c_str(), &db);
    sqlite3_stmt* s = nullptr;
    // Three attempts are counted: two appended through the keeper and the older program's one
    // between them, which the third append took in.
    sqlite3_prepare_v2(db, "SELECT attempts FROM standings_kept WHERE program = 'quon' AND exam = 1", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), 3);
    sqlite3_finalize(s);
    sqlite3_close(db);
    k.expectReadAsFolded();
}

} // namespace
} // namespace norvane::testing
