// The power-cut campaign over the paths that write through SQLite: each path runs on a fresh
// program once with the power on (to count its syncs and learn the state before and after each
// of its writes), then once per sync with the power going in that sync (PowerCutVfs), the write
// in flight torn. The folder is then rebooted into a second program, which checks that the store
// and the history pass their integrity checks, that every write that returned before the cut is
// there and the one in flight is all old or all new, and then takes an exam on what is left.
//
// A path is one row of kPaths: how the store is prepared, then the steps the candidate waits for,
// and the parts of the files the path writes, in the order it writes them. The short form cuts
// each sync with one tear; NORVANE_POWER_CUT_TEARS=all (scripts/reliability.sh) every tear.
#include "exam/ExamWindows.h"
#include "exam/Form211.h"
#include "exam/frmItemReview.h"
#include "history/Attempt.h"
#include "history/HistoryFile.h"
#include "results/ResultsWindows.h"
#include "tests/reliability/ExamSteps.h"
#include "tests/reliability/PowerCutVfs.h"
#include "tests/shell/ShellHarness.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

// What a path writes, part by part in the order it writes them; each part read back as text.
using Parts = std::vector<std::vector<std::string>>;

struct WritingPath {
    const char* name;
    std::function<void(ShellHarness&)> prepare;
    // Each step returns to the candidate before the next one starts.
    std::vector<std::function<void(ShellHarness&)>> steps;
    std::function<Parts(const ShellHarness&)> parts;
};

// The first column of every row of a query on a file beside the store; nothing when the file
// is not there.
std::vector<std::string> rowsOf(const fs::path& file, const std::string& sql)
{
    std::vector<std::string> out;
    if (!fs::exists(file))
        return out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"cannot open " + file.string()};
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // A history cut before its first commit holds no tables yet: no rows.
        if (std::string(sqlite3_errmsg(db)).find("no such table") == std::string::npos)
            out.push_back(std::string("cannot read: ") + sqlite3_errmsg(db));
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            out.emplace_back(text ? text : "");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

fs::path historyOf(const ShellHarness& p) { return p.store.dir() / history::kHistoryFileName; }

std::vector<std::string> attempts(const ShellHarness& p)
{
    return rowsOf(historyOf(p), "SELECT id || ':' || candidate || ':' || score || ':' || (SELECT count(*) FROM"
                                " attempt_questions q WHERE q.attempt_id = a.id) FROM attempts a ORDER BY id");
}

std::vector<std::string> marksOf(const ShellHarness& p, int row)
{
    return p.store.column("SELECT r.correctanswer1 || r.correctanswer2 || r.correctanswer3 || r.correctanswer4 || ':'"
                          " || coalesce(m.marked, '-') FROM tblRandom t JOIN RAV_Exam1 r ON r.ID = t.ID LEFT JOIN"
                          " item_marks m ON m.ID = t.ID WHERE t.sl_no = " + std::to_string(row));
}

exam::Form211& examOf(ShellHarness& p) { return p.context.windows.instanceAs<exam::Form211>("Form211"); }

void tick(ShellHarness& p, const char* box) { examOf(p).control<QCheckBox>(QString::fromLatin1(box))->setChecked(true); }

// Ticks answers (and the review mark) of the question on show and moves on: one save.
std::function<void(ShellHarness&)> markAndMove(std::vector<const char*> boxes)
{
    return [boxes](ShellHarness& p) {
        for (const char* box : boxes)
            tick(p, box);
        press(p, "Form211", "CmdNextQ");
    };
}

history::Attempt anAttempt(int score)
{
    history::Attempt a;
    a.takenUtc = 1'800'000'000 + score;
    a.program = "quon";
    a.exam = 1;
    a.candidate = "Cut " + std::to_string(score);
    a.score = score;
    a.passMark = 700;
    a.passed = score >= 700;
    a.questions = 80;
    a.secondsUsed = 600;
    a.categories = {{1, "Installing", 40, 20, 50}};
    for (int id = 1; id <= 80; ++id)
        a.answers.push_back({id, 1, "1", id % 2 == 0});
    return a;
}

void appendAttempt(ShellHarness& p, int score)
{
    history::Attempt a = anAttempt(score);
    history::HistoryFile(p.store.dir()).append(a);
}

// An exam on show with answers on its first question, not yet saved.
void examWithMarksOnShow(ShellHarness& p)
{
    openExam(p);
    tick(p, "Check1");
    tick(p, "Check3");
}

