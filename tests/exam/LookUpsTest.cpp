// Leaving the exam window for a look-up and coming back: the show-answer window and the
// exhibit viewer, their clocks and captions by edition, pending marks, and the countdown
// ending the exam behind them.
#include "exam/Form2C.h"
#include "exam/Form5.h"
#include "tests/exam/ExamProgram.h"
#include "ui/ClickablePictureBox.h"
#include "ui/ClickableLabel.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

using Marks = std::array<bool, 4>;

// Each test runs once per edition profile given at the bottom of the file; GetParam() is that
// profile, and its question count, captions, time limit and single-bank flag decide the expected
// values.
class LookUps : public ::testing::TestWithParam<const app::EditionProfile*> {
protected:
    // Fills bank 1 with exactly one exam's worth of questions and writes a readable 40 by 30
    // small.png before the exam starts, so some drawn question can point at a picture that loads.
    LookUps() : program(*GetParam())
    {
        program.fillBank(1, GetParam()->questionsPerExam);
        program.writePicture("small.png", QSize(40, 30));
        program.startExam();
    }
    bool singleBank() const { return GetParam()->isSingleBank(); }
    void press(const char* button) { program.examControl<QPushButton>(QString::fromLatin1(button))->click(); }
    // Clicks a button on a named window, then destroys whatever that click released, so a test can
    // tell from live() afterwards whether the window survived its Return.
    void pressIn(const char* window, const char* button)
    {
        program.control<QPushButton>(window, button)->click();
        program.context.windows.destroyReleased();
    }
    // Presses Next at most questionsPerExam times and stops as soon as the run's exhibit path
    // matches; the ASSERT fails the test when no question of the drawn exam carries that picture.
    void goToQuestionWithExhibit(const std::string& picture)
    {
        for (int i = 0; i < GetParam()->questionsPerExam && program.context.run.exhibitPath != picture; ++i)
            press("CmdNextQ");
        ASSERT_EQ(program.context.run.exhibitPath, picture);
    }
    void openExhibit() { program.examControl<ui::ClickablePictureBox>(QStringLiteral("Picture1"))->click(); }
    // control() takes a char pointer, so the QString name is turned into Latin-1 bytes first.
    QString showAnswerText(const QString& name) { return program.control<ui::TextBox>("Form5", name.toLatin1().data())->text(); }

    ExamProgram program;
};

TEST_P(LookUps, ShowAnswerNamesTheQuestionShowsItsKeyAndReturnsWithTheMarksStillPending)
{
    // Moves off the first question so the test checks that the number on show, not just question
    // 1, survives the look-up.
    press("CmdNextQ");
    const long id = program.idOnShow();
    const int number = program.numberOnShow();
    program.check(4)->setChecked(true);
    program.passSeconds(program.exam(), 7);

    // Command1 on the exam window hides it, opens Form5 on the question on show and puts that
    // question's id in the showans table.
    press("Command1");
    EXPECT_EQ(program.store.column("SELECT id FROM showans"), std::vector<std::string>{std::to_string(id)});
    EXPECT_FALSE(program.visible("Form211"));
    EXPECT_TRUE(program.visible("Form5"));
    ui::Window& form5 = program.window("Form5");
    EXPECT_EQ(form5.caption(), GetParam()->showAnswerCaption);
    EXPECT_EQ(showAnswerText(ui::indexedName("text2", 1)).toLong(), id);
    EXPECT_EQ(showAnswerText(QStringLiteral("Text3")).toStdString(), "Explanation " + std::to_string(id));
    // The expected key follows the bank filled above: ids divisible by 3 have answers 1 and 3,
    // every other id has answer 2 alone.
    const Marks key = id % 3 == 0 ? Marks{true, false, true, false} : Marks{false, true, false, false};
    for (int k = 0; k < 4; ++k) {
        auto* box = program.control<QCheckBox>("Form5", ("Check" + std::to_string(k + 1)).c_str());
        EXPECT_EQ(box->isChecked(), key[k]) << k;
        EXPECT_TRUE(box->isVisible()) << "the key is always shown with check boxes";
        EXPECT_FALSE(box->isEnabled()) << "the key is for reading only";
    }

    // Time in the look-up is taken from the exam.
    program.passSeconds(program.exam(), 5);
    pressIn("Form5", "cmdEnd");
    EXPECT_TRUE(program.visible("Form211"));
    // Seven seconds before the look-up plus five inside it come off the limit: with a 90-minute
    // limit, 5400 - 12 = 5388 seconds, shown as 01:29:48.
    EXPECT_EQ(program.clockText().toStdString(), exam::FormatClock(GetParam()->timeLimitMinutes * 60 - 12));
    EXPECT_EQ(program.idOnShow(), id);
    EXPECT_EQ(program.numberOnShow(), number);
    EXPECT_TRUE(program.check(4)->isChecked());
    // The tick on answer 4 exists only on screen; the store stays empty until a move writes it.
    EXPECT_EQ(program.storedMarks(1, id), Marks{}) << "still pending";
    press("CmdNextQ");
    // Next writes the pending marks, so answer 4, at index 3, is now stored.
    EXPECT_EQ(program.storedMarks(1, id)[3], true);

    // Looking the same question up twice leaves one row.
    press("cmdPrevQ");
    press("Command1");
    pressIn("Form5", "cmdEnd");
    press("Command1");
    EXPECT_EQ(program.store.count("SELECT COUNT(*) FROM showans"), 1);
}

