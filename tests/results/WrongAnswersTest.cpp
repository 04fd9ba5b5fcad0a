/*
 * Tests the wrong-answers review windows, Form41 and, for bank 3, Form43, which open from the
 * score sheet's CmdAnswers. The Review fixture ends an exam on bank 1 with three wrong questions
 * and opens the review. Its helpers read the question box, the check boxes and whether Picture1 is
 * visible. Behaviour that differs by edition is checked against several profiles. Single-bank
 * editions keep the review visible under the exhibit viewer and drop it on Score Report.
 * Three-bank editions hide it under the viewer and keep its row.
 */
#include "tests/results/ResultsHarness.h"
#include "ui/CheckBox.h"
#include "ui/TextBox.h"

#include <QTest>

#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

// Bank 1 of five questions: 1 and 5 right; 2, 3, 4 wrong, 3 with an exhibit; 2 was skipped
// (no marks), 3 and 4 answered with choice 1 instead of 2.
struct Review : ResultsHarness {
    explicit Review(const app::EditionProfile& profile) : ResultsHarness(profile)
    {
        store.addCategories({"Installing", "Security"});
        std::vector<FixtureQuestion> questions;
        for (long id = 1; id <= 5; ++id) {
            FixtureQuestion q;
            q.id = id;
            // Odd IDs fall in catid 1 and even IDs in catid 0.
            q.catid = id % 2;
            q.key = {false, true, false, false};
            q.marks = id == 1 || id == 5 ? q.key : id == 2 ? std::array<bool, 4>{} : std::array<bool, 4>{true, false, false, false};
            q.diagram = id == 3 ? "exhibit3.png" : "";
            questions.push_back(q);
        }
        store.addQuestions(1, questions);
        // Ending the exam and opening the review here means each test starts on the first wrong
        // row, question 2.
        endExam(1);
        click("Form3", "CmdAnswers");
    }
    QString question() { return control<ui::TextBox>("Form41", "Text1")->text(); }
    bool checked(const char* name) { return control<ui::CheckBox>("Form41", name)->isChecked(); }
    bool exhibitShown() { return control<QWidget>("Form41", "Picture1")->isVisible(); }
};

TEST(WrongAnswers, StepsThroughTheWrongRowsAndStopsAtBothEnds)
{
    Review h(app::quonProfile());
    ASSERT_TRUE(h.visible("Form41"));
    EXPECT_EQ(h.review(1).caption(), "Exam #1 wrong answers");
    EXPECT_EQ(h.context.run.wrongReviewCode, 1);
    EXPECT_EQ(h.question(), "Question 2");
    EXPECT_FALSE(h.exhibitShown()) << "the first row has no picture";
    // The skipped question: the key's choice on the left, none of the candidate's on the right.
    EXPECT_TRUE(h.checked("chk2"));
    EXPECT_FALSE(h.checked("Chk1"));
    for (const char* yours : {"ChkYourChoice1", "ChkYourChoice2", "ChkYourChoice3", "ChkYourChoice4"})
        EXPECT_FALSE(h.checked(yours)) << yours;
    EXPECT_EQ(h.control<ui::TextBox>("Form41", "Text7")->text(), "Category 0");

    std::vector<QString> seen{h.question()};
    std::vector<bool> exhibits;
    // Three Next presses from question 2 go to 3, then to 4, then stay on 4 as the last wrong row.
    // Only question 3 has an exhibit.
    for (int i = 0; i < 3; ++i) {
        h.click("Form41", "cmdNextQ");
        seen.push_back(h.question());
        exhibits.push_back(h.exhibitShown());
    }
    EXPECT_EQ(seen, (std::vector<QString>{"Question 2", "Question 3", "Question 4", "Question 4"}));
    EXPECT_EQ(exhibits, (std::vector<bool>{true, false, false}));
    // Still on question 4, which was answered with choice 1 rather than the key's choice 2.
    EXPECT_TRUE(h.checked("ChkYourChoice1"));
    EXPECT_FALSE(h.checked("ChkYourChoice2"));

    // Three Previous presses return to question 2 and stop there. The exhibit is hidden and the
    // run's exhibit path is cleared.
    for (int i = 0; i < 3; ++i)
        h.click("Form41", "cmdPrevQ");
    EXPECT_EQ(h.question(), "Question 2");
    EXPECT_FALSE(h.exhibitShown());
    EXPECT_EQ(h.context.run.exhibitPath, "");
    EXPECT_TRUE(h.services.messages.calls.empty());
}

