// Item review: the mark for review saved with the answers on a move, the list of every drawn
// question with its filters, counts and summary, the jump to any question (saved exactly as a
// move saves, nothing written when nothing changed), End Exam... naming what needs attention,
// the countdown ending the exam under the list, and a failing save before a jump.
#include "exam/ItemStates.h"
#include "exam/frmItemReview.h"
#include "store/BoundView.h"
#include "tests/exam/ExamProgram.h"
#include "tests/support/StoreLocks.h"
#include "ui/OptionButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

using Marks = std::array<bool, 4>;

// Every test starts with bank 1 filled with 15 questions and an exam already opened on it, using
// the quon demo profile unless another is passed.
class ItemReview : public ::testing::Test {
protected:
    explicit ItemReview(const app::EditionProfile& profile = app::quonDemoProfile()) : program(profile)
    {
        // The tests below expect all 15 questions to be drawn, one list entry per question.
        program.fillBank(1, 15);
        program.startExam();
    }
    void press(const char* button) { program.examControl<QPushButton>(QString::fromLatin1(button))->click(); }
    void pressInList(const char* button) { list().control<QPushButton>(QString::fromLatin1(button))->click(); }
    exam::frmItemReview& list() { return program.context.windows.instanceAs<exam::frmItemReview>("frmItemReview"); }
    bool listOpen() { return program.loaded("frmItemReview"); }
    QCheckBox* markBox() { return program.examControl<QCheckBox>(QStringLiteral("CheckMark")); }
    void choose(int k)
    {
        auto* option = program.examControl<ui::OptionButton>(QStringLiteral("Option%1").arg(k));
        // This picks option button k when single-answer options are showing and check box k
        // otherwise, so one call works for both question types.
        QTest::mouseClick(option->isVisible() ? static_cast<QWidget*>(option) : program.check(k), Qt::LeftButton);
    }
    void mark() { QTest::mouseClick(markBox(), Qt::LeftButton); }
    // Types a number into the list's box and presses Enter, as the candidate does.
    void typeAndEnter(int number)
    {
        // Keys go to the TextBox's inner QLineEdit, because that is the widget that receives typed
        // input and Enter.
        auto* line = qobject_cast<QLineEdit*>(list().control<ui::TextBox>(QStringLiteral("txtNumber"))->editor());
        QTest::keyClicks(line, QString::number(number));
        QTest::keyClick(line, Qt::Key_Return);
    }
    Marks onScreen()
    {
        Marks m{};
        for (int k = 0; k < 4; ++k)
            m[k] = program.check(k + 1)->isChecked();
        return m;
    }
    // The drawn IDs in exam order, as the exam view holds them.
    long idAt(int number)
    {
        // Record rows start at 0 and question numbers at 1, so question 12 is read from row 11.
        return static_cast<long>(program.exam().examView()->records().fieldAt(number - 1, "tblrandom.ID").toInt());
    }
    bool storedMark(long id)
    {
        return program.store.count("SELECT marked FROM item_marks WHERE ID = " + std::to_string(id)) != 0;
    }
    std::vector<int> shownNumbers()
    {
        std::vector<int> out;
        for (int row = 0; row < list().model().rowCount(); ++row)
            out.push_back(list().model().numberAt(row));
        return out;
    }
    // The controls a jump must leave right for question `number`.
    void expectOnShow(int number)
    {
        const long id = idAt(number);
        EXPECT_EQ(program.idOnShow(), id);
        EXPECT_EQ(program.numberOnShow(), number);
        EXPECT_EQ(program.context.run.questionNumber, number);
        const bool single = id % 3 != 0; // the bank's every third question is multi-choice
        EXPECT_EQ(program.examControl<ui::OptionButton>(QStringLiteral("Option1"))->isVisible(), single) << id;
        EXPECT_EQ(program.check(1)->isVisible(), !single) << id;
        // Only IDs 2, 6, 10 and 14 of the 15 have no exhibit: odd IDs show small.png and multiples
        // of four name gone.png.
        const bool exhibit = id % 2 == 1 || id % 4 == 0;
        EXPECT_EQ(program.examControl<QWidget>(QStringLiteral("Picture1"))->isVisible(), exhibit) << id;
        // This holds only when the mark on show matches the saved one, which is true right after
        // any jump.
        EXPECT_EQ(markBox()->isChecked(), storedMark(id)) << id;
    }

