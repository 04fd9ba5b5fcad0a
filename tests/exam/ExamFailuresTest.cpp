// The exam window when things go wrong: an opening that fails, an end at the time limit that
// fails, and time spent in a message box or a busy wait, which the countdown counts.
#include "exam/Form211.h"
#include "store/BoundView.h"
#include "store/StoreError.h"
#include "tests/exam/ExamProgram.h"
#include "tests/support/StoreLocks.h"

#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace norvane::testing {
namespace {

// An opening that fails (the store locked by another program, or gone) leaves the run state,
// the bank's marks and the earlier draw as it found them: the next try opens on question 1.
TEST(ExamOpening, AFailedOpeningLeavesTheRunStateTheMarksAndTheDrawAsItFoundThem)
{
    for (const HeldStoreFault& c : heldStoreFaults()) {
        SCOPED_TRACE(c.name);
        ExamProgram program(app::quonProfile());
        program.fillBank(2, 80);
        program.store.exec("UPDATE RAV_Exam2 SET correctanswer1 = 1 WHERE ID <= 3");
        program.store.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 5)");
        program.context.run.examCode = 2;
        {
            const std::shared_ptr<void> fault = c.hold(program.store.file());
            program.context.windows.runHandler([&] { program.startExam(2); });
        }
        ASSERT_EQ(program.services.messages.calls.size(), 1u);
        EXPECT_NE(program.services.messages.calls[0].text.find(c.told), std::string::npos)
            << program.services.messages.calls[0].text;
        EXPECT_FALSE(program.exam().isLoaded());
        EXPECT_EQ(program.context.run.questionNumber, 0);
        EXPECT_EQ(program.context.run.examCode, 2);
        EXPECT_EQ(program.context.run.exhibitPath, "");
        EXPECT_EQ(program.store.count("SELECT count(*) FROM RAV_Exam2 WHERE correctanswer1"), 3) << "marks kept";
        EXPECT_EQ(program.drawOrder(), std::vector<std::string>{"5"}) << "the earlier draw kept";

        program.startExam(2);
        ASSERT_TRUE(program.visible("Form211"));
        EXPECT_EQ(program.numberOnShow(), 1);
        EXPECT_EQ(program.context.run.questionNumber, 1);
        EXPECT_EQ(program.store.count("SELECT count(*) FROM RAV_Exam2 WHERE correctanswer1"), 0);
        EXPECT_EQ(program.drawOrder().size(), 80u);
    }
}

// The countdown reaches the limit while the exam cannot end (the score sheet cannot open on a
// locked store): the candidate is told once, and every following tick tries again until the
// exam ends, with the marks on show written.
TEST(ExamCountdown, AnEndThatFailsAtTheLimitIsToldOnceAndTriedAtEveryTickUntilItGoesThrough)
{
    ExamProgram program(app::quonDemoProfile());
    program.fillBank(1, 15);
    program.startExam();
    program.check(2)->setChecked(true);
    const long id = program.idOnShow();
    auto& sheet = dynamic_cast<StandInWindow&>(program.context.windows.instance("Form3"));
    sheet.onLoaded = [] { throw store::StoreError("/runs/quon_demo/quon009.mdb", "DELETE FROM cat_scores", "database is locked"); };

    program.passSeconds(program.exam(), 900);
    EXPECT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_TRUE(program.visible("Form211"));
    EXPECT_EQ(program.clockText(), "00:00:00");
    program.passSeconds(program.exam(), 5);
    EXPECT_EQ(sheet.loads, 6) << "tried at every tick";
    EXPECT_EQ(program.services.messages.calls.size(), 1u) << "told once, not at every tick";
    EXPECT_TRUE(program.exam().isLoaded());

    sheet.onLoaded = nullptr;
    program.passSeconds(program.exam(), 1);
    EXPECT_FALSE(program.exam().isLoaded());
    EXPECT_TRUE(program.visible("Form3"));
    EXPECT_TRUE(program.storedMarks(1, id)[1]);
    EXPECT_EQ(program.services.messages.calls.size(), 1u);
}

