// The steps that write, with the N-th write or sync failing as on a full disk or a failing
// device, for every N until the step gets through: each time the candidate gets one message,
// nothing crashes, the store passes its integrity check and holds the state before or after
// the step, and the next try goes through. A step that writes is one more row of kSteps.
#include "exam/ExamWindows.h"
#include "exam/Form211.h"
#include "exam/frmItemReview.h"
#include "results/ResultsWindows.h"
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/Database.h"
#include "tests/reliability/ExamSteps.h"
#include "tests/reliability/FaultyVfs.h"
#include "tests/shell/ShellHarness.h"
#include "ui/DataGrid.h"

#include <sqlite3.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <tuple>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

struct Fault {
    const char* name;
    int code;
    const char* told; // what the message says
};
const Fault kFaults[] = {
    {"DiskFull", SQLITE_FULL, "the disk is full"},
    {"IoError", SQLITE_IOERR_WRITE, "the disk reported an error"},
};

struct WritingStep {
    const char* name;
    // Brings the store to where the step starts; runs once, with nothing failing.
    std::function<void(ShellHarness&)> prepare;
    // The step as the program runs it; a failure it lets through reaches the candidate.
    std::function<void(ShellHarness&)> run;
    // What the step changes, read back from the file.
    std::function<std::vector<std::string>(const FixtureStore&)> state;
};

// Show Answer on the question on show, and Return when the answer came up.
void showAnswer(ShellHarness& p)
{
    press(p, "Form211", "Command1");
    if (p.visible("Form5"))
        press(p, "Form5", "cmdEnd");
}

std::vector<std::string> shownQuestion(const FixtureStore& s) { return s.column("SELECT id FROM showans ORDER BY id"); }