TEST_P(LookUps, TheShowAnswerClockStartsOverInThreeBankEditionsAndContinuesInSingleBankOnes)
{
    press("Command1");
    EXPECT_EQ(program.clockText("Form5"), "ClockDisplay");
    program.window("Form5").fireTimerTicks(3);
    EXPECT_EQ(program.clockText("Form5"), "00:00:03");
    pressIn("Form5", "cmdEnd");
    // In three-bank editions Return releases Form5, so the next look-up builds a fresh window
    // whose count starts at zero.
    EXPECT_EQ(program.context.windows.live("Form5") != nullptr, singleBank()) << "three-bank Return releases it";

    press("Command1");
    EXPECT_EQ(program.clockText("Form5"), "ClockDisplay");
    program.window("Form5").fireTimerTicks(1);
    // Single-bank editions keep the same Form5 and its count: 3 earlier ticks plus this one give
    // 00:00:04, where a fresh three-bank window shows 00:00:01.
    EXPECT_EQ(program.clockText("Form5"), singleBank() ? "00:00:04" : "00:00:01");
}

TEST_P(LookUps, TheExhibitShowsThePictureAndReturnsToTheSameQuestionWithPendingMarks)
{
    goToQuestionWithExhibit("small.png");
    const long id = program.idOnShow();
    program.check(1)->setChecked(true);
    openExhibit();

    ASSERT_TRUE(program.visible("Form2C"));
    EXPECT_EQ(program.window("Form2C").caption(), GetParam()->exhibitCaption);
    auto* picture = program.control<ui::PictureBox>("Form2C", "Picture1");
    ASSERT_TRUE(picture->hasPicture());
    EXPECT_EQ(picture->pixmap().size(), QSize(40, 30));
    // The picture box takes an edition-specific area mapped through the form's scale, whatever the
    // size of the 40 by 30 image it holds.
    const QSize area = program.window("Form2C").form().scale().size(singleBank() ? 8175 : 10935, singleBank() ? 6015 : 7095);
    EXPECT_EQ(picture->size(), area);
    EXPECT_EQ(program.visible("Form211"), singleBank()) << "single-bank editions leave the opener visible";

    program.passSeconds(program.exam(), 2);
    // Two seconds pass in the viewer; its Return must still land on the same question with the
    // tick on screen.
    pressIn("Form2C", "Command1");
    EXPECT_FALSE(program.visible("Form2C"));
    EXPECT_TRUE(program.visible("Form211"));
    EXPECT_EQ(program.idOnShow(), id);
    EXPECT_TRUE(program.check(1)->isChecked());
    EXPECT_EQ(program.storedMarks(1, id), Marks{});
    // The release rule is the reverse of Form5's: here single-bank editions release the viewer and
    // three-bank ones keep it.
    EXPECT_EQ(program.context.windows.live("Form2C") != nullptr, !singleBank()) << "single-bank Return releases it";
}

TEST_P(LookUps, AnUnreadablePictureIsNamedInThePictureAreaAndReturnWorks)
{
    // The bank names gone.png, but no file of that name was written, so reading it fails.
    goToQuestionWithExhibit("gone.png");
    openExhibit();
    auto* picture = program.control<ui::PictureBox>("Form2C", "Picture1");
    EXPECT_FALSE(picture->hasPicture());
    // With no picture, the box carries a message naming the file and the reason.
    EXPECT_EQ(picture->text().toStdString(), "The exhibit picture \"gone.png\" could not be read: no such file.");
    pressIn("Form2C", "Command1");
    EXPECT_TRUE(program.visible("Form211"));
}