// End Exam moves the exam view to its first and last rows; when the end then fails (the score
// sheet cannot open), the window shows the question it showed, its number, answer controls,
// mark and pending answer all in step with the row.
TEST(ExamEnd, AFailedEndLeavesTheQuestionOnShowWithItsControlsInStep)
{
    ExamProgram program(app::quonProfile());
    program.fillBank(1, 80);
    program.startExam();
    program.examControl<QPushButton>(QStringLiteral("CmdNextQ"))->click();
    program.check(3)->setChecked(true);
    const long id = program.idOnShow();
    const bool single = program.examControl<QWidget>(QStringLiteral("Option1"))->isVisible();
    auto& sheet = dynamic_cast<StandInWindow&>(program.context.windows.instance("Form3"));
    sheet.onLoaded = [] { throw std::runtime_error("the score sheet could not open"); };

    program.examControl<QPushButton>(QStringLiteral("cmdEndExam"))->click();
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    ASSERT_TRUE(program.exam().isLoaded());
    EXPECT_EQ(program.idOnShow(), id);
    EXPECT_EQ(program.exam().examView()->fieldOrNull("tblrandom.ID").toInt(), id) << "the row on show";
    EXPECT_EQ(program.numberOnShow(), 2);
    EXPECT_EQ(program.examControl<QWidget>(QStringLiteral("Option1"))->isVisible(), single);
    EXPECT_EQ(program.check(1)->isVisible(), !single);
    EXPECT_TRUE(program.check(3)->isChecked());
    EXPECT_TRUE(program.storedMarks(1, id)[2]) << "the end wrote the answer on show before it failed";

    // Next goes on from here.
    program.examControl<QPushButton>(QStringLiteral("CmdNextQ"))->click();
    EXPECT_EQ(program.numberOnShow(), 3);
    EXPECT_EQ(program.exam().examView()->records().position(), 2);
}

// Time spent while the exam window is busy (ticks come and are skipped) is counted: the next
// tick shows the real time left, and ends the exam when the time ran out meanwhile.
TEST(ExamCountdown, TimeSpentInAMessageBoxOrABusyWaitIsCounted)
{
    struct Case {
        const char* name;
        int seconds; // spent inside
        // Spends them while the exam window is busy.
        std::function<void(ExamProgram&, int)> spend;
    };
    const auto passWhileBusy = [](ExamProgram& p, int seconds) {
        p.time->advance(std::chrono::seconds(seconds));
        p.exam().fireTimerTicks(seconds);
    };
    const Case cases[] = {
        {"TheCloseBoxQuestionLeftOpen", 120,
         [passWhileBusy](ExamProgram& p, int s) {
             p.services.messages.whileShown = [&p, s, passWhileBusy] { passWhileBusy(p, s); };
             p.exam().form().close(); // answered No
             p.services.messages.whileShown = nullptr;
         }},
        {"AFiveSecondBusyWait", 5,
         [passWhileBusy](ExamProgram& p, int s) { p.exam().runHandler([&] { passWhileBusy(p, s); }); }},
        {"APastTheLimitWait", 1000,
         [passWhileBusy](ExamProgram& p, int s) { p.exam().runHandler([&] { passWhileBusy(p, s); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExamProgram program(app::quonDemoProfile());
        program.fillBank(1, 15);
        program.startExam();
        program.passSeconds(program.exam(), 10);
        c.spend(program, c.seconds);
        EXPECT_TRUE(program.exam().isLoaded()) << "nothing ends inside the busy handler";
        program.passSeconds(program.exam(), 1);
        const std::int64_t left = 900 - 11 - c.seconds;
        EXPECT_EQ(program.exam().isLoaded(), left > 0);
        if (left > 0)
            EXPECT_EQ(program.clockText().toStdString(), exam::FormatClock(left));
        else
            EXPECT_TRUE(program.visible("Form3"));
    }
}

} // namespace
} // namespace norvane::testing