const WritingStep kSteps[] = {
    {"Draw", drawAndLeaveMarks, [](ShellHarness& p) { draw(p, 7); }, drawnRowsAndMarks},
    // Marks on the first question of the exam, then Next: the exam window's save.
    {"SaveOnMove", [](ShellHarness& p) { draw(p, 7); },
     [](ShellHarness& p) {
         store::BoundView view(p.store.dir(), p.store.fileName(), store::BoundView::Mode::Updatable);
         view.setRecordSource(store::catalogue::examQuestions(1));
         view.refresh();
         for (const char* field : {"correctanswer1", "correctanswer2", "correctanswer4"})
             view.editField(field, store::Value(true));
         view.moveNext();
     },
     allMarks},
    // The statement with which Exit clears the recorded answers of a bank.
    {"ResetOfTheMarks",
     [](ShellHarness& p) {
         draw(p, 7);
         p.store.exec("UPDATE RAV_Exam1 SET correctanswer2 = 1, correctanswer3 = ID % 2");
     },
     [](ShellHarness& p) {
         store::Database::open(p.store.dir(), p.store.fileName()).execute(store::catalogue::resetAnswers(1));
     },
     allMarks},
    // The exam window's opening, with its draw.
    {"ExamStart", drawAndLeaveMarks, openExam, drawnRowsAndMarks},
    // Show Answer on the first question, after one on the second.
    {"ShowAnswer",
     [](ShellHarness& p) {
         p.context.windows.runHandler([&] {
             openExam(p);
             press(p, "Form211", "CmdNextQ");
             showAnswer(p);
             press(p, "Form211", "cmdPrevQ");
         });
     },
     showAnswer, shownQuestion},
    // The score computation as the score sheet's opening runs it, after a sheet of other marks.
    {"ScoreSheet",
     [](ShellHarness& p) {
         draw(p, 7);
         p.store.exec("UPDATE RAV_Exam1 SET correctanswer1 = 1");
         p.context.windows.runHandler([&] { openScoreSheet(p); });
         p.store.exec("UPDATE RAV_Exam1 SET correctanswer1 = 0, correctanswer2 = ID % 2");
     },
     openScoreSheet, categoryScores},
};

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DiskFault : public ::testing::TestWithParam<std::tuple<WritingStep, Fault>> {
protected:
    DiskFault() : program(app::quonProfile())
    {
        program.store.addQuestions(1, 1, 90, 3);
        program.store.addCategories({"Installing", "Troubleshooting", "Security"});
        exam::registerExamWindows(program.context);
        results::registerResultsWindows(program.context);
    }

    const WritingStep& step() const { return std::get<0>(GetParam()); }
    const Fault& fault() const { return std::get<1>(GetParam()); }

    // The step through the failure guard every handler runs under.
    void runStep()
    {
        program.services.messages.calls.clear();
        program.context.windows.runHandler([&] { step().run(program); });
    }
    // Puts the store back as it was; a journal left by a failed write goes too.
    void restore(const std::string& bytes)
    {
        fs::remove(program.store.dir() / (program.store.fileName() + "-journal"));
        std::ofstream(program.store.file(), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<std::string> state() const { return step().state(program.store); }

    FaultyVfs vfs;
    ShellHarness program;
};

TEST_P(DiskFault, EveryFailingWriteIsToldOnceAndLeavesTheStateBeforeOrAfter)
{
    step().prepare(program);
    const std::string baseline = bytesOf(program.store.file());
    const std::vector<std::string> before = state();
    runStep();
    ASSERT_TRUE(program.services.messages.calls.empty());
    const std::vector<std::string> after = state();
    ASSERT_NE(before, after) << "the step changes nothing";

    int injected = 0;
    int absorbed = 0; // failures the engine got over by itself (the step went through)
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing write or sync " + std::to_string(n));
        ASSERT_LT(n, 1000) << "the step never got through";
        restore(baseline);
        vfs.failAt(n, fault().code);
        runStep();
        const bool fired = vfs.fired();
        vfs.failAt(0, 0);

        const auto& calls = program.services.messages.calls;
        EXPECT_EQ(program.store.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        const std::vector<std::string> now = state();
        if (calls.empty()) {
            EXPECT_EQ(now, after) << "a failure passed over in silence";
        } else {
            ASSERT_EQ(calls.size(), 1u);
            // The score sheet's step also keeps the attempt in the score history, a file of its own.
            const bool namesFile = calls[0].text.find("\"quon09.mdb\"") != std::string::npos
                || calls[0].text.find("history.sqlite\"") != std::string::npos;
            EXPECT_TRUE(namesFile) << calls[0].text;
            EXPECT_NE(calls[0].text.find(fault().told), std::string::npos) << calls[0].text;
            EXPECT_TRUE(now == before || now == after) << "the store holds half the step";
        }
        if (!fired)
            break;
        ++injected;
        absorbed += calls.empty() ? 1 : 0;
        // The store takes the step again once the disk is well.
        if (now != after) {
            runStep();
            EXPECT_TRUE(program.services.messages.calls.empty());
            EXPECT_EQ(state(), after);
        }
    }
    std::cout << step().name << ": " << injected << " injected failures (" << fault().name << "), " << absorbed
              << " of them got over by the engine\n";
    RecordProperty("injected", injected);
    EXPECT_GT(injected, 0);
}

// A save that failed keeps the marks pending on the row the candidate still sees: the next
// move writes them, so no mark shown on screen is lost to a passing disk fault.
TEST(DiskFaultOnSave, TheMarksOfAFailedSaveAreWrittenByTheNextMove)
{
    FaultyVfs vfs;
    ShellHarness program(app::quonProfile());
    program.store.addQuestions(1, 1, 90, 3);
    draw(program, 7);
    const std::string baseline = bytesOf(program.store.file());
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing write or sync " + std::to_string(n));
        ASSERT_LT(n, 1000);
        std::ofstream(program.store.file(), std::ios::binary | std::ios::trunc) << baseline;
        store::BoundView view(program.store.dir(), program.store.fileName(), store::BoundView::Mode::Updatable);
        view.setRecordSource(store::catalogue::examQuestions(1));
        view.refresh();
        const auto id = view.fieldOrNull("tblRandom.id").toInt();
        for (const char* field : {"correctanswer1", "correctanswer2", "correctanswer4"})
            view.editField(field, store::Value(true));
        vfs.failAt(n, SQLITE_FULL);
        program.services.messages.calls.clear();
        program.context.windows.runHandler([&] { view.moveNext(); });
        const bool fired = vfs.fired();
        vfs.failAt(0, 0);
        if (!fired)
            break;
        EXPECT_EQ(view.fieldOrNull("tblRandom.id").toInt(), id) << "the failed move left the question";
        program.context.windows.runHandler([&] { view.moveNext(); });
        EXPECT_EQ(program.services.messages.calls.size(), 1u);
        EXPECT_EQ(program.store.column("SELECT correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4"
                                       " FROM RAV_Exam1 WHERE ID = " + std::to_string(id)),
                  std::vector<std::string>{"1101"});
    }
}

// Exit on a full disk or a failing device: told once, and the candidate is back on the main
// window whatever the write did; the marks are all cleared or all kept (the next exam's draw
// clears them then).
TEST(DiskFaultOnExit, IsToldOnceAndLeadsBackToTheMainWindow)
{
    for (const Fault& fault : kFaults) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(fault.name) + ": failing write or sync " + std::to_string(n));
            ASSERT_LT(n, 1000);
            FaultyVfs vfs;
            ShellHarness program(app::quonProfile());
            program.store.addQuestions(1, 1, 90, 3);
            program.store.addCategories({"Installing", "Troubleshooting", "Security"});
            exam::registerExamWindows(program.context);
            results::registerResultsWindows(program.context);
            drawAndLeaveMarks(program);
            openScoreSheet(program);
            const std::vector<std::string> before = allMarks(program.store);
            ASSERT_TRUE(program.services.messages.calls.empty());
            program.window("Form3").fireTimerTicks(); // the sheet's first half second is over

            vfs.failAt(n, fault.code);
            press(program, "Form3", "CmdExit");
            const bool fired = vfs.fired();
            vfs.failAt(0, 0);

            const auto& calls = program.services.messages.calls;
            ASSERT_LE(calls.size(), 1u);
            if (!calls.empty()) {
                EXPECT_NE(calls[0].text.find(fault.told), std::string::npos) << calls[0].text;
            }
            EXPECT_TRUE(program.visible("Form1"));
            EXPECT_EQ(program.context.windows.live("Form3"), nullptr);
            EXPECT_EQ(program.context.run.examCode, 0);
            EXPECT_EQ(program.store.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
            const std::vector<std::string> now = allMarks(program.store);
            const bool cleared = program.store.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer1"
                                                     " OR correctanswer2 OR correctanswer3 OR correctanswer4")
                == 0;
            EXPECT_TRUE(cleared || now == before) << "the store holds half the reset";
            EXPECT_TRUE(cleared || !calls.empty()) << "a failed reset passed over in silence";
            if (!fired)
                break;
        }
    }
}