    ExamProgram program;
};

TEST_F(ItemReview, TheNewControlsSitInFreeSpaceAfterTheSpecifiedOnesWithTheirOwnAccessKeys)
{
    // The new controls are checked against the visible direct children of the client area only, so
    // nested widgets are not compared.
    QWidget* client = program.exam().form().client();
    QWidget* markControl = markBox();
    auto* review = program.examControl<QPushButton>(QStringLiteral("cmdReviewItems"));
    EXPECT_EQ(markBox()->text(), QStringLiteral("&Mark for review"));
    EXPECT_EQ(review->text(), QStringLiteral("&Review Items"));
    for (QWidget* added : {markControl, static_cast<QWidget*>(review)}) {
        EXPECT_TRUE(added->isVisible());
        EXPECT_FALSE(added->accessibleName().isEmpty());
        for (QWidget* other : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other == markControl || other == review || !other->isVisible())
                continue;
            EXPECT_FALSE(added->geometry().intersects(other->geometry()))
                << added->objectName().toStdString() << " overlaps " << other->objectName().toStdString();
        }
    }
    // Access keys in use on the window: End, Previous, Next; the new ones clash with none.
    QStringList keys;
    // This collects the letter after each '&'. removeDuplicates returns how many entries it
    // dropped, so 0 means no two buttons share an access key.
    for (auto* button : client->findChildren<QAbstractButton*>())
        if (const int amp = button->text().indexOf(QLatin1Char('&')); amp >= 0)
            keys << button->text().mid(amp + 1, 1).toLower();
    EXPECT_EQ(keys.removeDuplicates(), 0) << keys.join(QLatin1Char(',')).toStdString();
    // Tab order: the specified controls first, as they always were, the new two after them.
    QWidget* w = program.examControl<QWidget>(QStringLiteral("Command1"));
    QStringList after;
    for (int i = 0; i < 3; ++i) {
        w = w->nextInFocusChain();
        after << w->objectName();
    }
    EXPECT_TRUE(after.contains(QStringLiteral("CheckMark"))) << after.join(QLatin1Char(',')).toStdString();
}

TEST_F(ItemReview, AJumpSavesThePendingChangeOnceAndShowsTheFarQuestionWithItsControlsAndMark)
{
    choose(2);
    mark();
    const long first = program.idOnShow();
    const Marks chosen = onScreen();
    // The change counter rises by one per committed write transaction, so the difference counts
    // how many writes the jump made.
    const auto before = program.storeChanges();

    press("cmdReviewItems");
    ASSERT_TRUE(listOpen());
    typeAndEnter(12);
    EXPECT_FALSE(listOpen()) << "the jump closes the list";
    // Writing the answers and the mark together must raise the counter by exactly one.
    EXPECT_EQ(program.storeChanges(), before + 1) << "answers and mark in one transaction";
    EXPECT_EQ(program.storedMarks(1, first), chosen);
    EXPECT_TRUE(storedMark(first));
    expectOnShow(12);

    // Back with nothing changed on question 12: nothing is written.
    press("cmdReviewItems");
    // rowOf finds question 1's row under the current filter. Selecting it and pressing Go To is
    // the mouse path to the same jump.
    const QModelIndex entry = list().model().index(list().model().rowOf(1), 0);
    list().control<QAbstractItemView>(QStringLiteral("lstItems"))->setCurrentIndex(entry);
    pressInList("cmdGoTo");
    // Question 12 was left unchanged, so the counter stays at before + 1.
    EXPECT_EQ(program.storeChanges(), before + 1);
    expectOnShow(1);
    EXPECT_EQ(onScreen(), chosen);
    EXPECT_TRUE(markBox()->isChecked());

    // Every question is a few keystrokes away, each with its own controls.
    for (int number : {15, 3, 8, 4, 1}) {
        press("cmdReviewItems");
        typeAndEnter(number);
        expectOnShow(number);
    }
    EXPECT_EQ(program.storeChanges(), before + 1);
}