TEST(WrongAnswers, ShowsWhatTheStoreHoldsAndTakesNoInput)
{
    Review h(app::quonProfile());
    auto* yours = h.control<ui::CheckBox>("Form41", "ChkYourChoice3");
    // A mouse click does not change the candidate's recorded choice, and the box cannot take
    // focus.
    QTest::mouseClick(yours, Qt::LeftButton);
    EXPECT_FALSE(yours->isChecked());
    EXPECT_EQ(yours->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(h.control<ui::TextBox>("Form41", "Text7")->isLocked());
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"})
        EXPECT_TRUE(h.control<ui::TextBox>("Form41", box)->isLocked()) << box;
    EXPECT_FALSE(yours->accessibleName().isEmpty());
}

TEST(WrongAnswers, TheExhibitHidesTheThreeBankReviewAndComesBackToTheSameRow)
{
    Review h(app::quonProfile());
    h.click("Form41", "Picture1"); // question 2 has no exhibit: nothing opens
    EXPECT_EQ(h.context.windows.live("Form2C"), nullptr);
    h.click("Form41", "cmdNextQ");
    h.click("Form41", "Picture1");
    // Question 3's exhibit is stored in the run state and the viewer opens. In this three-bank
    // edition the review hides under it.
    EXPECT_EQ(h.context.run.exhibitPath, "exhibit3.png");
    EXPECT_TRUE(h.visible("Form2C"));
    EXPECT_FALSE(h.visible("Form41"));
    // The viewer's Return shows the review again by its name.
    h.context.windows.show("Form41");
    EXPECT_EQ(h.question(), "Question 3");
}

TEST(WrongAnswers, SingleBankReviewStaysUnderTheExhibitAndStartsAfreshAfterScoreReport)
{
    Review h(app::quonDemoProfile());
    // The demo edition has its own caption instead of a bank number.
    EXPECT_EQ(h.review(1).caption(), "Correct Answers -Demo Exam");
    EXPECT_FALSE(h.exhibitShown()) << "the single-bank picture is hidden on opening";
    h.click("Form41", "cmdNextQ");
    EXPECT_TRUE(h.exhibitShown());
    h.click("Form41", "Picture1");
    EXPECT_TRUE(h.visible("Form2C"));
    EXPECT_TRUE(h.visible("Form41"));

    // Score Report unloads the single-bank review. After settle, opening it again builds a fresh
    // one on question 2 with no picture.
    h.click("Form41", "cmdScoreRep");
    EXPECT_EQ(h.context.windows.live("Form41"), nullptr);
    EXPECT_TRUE(h.visible("Form3"));
    h.settle();
    h.click("Form3", "CmdAnswers");
    EXPECT_EQ(h.question(), "Question 2");
    EXPECT_FALSE(h.exhibitShown());
}

TEST(WrongAnswers, ThreeBankReviewKeepsItsRowAcrossScoreReport)
{
    Review h(app::veskoProfile());
    h.click("Form41", "cmdNextQ");
    h.click("Form41", "cmdScoreRep");
    h.click("Form3", "CmdAnswers");
    // The three-bank review is kept, so it opens again on the row it left.
    EXPECT_EQ(h.question(), "Question 3");
}

TEST(WrongAnswers, AnEmptyReviewOpensWithoutAQuestionAndEveryButtonIsHarmless)
{
    ResultsHarness h(app::quonProfile());
    h.store.addCategories({"Only"});
    // All four answers are right, so there are no wrong rows, even though every question has an
    // exhibit.
    h.addQuestions(1, 1, 4, 4, 0, "exhibit.png");
    h.endExam(1);
    h.click("Form3", "CmdAnswers");
    ASSERT_TRUE(h.visible("Form41"));
    EXPECT_EQ(h.control<ui::TextBox>("Form41", "Text1")->text(), "");
    EXPECT_FALSE(h.control<ui::CheckBox>("Form41", "chk2")->isChecked());
    // With no row, Next, Previous and the picture do nothing and raise no message.
    for (const char* button : {"cmdNextQ", "cmdPrevQ", "Picture1"})
        h.click("Form41", button);
    EXPECT_EQ(h.context.windows.live("Form2C"), nullptr);
    EXPECT_TRUE(h.visible("Form41"));
    EXPECT_TRUE(h.services.messages.calls.empty());
}

TEST(WrongAnswers, BanksTwoAndThreeNameTheirRecordedFlagsAsTheyAlwaysHave)
{
    ResultsHarness h(app::quonProfile());
    h.store.addCategories({"Only"});
    // Two bank 3 questions, none of them right.
    h.addQuestions(3, 1, 2, 0);
    h.endExam(3);
    h.click("Form3", "CmdAnswers");
    ASSERT_TRUE(h.visible("Form43"));
    EXPECT_EQ(h.review(3).caption(), "Exam #3 wrong answers");
    EXPECT_EQ(h.text("Form43", "LblYourChoice"), "Your Choice");
    // Bank 3's window names its recorded-flag boxes ChkYourChoice1 followed by Check1 to Check3.
    for (const char* name : {"ChkYourChoice1", "Check1", "Check2", "Check3"})
        EXPECT_NE(h.control<ui::CheckBox>("Form43", name), nullptr) << name;
    EXPECT_TRUE(h.control<ui::CheckBox>("Form43", "chk2")->isChecked());
}

TEST(WrongAnswers, PrintQuestionPrintsTheWindow)
{
    Review h(app::quonProfile());
    // Print Question sends one image of the window to the printer.
    h.click("Form41", "cmdPrintQ");
    EXPECT_EQ(h.services.printer.printed.size(), 1u);
}

// The first row shows the exhibit control exactly when it has a picture, in every edition, as
// the later rows do.
TEST(WrongAnswers, TheFirstRowShowsTheExhibitControlExactlyWhenItHasAPicture)
{
    for (const app::EditionProfile* profile :
         {&app::quonProfile(), &app::quonDemoProfile(), &app::veskoProfile(), &app::veskoDemoProfile()})
        for (const std::string diagram : {"exhibit1.png", ""}) {
            ResultsHarness h(*profile);
            h.store.addCategories({"Only"});
            // Two questions, both wrong, so the first row is question 1.
            h.addQuestions(1, 1, 2, 0, 0, diagram);
            h.endExam(1);
            h.click("Form3", "CmdAnswers");
            const std::string where = profile->edition + " with " + (diagram.empty() ? "no picture" : diagram);
            ASSERT_EQ(h.control<ui::TextBox>("Form41", "Text1")->text(), "Question 1") << where;
            // The run's exhibit path matches the picture and is empty when there is none.
            EXPECT_EQ(h.control<QWidget>("Form41", "Picture1")->isVisible(), !diagram.empty()) << where;
            EXPECT_EQ(h.context.run.exhibitPath, diagram) << where;
        }
}

// The close box leaves as "&Score Report" does: the score sheet comes back.
TEST(WrongAnswers, TheCloseBoxDoesWhatScoreReportDoes)
{
    for (const app::EditionProfile* profile : {&app::quonProfile(), &app::quonDemoProfile()}) {
        Review h(*profile);
        h.click("Form41", "cmdNextQ");
        // Closing from question 3: the single-bank demo unloads its review and starts again at
        // question 2, while the three-bank edition keeps question 3.
        h.review(1).form().close();
        EXPECT_FALSE(h.visible("Form41")) << profile->edition;
        EXPECT_TRUE(h.visible("Form3")) << profile->edition;
        EXPECT_EQ(h.context.windows.live("Form41") == nullptr, profile->isSingleBank()) << profile->edition;
        h.settle();
        h.click("Form3", "CmdAnswers");
        EXPECT_EQ(h.question(), profile->isSingleBank() ? "Question 2" : "Question 3") << profile->edition;
    }
}

} // namespace
} // namespace norvane::testing