// A jump from the item-review list saves the question on show first, answers and mark in one
// transaction. Whichever write or sync fails, the candidate is told once, the list stays open,
// the exam stays on its question with the answers and mark on screen, the store holds neither,
// and the next try writes both and jumps.
TEST(DiskFaultOnJump, AFailedSaveBeforeAJumpLosesNothingAndDoesNotJump)
{
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        FaultyVfs vfs;
        ShellHarness program(app::quonProfile());
        program.store.addQuestions(1, 1, 90, 3);
        exam::registerExamWindows(program.context);
        openExam(program);
        auto& examWindow = program.context.windows.instanceAs<exam::Form211>("Form211");
        const auto id = examWindow.examView()->fieldOrNull("tblRandom.id").toInt();
        auto* check = examWindow.control<QCheckBox>(QStringLiteral("Check2"));
        auto* mark = examWindow.control<QCheckBox>(QStringLiteral("CheckMark"));
        check->setChecked(true);
        mark->setChecked(true);
        const std::string stored = "SELECT correctanswer2 + (SELECT marked FROM item_marks WHERE ID = " +
                                   std::to_string(id) + ") FROM RAV_Exam1 WHERE ID = " + std::to_string(id);
        examWindow.reviewItems();
        auto& list = program.context.windows.instanceAs<exam::frmItemReview>("frmItemReview");
        int injected = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE("failing write or sync " + std::to_string(n));
            ASSERT_LT(n, 100);
            program.services.messages.calls.clear();
            vfs.failAt(n, fault.code);
            program.context.windows.runHandler([&] { list.goTo(40); });
            const bool fired = vfs.fired();
            vfs.failAt(0, 0);
            EXPECT_EQ(program.store.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
            if (!program.services.messages.calls.empty() || !program.loaded("frmItemReview")) {
                if (program.services.messages.calls.empty())
                    break; // the engine got over it and the jump went through
                ASSERT_EQ(program.services.messages.calls.size(), 1u);
                EXPECT_NE(program.services.messages.calls[0].text.find(fault.told), std::string::npos);
                EXPECT_TRUE(program.loaded("frmItemReview")) << "the list stays";
                EXPECT_EQ(program.context.run.questionNumber, 1) << "the jump did not happen";
                EXPECT_EQ(examWindow.examView()->fieldOrNull("tblRandom.id").toInt(), id);
                EXPECT_TRUE(check->isChecked());
                EXPECT_TRUE(mark->isChecked());
                EXPECT_EQ(program.store.count(stored), 0) << "the store holds half the save";
            }
            if (!fired)
                break;
            ++injected;
        }
        EXPECT_GT(injected, 0);
        EXPECT_FALSE(program.loaded("frmItemReview"));
        EXPECT_EQ(program.context.run.questionNumber, 40);
        EXPECT_EQ(program.store.count(stored), 2) << "the answer and the mark, written by the jump that went through";
    }
}