TEST_F(ItemReview, MarkListAndJumpWorkByKeyboardAlone)
{
    QWidget& examForm = program.exam().form();
    // Alt shortcuts reach only the active window, so the exam form is made active before Alt+M.
    QApplication::setActiveWindow(&examForm);
    QTest::keyClick(&examForm, Qt::Key_M, Qt::AltModifier);
    // qWaitFor keeps processing events for up to 2000 ms until the condition holds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return markBox()->isChecked(); }, 2000));
    QTest::keyClick(&examForm, Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return listOpen(); }, 2000));
    QWidget& listForm = list().form();
    QApplication::setActiveWindow(&listForm);
    // In the list window Alt+M selects the Marked tab, not the exam window's mark box.
    QTest::keyClick(&listForm, Qt::Key_M, Qt::AltModifier); // the Marked tab
    ASSERT_TRUE(QTest::qWaitFor([this] { return list().model().filter() == exam::ItemFilter::Marked; }, 2000));
    // The list counts question 1's mark from the screen even though no move has saved it yet.
    EXPECT_EQ(shownNumbers(), std::vector<int>{1}) << "the mark on show counts before it is saved";
    // Alt+N moves focus to the number box, so the digits and Enter go to whichever widget now has
    // focus.
    QTest::keyClick(&listForm, Qt::Key_N, Qt::AltModifier); // Question number:
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, QStringLiteral("7"));
    QTest::keyClick(focused, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !listOpen(); }, 2000));
    expectOnShow(7);
}

TEST_F(ItemReview, TheMarkFollowsTheQuestionOnShowAndIsSavedOnTheMoveLikeAnAnswer)
{
    const long first = program.idOnShow();
    mark();
    EXPECT_FALSE(storedMark(first)) << "nothing is written at the click";
    press("CmdNextQ");
    EXPECT_TRUE(storedMark(first));
    EXPECT_FALSE(markBox()->isChecked()) << "the next question has its own mark";
    mark();
    // The second click returns the mark to its saved, unticked state, so the move back must write
    // nothing.
    mark(); // ticked and cleared again: no change to write
    const auto before = program.storeChanges();
    press("cmdPrevQ");
    EXPECT_EQ(program.storeChanges(), before);
    EXPECT_TRUE(markBox()->isChecked());
}