const WritingPath kPaths[] = {
    // The exam window's save at each move: answers and review mark of the question left.
    {"MarksSavedOnMoves", openExam,
     {markAndMove({"Check1"}), markAndMove({"Check2", "Check4", "CheckMark"}), markAndMove({"Check3"})},
     [](const ShellHarness& p) { return Parts{marksOf(p, 1), marksOf(p, 2), marksOf(p, 3)}; }},
    // A jump from the item-review list saves the question on show first.
    {"ItemMarksOnAJump", openExam,
     {[](ShellHarness& p) {
         tick(p, "CheckMark");
         tick(p, "Check2");
         examOf(p).reviewItems();
         p.context.windows.instanceAs<exam::frmItemReview>("frmItemReview").goTo(40);
     }},
     [](const ShellHarness& p) { return Parts{marksOf(p, 1)}; }},
    // End Exam: the marks on show, the score sheet's category scores, the attempt in the history.
    {"EndExam", examWithMarksOnShow, {[](ShellHarness& p) { press(p, "Form211", "cmdEndExam"); }},
     [](const ShellHarness& p) { return Parts{marksOf(p, 1), categoryScores(p.store), attempts(p)}; }},
    // The score sheet's Exit clears the bank's marks.
    {"Exit",
     [](ShellHarness& p) {
         examWithMarksOnShow(p);
         press(p, "Form211", "cmdEndExam");
         p.window("Form3").fireTimerTicks(); // the sheet's first half second is over
     },
     {[](ShellHarness& p) { press(p, "Form3", "CmdExit"); }},
     [](const ShellHarness& p) { return Parts{allMarks(p.store)}; }},
    // The exam window's opening: the draw, which clears the marks an earlier exam left, then the
    // review marks' rows of the drawn questions.
    {"Draw", drawAndLeaveMarks, {openExam},
     [](const ShellHarness& p) {
         return Parts{drawnRowsAndMarks(p.store), p.store.column("SELECT ID || ':' || marked FROM item_marks ORDER BY ID")};
     }},
    // A practice set's opening: the chosen questions drawn in the edition's draw's place.
    {"PracticeDraw", drawAndLeaveMarks,
     {[](ShellHarness& p) {
         p.context.practice = app::PracticeRun{1, {12, 3, 40, 7, 25}, 5};
         openExam(p);
     }},
     [](const ShellHarness& p) {
         return Parts{drawnRowsAndMarks(p.store), p.store.column("SELECT ID || ':' || marked FROM item_marks ORDER BY ID")};
     }},
    // Appends to the score history, the first making the file, and the fold at the program's end.
    {"HistoryAppend", [](ShellHarness&) {},
     {[](ShellHarness& p) { appendAttempt(p, 640); }, [](ShellHarness& p) { appendAttempt(p, 720); },
      [](ShellHarness& p) { history::HistoryFile(p.store.dir()).fold(); }},
     [](const ShellHarness& p) {
         const std::vector<std::string> all = attempts(p);
         return Parts{{all.begin(), all.begin() + std::min<std::ptrdiff_t>(1, std::ssize(all))},
                      {all.begin() + std::min<std::ptrdiff_t>(1, std::ssize(all)), all.end()}};
     }},
};

struct Program {
    Program() : harness(app::quonProfile())
    {
        exam::registerExamWindows(harness.context);
        results::registerResultsWindows(harness.context);
    }
    ShellHarness harness;
};

std::unique_ptr<Program> freshProgram()
{
    auto program = std::make_unique<Program>();
    program->harness.store.addQuestions(1, 1, 90, 3);
    program->harness.store.addCategories({"Installing", "Troubleshooting", "Security"});
    return program;
}

// Runs the path's steps; returns how many returned to the candidate before the power went.
size_t runSteps(const WritingPath& path, ShellHarness& p, PowerCutVfs& vfs, std::vector<Parts>* afterEach)
{
    size_t returned = 0;
    for (const auto& step : path.steps) {
        p.context.windows.runHandler([&] { step(p); });
        if (vfs.cut())
            break;
        ++returned;
        if (afterEach)
            afterEach->push_back(path.parts(p));
    }
    return returned;
}

// Whether `now` holds every step that returned (`states[returned]`) and of the step in flight
// all or nothing of each part: a prefix of its parts new, the rest old.
bool whatReturnedAndAllOrNothing(const Parts& now, const std::vector<Parts>& states, size_t returned)
{
    const Parts& before = states.at(returned);
    if (now == before)
        return true;
    if (returned + 1 >= states.size())
        return false;
    const Parts& after = states[returned + 1];
    for (size_t k = 1; k <= now.size(); ++k) {
        Parts mixed(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(k));
        mixed.insert(mixed.end(), before.begin() + static_cast<std::ptrdiff_t>(k), before.end());
        if (mixed == now)
            return true;
    }
    return false;
}