// The data folder's disk fills up during an exam; End Exam still ends it. The score sheet shows
// the result of every answer (those stored, and those on show, which could not be written) as
// the same exam scores on a sound disk: score, verdict and section-wise percentages, with one
// message that the category rows and the history could not be saved.
TEST(DiskFullAtEndExam, TheSheetShowsTheWholeResultWithOneMessage)
{
    struct Sheet {
        std::string score;
        std::string verdict;
        std::vector<std::string> percents;
        std::vector<std::string> messages;
    };
    const auto takeExam = [](bool diskFull) {
        FaultyVfs vfs;
        ShellHarness program(app::quonProfile());
        program.store.addQuestions(1, 1, 90, 3);
        program.store.addCategories({"Installing", "Troubleshooting", "Security"});
        exam::registerExamWindows(program.context);
        results::registerResultsWindows(program.context);
        openExam(program);
        auto& examWindow = program.context.windows.instanceAs<exam::Form211>("Form211");
        // The key's answers on every other question, saved by the moves; then on the question on
        // show, whose answers only the end would write.
        const auto answerRight = [&] {
            const auto id = examWindow.examView()->fieldOrNull("tblRandom.id").toInt();
            for (int k = 1; k <= 4; ++k)
                examWindow.control<QCheckBox>(QStringLiteral("Check%1").arg(k))
                    ->setChecked(program.store.count("SELECT correctanswer" + std::to_string(k)
                                                     + " FROM RAV_Exam11 WHERE ID = " + std::to_string(id))
                                 != 0);
        };
        for (int i = 0; i < 12; ++i) {
            if (i % 2 == 0)
                answerRight();
            press(program, "Form211", "CmdNextQ");
        }
        answerRight();
        if (diskFull)
            vfs.failFrom(1, SQLITE_FULL);
        program.context.windows.runHandler([&] { press(program, "Form211", "cmdEndExam"); });
        vfs.failAt(0, 0);

        EXPECT_TRUE(program.visible("Form3"));
        EXPECT_FALSE(program.loaded("Form211"));
        Sheet sheet;
        sheet.score = program.control<QLabel>("Form3", "lblScoreObtained")->text().toStdString();
        sheet.verdict = program.control<QLabel>("Form3", "Label1")->text().toStdString();
        auto* grid = program.control<ui::DataGrid>("Form3", "DBGrid2");
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            sheet.percents.push_back(grid->model()->index(row, 0).data().toString().toStdString());
        for (const auto& call : program.services.messages.calls)
            sheet.messages.push_back(call.text);
        EXPECT_EQ(program.store.column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        return sheet;
    };
    const Sheet sound = takeExam(false);
    const Sheet full = takeExam(true);
    ASSERT_TRUE(sound.messages.empty()) << sound.messages[0];
    ASSERT_EQ(sound.percents.size(), 3u);
    EXPECT_NE(sound.score, "0/1000");
    EXPECT_EQ(full.score, sound.score);
    EXPECT_EQ(full.verdict, sound.verdict);
    EXPECT_EQ(full.percents, sound.percents);
    ASSERT_EQ(full.messages.size(), 1u);
    for (const char* said : {"\"quon09.mdb\"", "the disk is full", "section-wise results", "score history",
                             "could not be saved"})
        EXPECT_NE(full.messages[0].find(said), std::string::npos) << said << " in: " << full.messages[0];
}

INSTANTIATE_TEST_SUITE_P(EveryStep, DiskFault, ::testing::Combine(::testing::ValuesIn(kSteps), ::testing::ValuesIn(kFaults)),
                         [](const ::testing::TestParamInfo<std::tuple<WritingStep, Fault>>& p) {
                             return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

} // namespace
} // namespace norvane::testing