TEST_F(ItemReview, TheListsStatesFiltersCountsAndSummaryMatchTheStoreAfterAMixedRun)
{
    // Answers on 1, 2, 5; marks on 2, 3; question 6 answered and marked but not yet saved.
    for (int number = 1; number <= 6; ++number) {
        if (number == 1 || number == 2 || number == 5 || number == 6)
            choose(1);
        if (number == 2 || number == 3 || number == 6)
            mark();
        if (number < 6)
            press("CmdNextQ");
    }
    press("cmdReviewItems");
    const std::vector<exam::ItemState>& items = list().model().items();
    ASSERT_EQ(items.size(), 15u);
    for (const exam::ItemState& item : items) {
        SCOPED_TRACE("question " + std::to_string(item.number));
        EXPECT_EQ(item.id, idAt(item.number));
        const bool expectAnswered = item.number == 1 || item.number == 2 || item.number == 5 || item.number == 6;
        const bool expectMarked = item.number == 2 || item.number == 3 || item.number == 6;
        EXPECT_EQ(item.answered, expectAnswered);
        EXPECT_EQ(item.marked, expectMarked);
        // Question 6 is skipped here because its state exists only on screen.
        if (item.number != 6) { // the saved ones agree with the store
            const Marks stored = program.storedMarks(1, item.id);
            EXPECT_EQ(item.answered, stored[0] || stored[1] || stored[2] || stored[3]);
            EXPECT_EQ(item.marked, storedMark(item.id));
        }
        EXPECT_TRUE(item.opening.startsWith(QStringLiteral("Bank 1 question "))) << item.opening.toStdString();
    }
    // Four answered out of 15 leaves 11 unanswered. Marks on 2, 3 and 6 make 3.
    EXPECT_EQ(list().control<QLabel>(QStringLiteral("lblSummary"))->text(), QStringLiteral("11 unanswered, 3 marked of 15"));

    struct Case {
        exam::ItemFilter filter;
        QString tab;
        std::vector<int> numbers;
    };
    const std::vector<int> unanswered = {3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Needs attention is unanswered or marked: the 11 unanswered plus 2 and 6 (3 is already
    // unanswered) makes 13.
    std::vector<int> attention = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Case cases[] = {
        {exam::ItemFilter::Unanswered, QStringLiteral("&Unanswered (11)"), unanswered},
        {exam::ItemFilter::Marked, QStringLiteral("&Marked (3)"), {2, 3, 6}},
        {exam::ItemFilter::Answered, QStringLiteral("An&swered (4)"), {1, 2, 5, 6}},
        {exam::ItemFilter::NeedsAttention, QStringLiteral("Nee&ds attention (13)"), attention},
        {exam::ItemFilter::All, QStringLiteral("&All (15)"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    auto* tabs = list().control<QTabBar>(QStringLiteral("tabFilter"));
    for (const Case& c : cases) {
        // The tab index is taken from the filter's enum value, so the tab order must follow the
        // ItemFilter order.
        tabs->setCurrentIndex(static_cast<int>(c.filter));
        // Each tab label carries its access key and the number of entries it shows.
        EXPECT_EQ(tabs->tabText(static_cast<int>(c.filter)), c.tab);
        EXPECT_EQ(shownNumbers(), c.numbers) << c.tab.toStdString();
    }
    // A screen reader hears each entry's number, state and mark.
    const QString spoken = list().model().data(list().model().index(5, 0), Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("Question 6, answered, marked"))) << spoken.toStdString();
    const QString plain = list().model().data(list().model().index(3, 0), Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(plain.startsWith(QStringLiteral("Question 4, unanswered, not marked"))) << plain.toStdString();
}

TEST_F(ItemReview, EndExamNamesWhatNeedsAttentionAndOffersTheFirstOfIt)
{
    // After this run question 1 is answered, question 2 is marked and answered, and 3 to 15 are
    // untouched, which is exactly what the warning lists.
    choose(1);
    press("CmdNextQ");
    mark();
    choose(1);
    press("cmdReviewItems");
    pressInList("cmdEndExam");
    auto* warning = list().control<QLabel>(QStringLiteral("lblEndWarning"));
    EXPECT_TRUE(warning->text().startsWith(
        QStringLiteral("Not answered: 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15. Marked: 2.")))
        << warning->text().toStdString();
    // The services record every message box, so an empty record means none was shown.
    EXPECT_TRUE(program.services.messages.calls.empty()) << "asked in the list, not in a box";
    pressInList("cmdKeepWorking");
    EXPECT_TRUE(listOpen());
    EXPECT_FALSE(warning->isVisible());

    pressInList("cmdEndExam");
    // Question 2 is the lowest number needing attention, because question 1 is answered.
    pressInList("cmdGoToFirst");
    EXPECT_FALSE(listOpen());
    expectOnShow(2);

    press("cmdReviewItems");
    pressInList("cmdEndExam");
    // Ending from the warning closes both the list and the exam window, then shows Form3.
    pressInList("cmdEndNow");
    EXPECT_FALSE(listOpen());
    EXPECT_FALSE(program.exam().isLoaded());
    EXPECT_TRUE(program.visible("Form3"));
}

TEST_F(ItemReview, TheCountdownRunsUnderTheListAndItsEndClosesTheList)
{
    press("cmdReviewItems");
    const QString clockBefore = program.clockText();
    // One second passes on the exam window's countdown while the list stays open.
    program.passSeconds(program.exam(), 1);
    EXPECT_NE(program.clockText(), clockBefore) << "the countdown ticks with the list open";
    EXPECT_TRUE(listOpen());
    // Fifteen more minutes reach the end of the countdown here, which must unload the exam and
    // take the list with it.
    program.passSeconds(program.exam(), 15 * 60);
    EXPECT_FALSE(listOpen());
    EXPECT_FALSE(program.exam().isLoaded());
    EXPECT_TRUE(program.visible("Form3"));
    EXPECT_TRUE(program.services.messages.calls.empty());
}

TEST_F(ItemReview, AMarkOutlivesTheProgramAndTheNextExamStartClearsIt)
{
    const long first = program.idOnShow();
    mark();
    press("CmdNextQ");
    // The program goes without any window step, as when it is killed.
    program.context.windows.endProgram();
    EXPECT_TRUE(storedMark(first));

    // The next run on the same store folder.
    ui::testing::ScriptedServices services;
    // A second context on the same store folder plays the next run of the program, with its own
    // scripted services.
    app::AppContext next(app::quonDemoProfile(), program.store.dir(), services.services(), [] {});
    // Manual timers keep the new exam's countdown from running in real time.
    next.windows.setManualTimers(true);
    exam::registerExamWindows(next);
    EXPECT_TRUE(storedMark(first)) << "starting the program clears nothing";
    next.run.examCode = 1;
    // Showing the exam window starts a new exam, and that start clears every saved mark.
    next.windows.show("Form211");
    EXPECT_EQ(program.store.count("SELECT count(*) FROM item_marks WHERE marked <> 0"), 0);
    EXPECT_TRUE(services.messages.calls.empty());
}

TEST(ItemReviewStore, AStoreWithoutTheMarksTableGetsItAtTheExamStartAndEveryExamStartClearsTheMarks)
{
    ExamProgram program(app::quonProfile());
    program.fillBank(1, 90);
    // With the table gone, the exam start has to create it.
    program.store.exec("DROP TABLE item_marks");
    program.startExam();
    // The quon profile draws 80 of the 90 questions, and each drawn question gets one row.
    EXPECT_EQ(program.store.count("SELECT count(*) FROM item_marks"), 80) << "one row per drawn question";
    QTest::mouseClick(program.examControl<QCheckBox>(QStringLiteral("CheckMark")), Qt::LeftButton);
    program.examControl<QPushButton>(QStringLiteral("CmdNextQ"))->click();
    EXPECT_EQ(program.store.count("SELECT count(*) FROM item_marks WHERE marked <> 0"), 1);

    // Back at Form1 with the exam instance released and the question number reset, the next show
    // starts a fresh exam.
    program.context.windows.show("Form1");
    program.context.windows.release("Form211");
    program.context.run.questionNumber = 0;
    program.startExam();
    EXPECT_EQ(program.store.count("SELECT count(*) FROM item_marks WHERE marked <> 0"), 0);
    // Every marks row must match the new draw on both ID and sl_no.
    EXPECT_EQ(program.store.count("SELECT count(*) FROM item_marks JOIN tblRandom USING (ID, sl_no)"), 80);
}

// A marks table of another shape (as an older build or a hand left it) used to block every
// exam with "could not be read"; the exam opens and marks as ever.
TEST(ItemReviewStore, AMarksTableOfAnotherShapeDoesNotBlockTheExam)
{
    ExamProgram program(app::quonProfile());
    program.fillBank(1, 90);
    // The replacement table has neither a marked nor an sl_no column.
    program.store.exec("DROP TABLE item_marks; CREATE TABLE item_marks (ID INTEGER, flag INTEGER)");
    program.startExam();
    // If a message was shown, its text is printed so the failure says why.
    EXPECT_TRUE(program.services.messages.calls.empty())
        << (program.services.messages.calls.empty() ? "" : program.services.messages.calls[0].text);
    EXPECT_EQ(program.store.count("SELECT count(*) FROM item_marks JOIN tblRandom USING (ID, sl_no)"), 80);
    QTest::mouseClick(program.examControl<QCheckBox>(QStringLiteral("CheckMark")), Qt::LeftButton);
    program.examControl<QPushButton>(QStringLiteral("CmdNextQ"))->click();
    EXPECT_EQ(program.store.count("SELECT count(*) FROM item_marks WHERE marked <> 0"), 1);
}

TEST_F(ItemReview, ASaveThatFailsBeforeAJumpIsToldOnceAndTheJumpDoesNotHappen)
{
    choose(2);
    mark();
    const long first = program.idOnShow();
    const Marks chosen = onScreen();
    press("cmdReviewItems");
    {
        // The held read lock keeps the jump's write from committing until the lock's scope ends.
        HeldReadLock reader(program.store.file()); // another program in the middle of a read
        typeAndEnter(9);
        // The failed save must raise exactly one message, not one per attempt.
        ASSERT_EQ(program.services.messages.calls.size(), 1u);
        EXPECT_NE(program.services.messages.calls[0].text.find("in use by another program"), std::string::npos)
            << program.services.messages.calls[0].text;
        EXPECT_TRUE(listOpen()) << "the list stays";
        EXPECT_EQ(program.numberOnShow(), 1);
        EXPECT_EQ(program.idOnShow(), first);
        EXPECT_EQ(onScreen(), chosen);
        EXPECT_TRUE(markBox()->isChecked());
        // The failed transaction leaves the store untouched: neither answers nor mark are written.
        EXPECT_EQ(program.storedMarks(1, first), Marks{});
        EXPECT_FALSE(storedMark(first));
    }
    // Nothing was lost: the next try writes both.
    pressInList("cmdGoTo");
    EXPECT_FALSE(listOpen());
    expectOnShow(9);
    EXPECT_EQ(program.storedMarks(1, first), chosen);
    EXPECT_TRUE(storedMark(first));
}

TEST(ItemTexts, SummaryAttentionListAndOpeningWords)
{
    std::vector<exam::ItemState> items;
    for (int n = 1; n <= 8; ++n)
        items.push_back({.number = n, .id = n, .opening = {}, .answered = n != 2 && n != 5 && n != 7, .marked = n == 5 || n == 6});
    EXPECT_EQ(exam::summaryLine(items), QStringLiteral("3 unanswered, 2 marked of 8"));
    EXPECT_EQ(exam::attentionList(items), QStringLiteral("Not answered: 2, 5, 7. Marked: 5, 6."));
    // The first needing attention is the lowest number that is unanswered or marked, here 2.
    EXPECT_EQ(exam::firstNeedingAttention(items), 2);
    for (auto& item : items)
        item.answered = true, item.marked = false;
    EXPECT_EQ(exam::attentionList(items), QString());
    // Zero means nothing needs attention.
    EXPECT_EQ(exam::firstNeedingAttention(items), 0);
    items[3].marked = true;
    EXPECT_EQ(exam::attentionList(items), QStringLiteral("Marked: 4."));

    // Line breaks and runs of spaces collapse into single spaces.
    EXPECT_EQ(exam::openingWords(QStringLiteral("Which\nfile   holds it?")), QStringLiteral("Which file holds it?"));
    // With a limit of 10, the text is cut after whole words and ends in "...".
    EXPECT_EQ(exam::openingWords(QStringLiteral("one two three four"), 10), QStringLiteral("one two ..."));
}

// The list fits its window: every column shows without a sideways scroll bar, the question's
// text takes the width the number, state and mark leave and is cut short at its end, with the
// whole text as the tip and in what a screen reader reads; the window can be resized, and the
// list takes the room, down to the buttons at the bottom.
TEST(ItemReviewList, FitsTheWindowAndGrowsWithIt)
{
    ExamProgram program(app::quonDemoProfile());
    program.fillBank(1, 15);
    const std::string longText = "Which command shows the addresses of every network interface of this machine, "
                                 "including those that are down, together with the routes the kernel holds";
    // The SQL || operator appends each row's ID, so every question text ends differently.
    program.store.exec("UPDATE RAV_Exam1 SET question = '" + longText + " (' || ID || ')?'");
    program.startExam();
    program.context.windows.show("frmItemReview");
    auto& window = program.context.windows.instance("frmItemReview");
    QMainWindow& form = window.form();
    auto* list = window.control<QTreeView>(QStringLiteral("lstItems"));
    ASSERT_NE(list, nullptr);
    // Processing events lets the window lay out before any size is measured.
    QApplication::processEvents();

    const auto fits = [&] {
        SCOPED_TRACE("window " + std::to_string(form.width()) + "x" + std::to_string(form.height()));
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_LE(list->header()->length(), list->viewport()->width()) << "a column runs past the list's edge";
        // The number, state and mark show whole.
        const QFontMetrics metrics(list->font());
        // Every column before the question column must be at least as wide as the widest text in
        // that column.
        for (int column = 0; column < exam::ItemListModel::QuestionColumn; ++column)
            for (int row = 0; row < list->model()->rowCount(); ++row)
                EXPECT_GE(list->header()->sectionSize(column),
                          metrics.horizontalAdvance(list->model()->index(row, column).data().toString()))
                    << "column " << column << ", row " << row;
        // The list reaches down to the row of buttons: no empty band at the bottom.
        const int listBottom = list->geometry().bottom();
        const int buttonsTop = window.control<QWidget>(QStringLiteral("cmdClose"))->geometry().top();
        // The list's bottom edge must sit no more than 20 pixels above the buttons and must not
        // reach into them.
        EXPECT_GE(listBottom, buttonsTop - 20);
        EXPECT_LT(listBottom, buttonsTop);
        EXPECT_GE(window.control<QWidget>(QStringLiteral("cmdClose"))->geometry().bottom(), form.centralWidget()->height() - 30);
    };
    fits();
    const QModelIndex question = list->model()->index(0, exam::ItemListModel::QuestionColumn);
    const QString whole = list->model()->data(question, Qt::DisplayRole).toString();
    EXPECT_TRUE(whole.startsWith(QString::fromStdString(longText)));
    // The text is wider than its column, so the view has to cut it short.
    EXPECT_GT(QFontMetrics(list->font()).horizontalAdvance(whole), list->header()->sectionSize(exam::ItemListModel::QuestionColumn))
        << "the text is longer than its column, so it is cut short";
    EXPECT_EQ(list->textElideMode(), Qt::ElideRight);
    EXPECT_EQ(list->model()->data(question, Qt::ToolTipRole).toString(), whole);
    EXPECT_TRUE(list->model()->data(question, Qt::AccessibleTextRole).toString().endsWith(whole));

    EXPECT_LT(form.minimumWidth(), form.maximumWidth()) << "the window can be resized";
    const int listHeight = list->height();
    const int questionWidth = list->header()->sectionSize(exam::ItemListModel::QuestionColumn);
    // After growing the window by 300×200, the list must gain at least 150 in height and the
    // question column at least 250 in width.
    form.resize(form.width() + 300, form.height() + 200);
    QApplication::processEvents();
    fits();
    EXPECT_GE(list->height(), listHeight + 150);
    EXPECT_GE(list->header()->sectionSize(exam::ItemListModel::QuestionColumn), questionWidth + 250);
}

} // namespace
} // namespace norvane::testing