TEST_P(LookUps, TheViewerStillOpenComesToTheFrontWithTheNextQuestionsPicture)
{
    // Only a single-bank edition leaves the exam window usable under the viewer; a three-bank
    // one opens the viewer anew after its Return, with the picture of that moment.
    goToQuestionWithExhibit("small.png");
    openExhibit();
    // In three-bank editions the exam window is hidden under the viewer, so Return must come
    // first; single-bank editions leave the viewer open for the next open to reuse.
    if (!singleBank())
        pressIn("Form2C", "Command1");
    press("CmdNextQ");
    goToQuestionWithExhibit("gone.png");
    openExhibit();
    EXPECT_TRUE(program.visible("Form2C"));
    // The viewer now shows the gone.png question's failure instead of the small.png image, proving
    // it took the picture of that moment.
    EXPECT_FALSE(program.control<ui::PictureBox>("Form2C", "Picture1")->hasPicture());
    EXPECT_NE(program.control<ui::PictureBox>("Form2C", "Picture1")->text().indexOf(QStringLiteral("gone.png")), -1);
}

// The countdown reaches its limit while the exam window hides behind a look-up window: the
// exam ends (score sheet, exam window unloaded), the look-up stays open, and its Return closes
// it without showing the exam window again (which would start a second exam).
TEST_P(LookUps, TheCountdownEndsTheExamBehindEitherLookUpAndReturnThenOnlyCloses)
{
    // Pairs each look-up window with its own Return button.
    struct Case {
        const char* window;
        const char* returnButton;
    };
    for (const Case& c : {Case{"Form5", "cmdEnd"}, Case{"Form2C", "Command1"}}) {
        if (std::string(c.window) == "Form5") {
            press("Command1");
        } else {
            // A fresh exam for the second case.
            program.context.windows.release("Form211");
            program.context.windows.destroyReleased();
            program.context.run.questionNumber = 0;
            program.startExam();
            goToQuestionWithExhibit("small.png");
            openExhibit();
        }
        // Taken before the countdown runs out, so the check after Return proves no second exam was
        // drawn.
        const auto drawn = program.drawOrder();
        // Passes exactly the whole limit, which is what ends the exam.
        program.passSeconds(program.exam(), GetParam()->timeLimitMinutes * 60);
        EXPECT_FALSE(program.exam().isLoaded()) << c.window;
        EXPECT_TRUE(program.visible("Form3")) << c.window;
        EXPECT_TRUE(program.visible(c.window)) << c.window;

        pressIn(c.window, c.returnButton);
        EXPECT_FALSE(program.visible(c.window)) << c.window;
        // The ended exam window is still registered, so live() finds it, but it must not be loaded
        // again.
        EXPECT_FALSE(program.context.windows.live("Form211")->isLoaded()) << c.window;
        EXPECT_EQ(program.drawOrder(), drawn) << c.window << ": no second draw";
        EXPECT_TRUE(program.visible("Form3")) << c.window;
        // Hides the score sheet so the next case's check that Form3 is visible starts from a
        // hidden Form3.
        program.context.windows.hide("Form3");
    }
}

TEST_P(LookUps, ThePausedCountdownStaysPausedAcrossALookUp)
{
    program.passSeconds(program.exam(), 4);
    auto* pause = program.examControl<ui::ClickableLabel>(QStringLiteral("LblPause"));
    pause->click();
    EXPECT_EQ(pause->text(), "Restart Timer");
    press("Command1");
    // While the countdown is paused, 50 seconds pass during the look-up and the 0 returned shows
    // none of them were counted.
    EXPECT_EQ(program.passSeconds(program.exam(), 50), 0);
    pressIn("Form5", "cmdEnd");
    // Only the four seconds run before the pause are off the limit.
    EXPECT_EQ(program.clockText().toStdString(), exam::FormatClock(GetParam()->timeLimitMinutes * 60 - 4));
    pause->click();
    EXPECT_EQ(pause->text(), "Pause Timer");
    program.passSeconds(program.exam(), 1);
    // After the restart, one more second makes five in all.
    EXPECT_EQ(program.clockText().toStdString(), exam::FormatClock(GetParam()->timeLimitMinutes * 60 - 5));
    // End Exam while paused ends the exam as usual.
    pause->click();
    press("cmdEndExam");
    EXPECT_TRUE(program.visible("Form3"));
}

TEST_P(LookUps, TheCloseBoxOfEitherLookUpLeadsBackAsReturnDoes)
{
    press("Command1");
    // Closing the form is the close-box path; it must act as cmdEnd does.
    program.window("Form5").form().close();
    EXPECT_TRUE(program.visible("Form211"));
    EXPECT_FALSE(program.visible("Form5"));

    goToQuestionWithExhibit("small.png");
    openExhibit();
    program.window("Form2C").form().close();
    EXPECT_TRUE(program.visible("Form211"));
    EXPECT_FALSE(program.visible("Form2C"));
}

// Each profile's edition field becomes the test-name suffix, so failures show which edition broke.
INSTANTIATE_TEST_SUITE_P(Editions, LookUps, ::testing::Values(&app::quonProfile(), &app::quonDemoProfile()),
                         [](const auto& p) { return p.param->edition; });

} // namespace
} // namespace norvane::testing