std::string shown(const Parts& parts)
{
    std::string text;
    for (const auto& part : parts) {
        text += "[";
        for (const std::string& row : part)
            text += row + " ";
        text += "] ";
    }
    return text;
}

// The program started on what the cut left: an exam opens, takes a mark, ends, scores, is kept
// in the history, and Exit clears it; nothing is told to the candidate.
void takeAnExam(ShellHarness& p)
{
    const size_t attemptsBefore = attempts(p).size();
    p.services.messages.calls.clear();
    p.context.windows.runHandler([&] {
        openExam(p);
        tick(p, "Check2");
        press(p, "Form211", "CmdNextQ");
        press(p, "Form211", "cmdEndExam");
    });
    ASSERT_TRUE(p.visible("Form3"));
    p.window("Form3").fireTimerTicks();
    p.context.windows.runHandler([&] { press(p, "Form3", "CmdExit"); });
    for (const auto& call : p.services.messages.calls)
        ADD_FAILURE() << "told: " << call.text;
    EXPECT_EQ(attempts(p).size(), attemptsBefore + 1);
    EXPECT_EQ(p.store.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer2"), 0);
}

bool everyTear() { return std::getenv("NORVANE_POWER_CUT_TEARS") && std::string(std::getenv("NORVANE_POWER_CUT_TEARS")) == "all"; }

class PowerCut : public ::testing::TestWithParam<WritingPath> {};

TEST_P(PowerCut, AtEverySyncTheFilesHoldWhatReturnedAndTheProgramTakesAnExam)
{
    const WritingPath& path = GetParam();
    PowerCutVfs vfs;

    // With the power on: the parts before and after each step, and the syncs of the path.
    std::vector<Parts> states;
    int syncs = 0;
    {
        auto program = freshProgram();
        ShellHarness& p = program->harness;
        path.prepare(p);
        states.push_back(path.parts(p));
        vfs.cutAt(0, {});
        runSteps(path, p, vfs, &states);
        syncs = vfs.syncs();
        ASSERT_TRUE(p.services.messages.calls.empty()) << p.services.messages.calls[0].text;
        ASSERT_NE(states.front(), states.back()) << "the path writes nothing";
    }
    ASSERT_GT(syncs, 0);

    int cuts = 0;
    int tears = 0;
    int answersChecked = 0; // steps that returned before a cut, found on the disk after it
    for (int n = 1; n <= syncs; ++n) {
        for (int t = 0;; ++t) {
            // The short form: one tear, some of the writes in flight reached the disk out of order.
            Tear tear{Tear::Kind::Shuffled, 1};
            if (everyTear())
                tear = t < 4 ? Tear{Tear::Kind::Shuffled, t + 1} : Tear{Tear::Kind::Prefix, t - 4};
            SCOPED_TRACE("power cut in sync " + std::to_string(n) + " of " + std::to_string(syncs) + ", tear "
                         + tear.name());
            auto before = freshProgram();
            auto after = freshProgram(); // the machine after the reboot
            path.prepare(before->harness);
            vfs.cutAt(n, tear);
            const size_t returned = runSteps(path, before->harness, vfs, nullptr);
            // The log's syncs vary a little from run to run; a cut that came after the path's
            // last sync is a power cut after it returned, checked the same way.
            const int inFlight = vfs.writesInFlight();
            ShellHarness& p = after->harness;
            vfs.reboot(before->harness.store.dir(), p.store.dir());
            before.reset(); // with the power still off: nothing it does on the way out reaches the disk
            vfs.cutAt(0, {});
            ++cuts;

            EXPECT_EQ(p.store.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
            if (fs::exists(historyOf(p))) {
                EXPECT_EQ(rowsOf(historyOf(p), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
            }
            const Parts now = path.parts(p);
            EXPECT_TRUE(whatReturnedAndAllOrNothing(now, states, returned))
                << returned << " steps returned; the files hold " << shown(now) << "; after them: " << shown(states[returned]);
            answersChecked += static_cast<int>(returned);
            takeAnExam(p);
            if (::testing::Test::HasFailure())
                return;
            if (!everyTear() || (t >= 4 && t - 4 >= inFlight))
                break;
            ++tears;
        }
    }
    std::cout << path.name << ": " << syncs << " sync points, " << cuts << " cuts (" << tears
              << " further tears), " << answersChecked << " returned steps checked\n";
}

// Named in failures, not dumped as bytes.
void PrintTo(const WritingPath& row, std::ostream* out) { *out << row.name; }

INSTANTIATE_TEST_SUITE_P(WritingPaths, PowerCut, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<WritingPath>& row) { return std::string(row.param.name); });

} // namespace
} // namespace norvane::testing
