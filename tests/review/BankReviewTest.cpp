// The bank review windows: opening, moving through the key, End and reopening, the exhibit,
// separate windows per bank, the read-only key, and a key table or store that is not there.
#include "exam/OpenExhibit.h"
#include "review/BankReviewWindow.h"
#include "review/ReviewWindows.h"
#include "store/BoundView.h"
#include "tests/shell/ShellHarness.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

namespace norvane::testing {
namespace {

// A shell harness with the review windows registered and the main window shown. Its helpers reach
// a bank's window by the name Form1 followed by the bank number, e.g. Form12 for bank 2.
class ReviewProgram : public ShellHarness {
public:
    explicit ReviewProgram(const app::EditionProfile& profile) : ShellHarness(profile)
    {
        review::registerReviewWindows(context);
        // Form2C is registered so the exhibit tests can check whether it gets loaded or shown.
        addStandIn("Form2C");
        context.windows.show("Form1");
    }

    // Triggers the File menu entry for the bank, as the main window's menu would.
    void chooseReview(int bank) { menuEntry(("menuFileSubExam" + std::to_string(bank)).c_str())->trigger(); }
    review::BankReviewWindow& review(int bank)
    {
        return context.windows.instanceAs<review::BankReviewWindow>("Form1" + std::to_string(bank));
    }
    std::string name(int bank) const { return "Form1" + std::to_string(bank); }
    QString id(int bank) { return control<ui::TextBox>(name(bank), "Text1")->text(); }
    QString counter(int bank)
    {
        // The counter label's name carries 11 times the bank, e.g. LblRec_Count22 for bank 2. That
        // is the same number the run's exam code takes.
        return control<QLabel>(name(bank), ("LblRec_Count" + std::to_string(11 * bank)).c_str())->text();
    }
    QString clock(int bank) { return control<QLabel>(name(bank), "lblClock")->text(); }
    QWidget* exhibit(int bank) { return control<QWidget>(name(bank), "Picture1"); }
    void press(int bank, const char* button) { control<QPushButton>(name(bank), button)->click(); }
    // Visibility is measured against the form, not with isVisible, so the answer mode can still be
    // read while the window is hidden.
    bool optionsShown(int bank) { return control<ui::OptionButton>(name(bank), "Option1")->isVisibleTo(&window(name(bank)).form()); }
    bool checksShown(int bank) { return control<QCheckBox>(name(bank), "Check1")->isVisibleTo(&window(name(bank)).form()); }
};

// Question IDs 10, 20, 30 ... with a picture on the second and a single-answer type on all but the third.
void addBank(FixtureStore& store, int bank, int count)
{
    // The key repeats every four questions: question 1 marks answer 1, question 2 marks answer 2,
    // and question 5 marks answer 1 again.
    for (int i = 1; i <= count; ++i) {
        FixtureQuestion q;
        q.id = 10L * i;
        q.key = {i % 4 == 1, i % 4 == 2, i % 4 == 3, i % 4 == 0};
        q.type = i == 3 ? "multiple_answers" : "single_answer";
        // Only question 2, ID 20, has a picture, named after the bank, e.g. pic2.png.
        q.diagram = i == 2 ? "pic" + std::to_string(bank) + ".png" : "";
        store.addQuestion(bank, q);
    }
}

struct EditionCase {
    const app::EditionProfile& (*profile)();
    std::vector<const char*> captions;
};

// Captions are compared exactly, the demo's trailing space included. A demo edition lists one
// caption because it has one bank.
const EditionCase kEditions[] = {
    {app::quonProfile, {"Review - Exam #1", "Review - Exam #2", "Review - Exam #3"}},
    {app::veskoProfile, {"Review - Exam #1", "Review - Exam #2", "Review - Exam #3"}},
    {app::veskoDemoProfile, {"Review - Demo Exam "}},
    {app::quonDemoProfile, {"Review - Demo Exam "}},
};

TEST(BankReview, OpensOnQuestionOneWithItsCounterClockAndExhibitControlPerEdition)
{
    for (const EditionCase& e : kEditions) {
        const app::EditionProfile& profile = e.profile();
        SCOPED_TRACE(profile.edition);
        ReviewProgram p(profile);
        for (int bank = 1; bank <= profile.bankCount; ++bank)
            addBank(p.store, bank, 3);
        // The single-bank window's first question has a picture, to show that it stays hidden.
        if (profile.isSingleBank())
            p.store.exec("UPDATE RAV_Exam11 SET diagram1 = 'first.png' WHERE ID = 10;");
        // There is no window for a bank past the edition's count.
        EXPECT_FALSE(p.context.windows.canShow("Form1" + std::to_string(profile.bankCount + 1)));

        for (int bank = 1; bank <= profile.bankCount; ++bank) {
            SCOPED_TRACE(bank);
            // A marker value, used to show that opening a review leaves the exhibit path as it
            // was.
            p.context.run.exhibitPath = "untouched";
            p.chooseReview(bank);
            ASSERT_TRUE(p.visible(p.name(bank)));
            EXPECT_FALSE(p.visible("Form1"));
            EXPECT_EQ(p.context.run.examCode, 11 * bank);
            EXPECT_EQ(p.window(p.name(bank)).caption(), e.captions[static_cast<std::size_t>(bank - 1)]);
            EXPECT_EQ(p.id(bank), QStringLiteral("10"));
            EXPECT_EQ(p.counter(bank), QStringLiteral("1"));
            // Before the first tick, the clock label still shows its design text.
            EXPECT_EQ(p.clock(bank), QStringLiteral("ClockDisplay"));
            EXPECT_TRUE(p.optionsShown(bank));
            EXPECT_TRUE(p.control<ui::OptionButton>(p.name(bank), "Option1")->isChecked());
            // Three-bank windows show the exhibit control on opening. The single-bank window hides
            // it even though its first question has a picture.
            EXPECT_EQ(p.exhibit(bank)->isVisibleTo(&p.window(p.name(bank)).form()), !profile.isSingleBank());
            EXPECT_EQ(p.context.run.exhibitPath, "untouched");
            p.window(p.name(bank)).fireTimerTicks(1);
            EXPECT_EQ(p.clock(bank), QStringLiteral("00:00:01"));
            // End goes back to Form1, from whose menu the next bank's review is chosen.
            p.press(bank, "cmdEnd");
            EXPECT_TRUE(p.visible("Form1"));
        }
        EXPECT_TRUE(p.services.messages.calls.empty());
    }
}

TEST(BankReview, NextAndPreviousStopAtBothEndsAndEachMoveSetsTheAnswerModeAndExhibit)
{
    ReviewProgram p(app::quonDemoProfile());
    addBank(p.store, 1, 3);
    p.chooseReview(1);
    struct Step {
        const char* button;
        const char* id;
        const char* counter;
        bool options;
        bool exhibit;
    };
    const Step steps[] = {
        {"cmdPrevQ", "10", "1", true, false},   // Previous on the first keeps it
        {"CmdNextQ", "20", "2", true, true},    // a move onto a picture shows the exhibit
        {"CmdNextQ", "30", "3", false, false},  // another type gets check boxes
        {"CmdNextQ", "30", "3", false, false},  // Next on the last keeps it
        {"cmdPrevQ", "20", "2", true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + s.id);
        p.press(1, s.button);
        EXPECT_EQ(p.id(1), QString::fromLatin1(s.id));
        EXPECT_EQ(p.counter(1), QString::fromLatin1(s.counter));
        EXPECT_EQ(p.optionsShown(1), s.options);
        // Option buttons and check boxes take turns, so whenever one set is shown the other is
        // hidden.
        EXPECT_EQ(p.checksShown(1), !s.options);
        EXPECT_EQ(p.exhibit(1)->isVisibleTo(&p.window("Form11").form()), s.exhibit);
        // The run's exhibit path follows the question: pic1.png on question 20, empty on the
        // others.
        EXPECT_EQ(p.context.run.exhibitPath, s.exhibit ? "pic1.png" : "");
    }
    // Question 2's key is its second answer: that option is the one selected.
    EXPECT_TRUE(p.control<ui::OptionButton>("Form11", "Option2")->isChecked());
    EXPECT_FALSE(p.control<ui::OptionButton>("Form11", "Option1")->isChecked());
}

TEST(BankReview, AnswerTypesThatAreNotExactlySingleAnswerGetCheckBoxes)
{
    ReviewProgram p(app::quonProfile());
    // Only the exact lower-case string without spaces selects option buttons. A capital letter, a
    // trailing space or an empty type all give check boxes.
    const char* types[] = {"single_answer", "Single_answer", "single_answer ", ""};
    long id = 1;
    for (const char* type : types) {
        FixtureQuestion q;
        q.id = id++;
        q.type = type;
        p.store.addQuestion(1, q);
    }
    p.chooseReview(1);
    for (const char* type : types) {
        SCOPED_TRACE(std::string("'") + type + "'");
        EXPECT_EQ(p.optionsShown(1), std::string(type) == "single_answer");
        EXPECT_TRUE(p.control<QCheckBox>("Form11", "Check1")->isChecked());
        p.press(1, "CmdNextQ");
    }
}

TEST(BankReview, EndHidesTheWindowAndReopeningStartsAtQuestionOneWhileTheClockCountsOn)
{
    ReviewProgram p(app::veskoDemoProfile());
    addBank(p.store, 1, 3);
    p.chooseReview(1);
    p.press(1, "CmdNextQ");
    p.press(1, "CmdNextQ");
    // Five ticks before End and then 600 while hidden make 605 seconds, shown as 00:10:05 when the
    // window opens again.
    p.window("Form11").fireTimerTicks(5);
    p.press(1, "cmdEnd");
    EXPECT_FALSE(p.visible("Form11"));
    EXPECT_TRUE(p.loaded("Form11"));
    EXPECT_TRUE(p.visible("Form1"));
    EXPECT_EQ(p.context.run.examCode, 11);
    // Hidden, its clock keeps counting.
    EXPECT_EQ(p.window("Form11").fireTimerTicks(600), 600);

    // Opening again goes back to question 1, with option buttons and no exhibit, while the clock
    // keeps its count.
    p.chooseReview(1);
    EXPECT_TRUE(p.visible("Form11"));
    EXPECT_EQ(p.id(1), QStringLiteral("10"));
    EXPECT_EQ(p.counter(1), QStringLiteral("1"));
    EXPECT_TRUE(p.optionsShown(1));
    EXPECT_FALSE(p.exhibit(1)->isVisibleTo(&p.window("Form11").form()));
    EXPECT_EQ(p.clock(1), QStringLiteral("00:10:05"));

    // The frame's close box leaves the review as End does.
    p.press(1, "CmdNextQ");
    p.window("Form11").closeBoxClicked();
    EXPECT_FALSE(p.visible("Form11"));
    EXPECT_TRUE(p.loaded("Form11"));
    EXPECT_TRUE(p.visible("Form1"));
    // The close box also puts the window back on question 1, as End does.
    EXPECT_EQ(p.counter(1), QStringLiteral("1"));
}

TEST(BankReview, TheClockCountsOnPastTheSixteenBitRange)
{
    ReviewProgram p(app::quonDemoProfile());
    addBank(p.store, 1, 1);
    p.chooseReview(1);
    // 32770 seconds is past 32767. It splits into 9 hours (32400 s), 6 minutes (360 s) and 10
    // seconds, so the clock reads 09:06:10.
    p.window("Form11").fireTimerTicks(32770);
    EXPECT_EQ(p.clock(1), QStringLiteral("09:06:10"));
}

TEST(BankReview, TheExhibitOpensTheViewerAndItsReturnLeadsBackToTheSameQuestionAndClock)
{
    for (const auto profile : {app::quonProfile, app::quonDemoProfile}) {
        const bool single = profile().isSingleBank();
        SCOPED_TRACE(profile().edition);
        ReviewProgram p(profile());
        // The three-bank edition uses bank 2, so its window is Form12; the single-bank demo uses
        // bank 1.
        const int bank = single ? 1 : 2;
        addBank(p.store, bank, 3);
        p.chooseReview(bank);
        p.press(bank, "CmdNextQ");
        p.window(p.name(bank)).fireTimerTicks(3);

        QWidget* exhibit = p.exhibit(bank);
        exhibit->setFocus();
        // Space on the focused exhibit control activates it like a click, which opens the viewer
        // on question 20's picture.
        QTest::keyClick(exhibit, Qt::Key_Space);
        EXPECT_EQ(p.context.run.exhibitPath, "pic" + std::to_string(bank) + ".png");
        ASSERT_TRUE(p.visible("Form2C"));
        // The single-bank review stays visible under the viewer, while the three-bank one is
        // hidden.
        EXPECT_EQ(p.visible(p.name(bank)), single);

        // The viewer's Return shows the windows the run state names: this review window.
        p.context.windows.hide("Form2C");
        // exhibitReturnWindows lists, from the run state, the windows to show. Showing them brings
        // back the review on question 20 with its clock at 3.
        for (const std::string& w : exam::exhibitReturnWindows(p.context.run))
            p.context.windows.show(w);
        EXPECT_TRUE(p.visible(p.name(bank)));
        EXPECT_EQ(p.id(bank), QStringLiteral("20"));
        EXPECT_EQ(p.counter(bank), QStringLiteral("2"));
        EXPECT_EQ(p.clock(bank), QStringLiteral("00:00:03"));
    }
}

TEST(BankReview, AnExhibitClickOnAQuestionWithoutPictureDoesNothing)
{
    ReviewProgram p(app::veskoProfile());
    addBank(p.store, 1, 3);
    p.chooseReview(1);
    // Question 1 has no picture, yet in this edition the exhibit control is visible and can be
    // clicked.
    ASSERT_TRUE(p.exhibit(1)->isVisibleTo(&p.window("Form11").form()));
    p.press(1, "Picture1");
    // The click did not even load Form2C.
    EXPECT_FALSE(p.loaded("Form2C"));
    EXPECT_TRUE(p.visible("Form11"));
}

TEST(BankReview, TheWindowsOfTwoBanksKeepTheirOwnQuestionsCountersAndClocks)
{
    ReviewProgram p(app::quonProfile());
    addBank(p.store, 1, 3);
    addBank(p.store, 2, 3);
    // Bank 2's question text is rewritten so its window can be told apart from bank 1's.
    p.store.exec("UPDATE RAV_Exam22 SET question = 'Bank two ' || ID;");
    p.chooseReview(1);
    p.press(1, "CmdNextQ");
    p.press(1, "CmdNextQ");
    p.window("Form11").fireTimerTicks(7);
    p.press(1, "cmdEnd");
    p.press(1, "CmdNextQ"); // a hidden window's buttons still move only its own view
    p.chooseReview(2);
    p.window("Form12").fireTimerTicks(2);
    EXPECT_EQ(p.counter(2), QStringLiteral("1"));
    EXPECT_EQ(p.control<ui::TextBox>("Form12", "text2(0)")->text(), QStringLiteral("Bank two 10"));
    EXPECT_EQ(p.clock(2), QStringLiteral("00:00:02"));
    // End had already put bank 1 back on question 1, so the Next pressed while it was hidden left
    // it on 2.
    EXPECT_EQ(p.counter(1), QStringLiteral("2"));
    EXPECT_EQ(p.clock(1), QStringLiteral("00:00:07")); // ticks of one window move only its clock
    // The exam code follows the review opened last, 22 for bank 2.
    EXPECT_EQ(p.context.run.examCode, 22);
}

TEST(BankReview, TheKeyIsShownReadOnlyAndNeverWritten)
{
    ReviewProgram p(app::quonProfile());
    addBank(p.store, 1, 3);
    // Each key row becomes one string of the ID, the four key columns and the explanation, for
    // comparison at the end.
    const auto keyBefore = p.store.column(
        "SELECT ID || correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4 || explanation "
        "FROM RAV_Exam11 ORDER BY ID");
    p.chooseReview(1);
    const std::string w = "Form11";
    EXPECT_EQ(p.review(1).view()->mode(), store::BoundView::Mode::ReadOnly);
    for (int k = 1; k <= 4; ++k) {
        auto* check = p.control<QCheckBox>(w, ("Check" + std::to_string(k)).c_str());
        auto* option = p.control<ui::OptionButton>(w, ("Option" + std::to_string(k)).c_str());
        EXPECT_FALSE(check->isEnabled());
        EXPECT_FALSE(option->isEnabled());
        EXPECT_FALSE(check->accessibleName().isEmpty());
        EXPECT_FALSE(option->accessibleName().isEmpty());
        // Clicks on the disabled check boxes and options change nothing: question 10's key still
        // shows answer 1 alone.
        QTest::mouseClick(check, Qt::LeftButton);
        QTest::mouseClick(option, Qt::LeftButton);
    }
    EXPECT_TRUE(p.control<QCheckBox>(w, "Check1")->isChecked());
    EXPECT_FALSE(p.control<QCheckBox>(w, "Check2")->isChecked());
    auto* explanation = p.control<ui::TextBox>(w, "Text3");
    EXPECT_TRUE(explanation->isLocked());
    // Typing into the locked explanation's editor leaves its text as it was loaded.
    QTest::keyClicks(explanation->editor(), QStringLiteral("typed"));
    EXPECT_EQ(explanation->text(), QStringLiteral("Explanation 10"));
    for (const char* box : {"text2(0)", "text2(1)", "text2(2)", "text2(4)", "text2(5)"})
        EXPECT_TRUE(p.control<ui::TextBox>(w, box)->isLocked()) << box;
    EXPECT_FALSE(p.control<ui::TextBox>(w, "Text1")->isEnabled());
    // The answer boxes tell which answers are correct.
    EXPECT_EQ(p.control<ui::TextBox>(w, "text2(1)")->editor()->accessibleName(), QStringLiteral("Answer 1, correct"));
    EXPECT_EQ(p.control<ui::TextBox>(w, "text2(2)")->editor()->accessibleName(), QStringLiteral("Answer 2"));

    // Even a change made by code to a bound control is dropped by the read-only view.
    p.control<QCheckBox>(w, "Check3")->setChecked(true);
    // Check3 was set by code, then the view moves away and back and ends. The key rows must still
    // match what was read before.
    p.press(1, "CmdNextQ");
    p.press(1, "cmdPrevQ");
    p.press(1, "cmdEnd");
    EXPECT_EQ(p.store.column("SELECT ID || correctanswer1 || correctanswer2 || correctanswer3 || correctanswer4 || "
                             "explanation FROM RAV_Exam11 ORDER BY ID"),
              keyBefore);
}

TEST(BankReview, AnEmptyKeyTableOpensEmptyAndNothingFails)
{
    ReviewProgram p(app::quonProfile());
    // This test's store has no rows for bank 3.
    p.chooseReview(3);
    ASSERT_TRUE(p.visible("Form13"));
    EXPECT_TRUE(p.id(3).isEmpty());
    for (const char* button : {"CmdNextQ", "cmdPrevQ", "Picture1", "cmdEnd"})
        p.press(3, button);
    // With no rows, the counter stays at 1 and the picture opens nothing.
    EXPECT_EQ(p.counter(3), QStringLiteral("1"));
    EXPECT_TRUE(p.visible("Form1"));
    EXPECT_FALSE(p.loaded("Form2C"));
    EXPECT_TRUE(p.services.messages.calls.empty());
}

TEST(BankReview, AStoreThatCannotBeOpenedIsToldAndTheMainWindowStays)
{
    ReviewProgram p(app::veskoProfile());
    // Removing the store file makes opening the review fail. One message names the file, and
    // Form11 is not shown.
    std::filesystem::remove(p.store.file());
    p.chooseReview(1);
    ASSERT_EQ(p.services.messages.calls.size(), 1u);
    EXPECT_NE(p.services.messages.calls.front().text.find(p.store.fileName()), std::string::npos)
        << p.services.messages.calls.front().text;
    EXPECT_FALSE(p.visible("Form11"));
    EXPECT_TRUE(p.visible("Form1"));
}

TEST(BankReview, EveryButtonWorksByItsAccessKey)
{
    ReviewProgram p(app::quonProfile());
    addBank(p.store, 1, 3);
    p.chooseReview(1);
    QWidget& form = p.window("Form11").form();
    QApplication::setActiveWindow(&form);
    QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
    // An access key's click is delivered after a short delay, so the counter is polled for up to
    // two seconds instead of being read at once.
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.counter(1) == QStringLiteral("2"); }, 2000));
    QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&p] { return p.counter(1) == QStringLiteral("1"); }, 2000));
    QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&p] { return p.visible("Form1"); }, 2000));
    EXPECT_FALSE(p.visible("Form11"));
}

} // namespace
} // namespace norvane::testing
