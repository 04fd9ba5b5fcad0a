// The exam window: the opening, moving through the drawn questions with the marks written on
// every move (and only then), the countdown, End Exam and the close box.
#include "exam/Form211.h"
#include "store/BoundView.h"
#include "tests/exam/ExamProgram.h"
#include "ui/ClickableLabel.h"
#include "ui/ClickablePictureBox.h"
#include "ui/OptionButton.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

// Each test runs once per edition profile named in the instantiation below, and every run builds
// its own ExamProgram from that profile.
class ExamInEachEdition : public ::testing::TestWithParam<const app::EditionProfile*> {
protected:
    ExamInEachEdition() : program(*GetParam())
    {
        // Each bank gets five more questions than one exam draws, so the draw has to choose among
        // them. For example, with 80 questions per exam each bank holds 85.
        for (int bank = 1; bank <= GetParam()->bankCount; ++bank)
            program.fillBank(bank, GetParam()->questionsPerExam + 5);
    }
    void press(const char* button) { program.examControl<QPushButton>(QString::fromLatin1(button))->click(); }

    ExamProgram program;
};

TEST_P(ExamInEachEdition, TheOpeningDrawsShowsTheFirstQuestionAndStartsTheCountdownAfterwards)
{
    const app::EditionProfile& profile = *GetParam();
    // Using the last bank makes a multi-bank edition's caption name a bank other than the default
    // bank 1.
    const int bank = profile.bankCount;
    program.startExam(bank);
    exam::Form211& w = program.exam();

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.caption(), profile.isSingleBank() ? "Demo Exam" : "Exam #" + std::to_string(bank));
    EXPECT_EQ(program.context.run.questionNumber, 1);
    EXPECT_EQ(program.numberOnShow(), 1);
    // The timers are manual, so the clock label keeps its starting text until the test passes
    // time.
    EXPECT_EQ(program.clockText(), "ClockDisplay");
    EXPECT_EQ(program.store.count("SELECT COUNT(*) FROM tblRandom"), profile.questionsPerExam);
    ASSERT_EQ(w.examView()->records().recordCount(), profile.questionsPerExam);
    EXPECT_EQ(program.examControl<ui::TextBox>(ui::indexedName("text2", 0))->text().toStdString(),
              "Bank " + std::to_string(bank) + " question " + std::to_string(program.idOnShow()));
    const long first = program.idOnShow();
    // This is the same exhibit rule numberedQuestions uses: ID 7 shows small.png, ID 8 names
    // gone.png, and ID 6 has no exhibit.
    const std::string firstExhibit = first % 2 == 1 ? "small.png" : (first % 4 == 0 ? "gone.png" : "");
    EXPECT_EQ(program.context.run.exhibitPath, firstExhibit);
    EXPECT_EQ(program.examControl<ui::ClickablePictureBox>(QStringLiteral("Picture1"))->isVisible(), !firstExhibit.empty())
        << "the first question shows its exhibit button without a move";
    // In numberedQuestions only IDs divisible by 3 are multi-choice, so ID 5 shows option buttons
    // and ID 6 shows check boxes.
    const bool single = program.idOnShow() % 3 != 0;
    EXPECT_EQ(program.examControl<ui::OptionButton>(QStringLiteral("Option1"))->isVisible(), single);
    EXPECT_EQ(program.check(1)->isVisible(), !single);

    // The first tick: one second of the limit gone.
    const std::int64_t limit = std::int64_t{profile.timeLimitMinutes} * 60;
    EXPECT_EQ(program.context.run.examMinutes, 0) << "nothing sets it before the first tick";
    program.passSeconds(w, 1);
    // The clock shows the limit minus one second. For example, a 90-minute limit gives 5400 − 1 =
    // 5399 seconds, formatted by FormatClock.
    EXPECT_EQ(program.clockText().toStdString(), exam::FormatClock(limit - 1));
    EXPECT_EQ(program.context.run.examMinutes, profile.timeLimitMinutes);
}

TEST_P(ExamInEachEdition, QuestionsComeInDrawOrderAndTheExhibitButtonFollowsEachQuestion)
{
    program.startExam(1);
    // The first entry is the question shown at the opening, before any move.
    std::vector<std::string> shown{std::to_string(program.idOnShow())};
    for (int i = 1; i < GetParam()->questionsPerExam; ++i) {
        press("CmdNextQ");
        shown.push_back(std::to_string(program.idOnShow()));
        EXPECT_EQ(program.numberOnShow(), i + 1);
        const long id = program.idOnShow();
        const std::string expected = id % 2 == 1 ? "small.png" : (id % 4 == 0 ? "gone.png" : "");
        EXPECT_EQ(program.context.run.exhibitPath, expected) << id;
        EXPECT_EQ(program.examControl<ui::ClickablePictureBox>(QStringLiteral("Picture1"))->isVisible(), !expected.empty());
    }
    // drawOrder returns tblRandom's IDs sorted by sl_no as strings, which is why the shown IDs are
    // collected as strings.
    EXPECT_EQ(shown, program.drawOrder());
}

TEST_P(ExamInEachEdition, TheCountdownEndsTheExamOnTheTickThatReachesTheLimitWithTheMarksOnShowWritten)
{
    program.startExam(1);
    exam::Form211& w = program.exam();
    const int limit = GetParam()->timeLimitMinutes * 60;
    program.check(2)->setChecked(true);
    const long id = program.idOnShow();
    // This leaves exactly one second, so the window must still be open and the clock must read
    // 00:00:01.
    program.passSeconds(w, limit - 1);
    EXPECT_EQ(program.clockText(), "00:00:01");
    EXPECT_TRUE(program.visible("Form211"));
    // The checked box is not in the store yet, because checking alone writes nothing.
    EXPECT_EQ(program.storedMarks(1, id), (std::array<bool, 4>{})) << "marks wait for a move";
    program.passSeconds(w, 1);
    EXPECT_FALSE(w.isLoaded()) << "the exam window unloads with its countdown";
    EXPECT_NE(program.context.windows.live("Form211"), nullptr) << "its instance lives on until Exit";
    EXPECT_TRUE(program.visible("Form3"));
    // The tick that reaches the limit writes the marks on show, and only Check2 was set.
    EXPECT_EQ(program.storedMarks(1, id), (std::array<bool, 4>{false, true, false, false}));
}

// Each instantiation takes its name from the profile's edition field.
INSTANTIATE_TEST_SUITE_P(Editions, ExamInEachEdition,
                         ::testing::Values(&app::quonProfile(), &app::veskoProfile(), &app::veskoDemoProfile(),
                                           &app::quonDemoProfile()),
                         [](const auto& p) { return p.param->edition; });

} // namespace
} // namespace norvane::testing
