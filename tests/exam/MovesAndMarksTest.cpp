// Moving through an exam: Next and Previous at both ends, single-choice marking, and the
// store written on a move only when a mark changed, in one transaction.
#include "store/BoundView.h"
#include "tests/exam/ExamProgram.h"
#include "ui/OptionButton.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

using Marks = std::array<bool, 4>;

class Moves : public ::testing::Test {
protected:
    Moves() : program(app::quonDemoProfile())
    {
        program.fillBank(1, 15);
        program.startExam();
    }
    void press(const char* button) { program.examControl<QPushButton>(QString::fromLatin1(button))->click(); }
    // Marks answer k (1-based) the way the candidate does on this question.
    void choose(int k)
    {
        auto* option = program.examControl<ui::OptionButton>(QStringLiteral("Option%1").arg(k));
        if (option->isVisible())
            QTest::mouseClick(option, Qt::LeftButton);
        else
            QTest::mouseClick(program.check(k), Qt::LeftButton);
    }
    Marks onScreen()
    {
        Marks m{};
        for (int k = 0; k < 4; ++k)
            m[k] = program.check(k + 1)->isChecked();
        return m;
    }

    ExamProgram program;
};

TEST_F(Moves, NextOnTheLastAndPreviousOnTheFirstKeepTheQuestionAndNumberAndWriteItsMarks)
{
    struct Case {
        const char* goTo;   // how to reach the end: none (first question) or Next 14 times
        const char* button; // the move that runs off the end
        int number;
    };
    for (const Case& c : {Case{"first", "cmdPrevQ", 1}, Case{"last", "CmdNextQ", 15}}) {
        if (std::string(c.goTo) == "last")
            for (int i = 0; i < 14; ++i)
                press("CmdNextQ");
        const long id = program.idOnShow();
        choose(3);
        const Marks marked = onScreen();
        press(c.button);
        EXPECT_EQ(program.idOnShow(), id) << c.goTo;
        EXPECT_EQ(program.numberOnShow(), c.number) << c.goTo;
        EXPECT_EQ(program.context.run.questionNumber, c.number) << c.goTo;
        EXPECT_EQ(onScreen(), marked) << c.goTo;
        EXPECT_EQ(program.storedMarks(1, id), marked) << c.goTo << ": written by the move that ran off the end";
    }
}

TEST_F(Moves, ChoosingAnOptionLeavesOnlyItsAnswerMarkedAndReturningShowsItSelected)
{
    while (program.idOnShow() % 3 == 0)
        press("CmdNextQ"); // a single-choice question
    const long id = program.idOnShow();
    choose(1);
    choose(4);
    EXPECT_EQ(onScreen(), (Marks{false, false, false, true}));
    press("CmdNextQ");
    EXPECT_EQ(program.storedMarks(1, id), (Marks{false, false, false, true}));
    press("cmdPrevQ");
    EXPECT_TRUE(program.examControl<ui::OptionButton>(QStringLiteral("Option4"))->isChecked());
    EXPECT_FALSE(program.examControl<ui::OptionButton>(QStringLiteral("Option1"))->isChecked());
}

TEST_F(Moves, AMultiChoiceQuestionTakesAnyNumberOfMarksBySpace)
{
    while (program.idOnShow() % 3 != 0)
        press("CmdNextQ");
    const long id = program.idOnShow();
    for (int k : {1, 2, 4}) {
        program.check(k)->setFocus();
        QTest::keyClick(program.check(k), Qt::Key_Space);
    }
    QTest::keyClick(program.check(2), Qt::Key_Space); // and off again
    press("CmdNextQ");
    EXPECT_EQ(program.storedMarks(1, id), (Marks{true, false, false, true}));
}

TEST_F(Moves, AMoveWithoutAChangedMarkWritesNothingAndOneWithAChangeWritesOnce)
{
    const std::uint32_t before = program.storeChanges();
    for (int i = 0; i < 20; ++i)
        press(i % 3 == 2 ? "cmdPrevQ" : "CmdNextQ");
    EXPECT_EQ(program.storeChanges(), before) << "moves without changes wrote to the store";

    choose(2);
    press("CmdNextQ");
    EXPECT_EQ(program.storeChanges(), before + 1);
}

// An exam that never reached the score sheet's Exit (the program was killed) left marks in the
// bank: the next exam on that bank opens with them cleared, so none shows and none counts; the
// other banks keep theirs.
TEST(LeftMarks, TheNextExamOnTheBankOpensWithTheMarksLeftThereCleared)
{
    ExamProgram program(app::quonProfile());
    program.fillBank(1, 80);
    program.fillBank(2, 80);
    program.store.exec("UPDATE RAV_Exam1 SET correctanswer3 = 1; UPDATE RAV_Exam2 SET correctanswer3 = 1");
    program.startExam(2);
    EXPECT_EQ(program.store.count("SELECT count(*) FROM RAV_Exam2 WHERE correctanswer1 OR correctanswer2"
                                  " OR correctanswer3 OR correctanswer4"),
              0);
    EXPECT_EQ(program.store.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer3"), 80);
    for (int i = 0; i < 80; ++i) {
        EXPECT_FALSE(program.examControl<ui::OptionButton>(QStringLiteral("Option3"))->isChecked());
        EXPECT_FALSE(program.check(3)->isChecked());
        program.examControl<QPushButton>(QStringLiteral("CmdNextQ"))->click();
    }
}

} // namespace
} // namespace norvane::testing
