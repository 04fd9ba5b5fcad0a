// The exam's edges: reaching it from the notice, a refused draw, the close box, the read-only
// drawn ID, a question without a key row, End Exam without a score sheet in the program.
#include "exam/Form211.h"
#include "tests/exam/ExamProgram.h"
#include "ui/ClickablePictureBox.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include "ui/Timer.h"
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace norvane::testing {
namespace {

// Finds an exam-window button by its object name and clicks it; QPushButton::click() emits the
// button's signals synchronously, so each test can check their effects on its very next line.
void press(ExamProgram& program, const char* button)
{
    program.examControl<QPushButton>(QString::fromLatin1(button))->click();
}

// Walks the launch path: the menu entry, then the splash window's Command1, then the notice's OK.
// It then checks that only the exam window is left on show.
TEST(ExamEdges, TheNoticesOkShowsTheExamWindowAndHidesTheLaunchWindows)
{
    ExamProgram program(app::quonProfile());
    // The first argument is the exam number, and it is the number the caption below reads back as
    // "Exam #2".
    program.fillBank(2, 80);
    program.menuEntry("mnuExamsub2")->trigger();
    program.control<QPushButton>("frmSplash", "Command1")->click();
    program.control<QPushButton>("Dialog", "OKButton")->click();
    EXPECT_TRUE(program.visible("Form211"));
    EXPECT_EQ(program.exam().caption(), "Exam #2");
    for (const char* hidden : {"Form1", "frmSplash", "Dialog"})
        EXPECT_FALSE(program.visible(hidden)) << hidden;
}

TEST(ExamEdges, ARefusedDrawLeavesAnExamWithoutQuestionsWhereOnlyEndExamActs)
{
    // The demo profile with a bank of only 14 questions: the opening refuses the draw, and the
    // test checks that refusal message word for word, so any change to that string breaks this
    // test.
    ExamProgram program(app::quonDemoProfile());
    program.fillBank(1, 14);
    program.startExam();
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_EQ(program.services.messages.calls[0].text, "Request is greated than the total number of records.");
    EXPECT_EQ(program.services.messages.calls[0].buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(program.services.messages.calls[0].icon, ui::MessageIcon::None);
    EXPECT_TRUE(program.visible("Form211"));
    // No draw rows are written, so the exam window is open with nothing drawn.
    EXPECT_EQ(program.store.count("SELECT COUNT(*) FROM tblRandom"), 0);

    // Next, Previous, Command1 and the picture must each do nothing here: the number on show stays
    // 1, no Form5 or Form2C is made, and no second message appears.
    for (const char* button : {"CmdNextQ", "cmdPrevQ", "Command1"})
        press(program, button);
    program.examControl<ui::ClickablePictureBox>(QStringLiteral("Picture1"))->click();
    EXPECT_EQ(program.numberOnShow(), 1);
    EXPECT_EQ(program.context.windows.live("Form5"), nullptr);
    EXPECT_EQ(program.context.windows.live("Form2C"), nullptr);
    EXPECT_EQ(program.services.messages.calls.size(), 1u) << "nothing failed";

    // End Exam is the one control that still acts: it shows the score sheet Form3 and unloads the
    // exam window.
    press(program, "cmdEndExam");
    EXPECT_TRUE(program.visible("Form3"));
    EXPECT_FALSE(program.exam().isLoaded());
}

// A message box that looks at the exam window's countdown while it is on screen.
struct WatchingMessages : ui::MessageService {
    // Runs inside show(), the moment the box would be on screen; when it is empty, show() just
    // answers.
    std::function<void()> whileShown;
    ui::MessageResult show(const std::string&, ui::MessageButtons, ui::MessageIcon) override
    {
        if (whileShown)
            whileShown();
        // The only answer this box ever gives is Ok, so the exam's opening goes on past its
        // message.
        return ui::MessageResult::Ok;
    }
};

TEST(ExamEdges, TheCountdownDoesNotRunWhileTheDrawsRefusalIsOnScreen)
{
    FixtureStore store("quon009.mdb", 1);
    // With 14 questions the demo draw is refused (see the test above), so showing Form211 raises a
    // message during its opening.
    store.addQuestions(1, 1, 14);
    ui::testing::ScriptedServices scripted;
    WatchingMessages messages;
    const ui::Services others = scripted.services();
    // These are the scripted services with only the message service swapped for the watching one.
    const ui::Services services{messages,        others.input,    others.printer, others.browser,
                                others.pictures, others.programs, others.registry};
    app::AppContext context(app::quonDemoProfile(), store.dir(), services, [] {});
    context.windows.setManualTimers(true);
    exam::registerExamWindows(context);
    std::optional<bool> tickingDuringTheBox;
    // Reads the first timer of the live exam window while the box is up; if no box is shown, the
    // optional stays empty and the ASSERT below fails.
    messages.whileShown = [&] {
        tickingDuringTheBox = context.windows.live("Form211")->timers().front()->isTicking();
    };
    context.run.examCode = 1;
    context.windows.show("Form211");
    ASSERT_TRUE(tickingDuringTheBox.has_value());
    EXPECT_FALSE(*tickingDuringTheBox);
    // The same timer ticks once show() has returned, so the countdown starts only after the
    // opening, refusal included, has ended.
    EXPECT_TRUE(context.windows.instance("Form211").timers().front()->isTicking()) << "started once the opening ended";
}

TEST(ExamEdges, TheCloseBoxAsksAndEndsTheExamOnlyOnYes)
{
    ExamProgram program(app::quonDemoProfile());
    program.fillBank(1, 15);
    program.startExam();
    // Ticks the second answer; storedMarks indexes from 0, so it is read back below as [1].
    program.check(2)->setChecked(true);
    const long id = program.idOnShow();

    // The answer is queued before close() so that the scripted box has it ready when the close box
    // asks.
    program.services.messages.answers.push_back(ui::MessageResult::No);
    program.exam().form().close();
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_EQ(program.services.messages.calls[0].text, exam::kEndExamQuestion);
    EXPECT_EQ(program.services.messages.calls[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_TRUE(program.visible("Form211"));

    program.services.messages.answers.push_back(ui::MessageResult::Yes);
    program.exam().form().close();
    EXPECT_FALSE(program.exam().isLoaded());
    EXPECT_TRUE(program.visible("Form3"));
    EXPECT_TRUE(program.storedMarks(1, id)[1]);
    // Closing the exam window ends only the exam, never the program.
    EXPECT_EQ(program.programEnds, 0);
}

TEST(ExamEdges, TheDrawnIdCannotBeTypedOver)
{
    ExamProgram program(app::quonDemoProfile());
    program.fillBank(1, 15);
    program.startExam();
    // Text1 holds the drawn question's ID; it is locked, so typing "999" into its editor leaves
    // the text unchanged.
    auto* text1 = program.examControl<ui::TextBox>(QStringLiteral("Text1"));
    const QString id = text1->text();
    EXPECT_TRUE(text1->isLocked());
    text1->editor()->setFocus();
    QTest::keyClicks(text1->editor(), QStringLiteral("999"));
    EXPECT_EQ(text1->text(), id);
    // Next, with nothing ticked and the ID left as it was, must leave the store's change count
    // where it was.
    const std::uint32_t before = program.storeChanges();
    press(program, "CmdNextQ");
    EXPECT_EQ(program.storeChanges(), before);
}

TEST(ExamEdges, AQuestionWithoutAKeyRowShowsEmptyBoxesAndReturnWorks)
{
    ExamProgram program(app::quonDemoProfile());
    program.fillBank(1, 14);
    FixtureQuestion orphan;
    // ID 15 is added with no key row; with the 14 others, the bank reaches the 15 questions the
    // demo draw takes.
    orphan.id = 15;
    orphan.inKey = false;
    program.store.addQuestion(1, orphan);
    program.startExam();
    // This loop has no bound; it ends only if ID 15 is among the drawn questions.
    while (program.idOnShow() != 15)
        press(program, "CmdNextQ");
    press(program, "Command1");
    EXPECT_TRUE(program.visible("Form5"));
    // With no key row, Form5 shows an empty answer text and an unticked check box, and cmdEnd
    // still returns to the exam on the same question.
    EXPECT_EQ(program.control<ui::TextBox>("Form5", "text2(0)")->text(), QString());
    EXPECT_FALSE(program.control<QCheckBox>("Form5", "Check1")->isChecked());
    program.control<QPushButton>("Form5", "cmdEnd")->click();
    EXPECT_TRUE(program.visible("Form211"));
    EXPECT_EQ(program.idOnShow(), 15);
}

TEST(ExamEdges, WithoutAScoreSheetInTheProgramEndExamGoesBackToTheMainWindow)
{
    // Only the exam windows are registered here, so there is no Form3 for End Exam to open.
    ShellHarness program(app::quonDemoProfile());
    exam::registerExamWindows(program.context);
    program.store.addQuestions(1, 1, 15);
    program.context.windows.show("Form1");
    program.context.run.examCode = 1;
    program.context.windows.show("Form211");
    // Form1 is hidden as the launch path would hide it, so seeing it visible afterwards shows that
    // End Exam brought it back.
    program.context.windows.hide("Form1");
    program.control<QPushButton>("Form211", "cmdEndExam")->click();
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(program.context.windows.live("Form211"), nullptr) << "the next exam starts afresh";
    // The exam window is destroyed and the question number reset to 0.
    EXPECT_EQ(program.context.run.questionNumber, 0);
}

TEST(ExamEdges, ControlsACandidateUsesCarryNamesForScreenReaders)
{
    ExamProgram program(app::quonProfile());
    program.fillBank(1, 80);
    program.startExam();
    for (const char* name : {"Text1", "LblRec_Count", "LblPause", "lblClock", "text2(0)", "Picture1", "Option1",
                             "Check4", "text2(5)"}) {
        auto* control = program.examControl<QWidget>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // What a screen reader reads: a label's text, or the name of a control without one.
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty()) << name;
    }
    // Each choice says its answer, so a candidate hears answer and tick at one Tab stop; the
    // name follows the question on show.
    const auto answerText = [&](int box) { return program.examControl<ui::TextBox>(QStringLiteral("text2(%1)").arg(box))->text(); };
    // Two passes, on the first question and then after one Next, show that the names follow the
    // question on show.
    for (int move = 0; move < 2; ++move) {
        ASSERT_FALSE(answerText(1).isEmpty());
        // simplified() folds line breaks and runs of spaces in the answer text, so the name reads
        // as one line.
        EXPECT_EQ(program.check(1)->accessibleName(), QStringLiteral("Answer 1: ") + answerText(1).simplified());
        EXPECT_EQ(program.examControl<QWidget>(QStringLiteral("Option4"))->accessibleName(),
                  QStringLiteral("Answer 4: ") + answerText(5).simplified());
        press(program, "CmdNextQ");
    }
}

TEST(ExamEdges, TheFocusStartsAtTheQuestionAndTabReachesTheAnswersInOrder)
{
    ExamProgram program(app::quonProfile());
    program.fillBank(1, 80);
    program.startExam();
    // A multi-choice question: each answer has a check box of its own before its text.
    for (int i = 0; i < 80 && !program.check(1)->isVisible(); ++i)
        program.examControl<QPushButton>(QStringLiteral("CmdNextQ"))->click();
    QWidget& form = program.exam().form();
    // Makes the exam form the active window, so focus and the Tab key events go to it.
    QApplication::setActiveWindow(&form);
    // Focus can sit in the editor inside a TextBox; in that case the TextBox's name is reported,
    // and an empty string when nothing has focus.
    const auto focused = [] {
        QWidget* focus = QApplication::focusWidget();
        if (auto* box = qobject_cast<ui::TextBox*>(focus ? focus->parentWidget() : nullptr))
            return box->objectName();
        return focus ? focus->objectName() : QString();
    };
    EXPECT_EQ(focused(), QStringLiteral("text2(0)"));
    QStringList reached;
    // At most 12 Tabs, stopping once cmdEndExam is reached; Picture1 is left out of the recorded
    // order.
    for (int i = 0; i < 12 && !reached.contains(QStringLiteral("cmdEndExam")); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (focused() != QStringLiteral("Picture1"))
            reached << focused();
    }
    // The answer boxes stay readable but are no Tab stops: their choices say their text.
    EXPECT_EQ(reached.join(QLatin1Char(' ')).toStdString(), "Check1 Check2 Check3 Check4 cmdEndExam");
}

// After a move the question text has the focus, whichever kind of answer controls the new
// question has, and its name says where the candidate is: a screen reader reads the number and
// the question, and Space never lands on a read-only answer box.
TEST(ExamEdges, AfterAMoveTheFocusIsOnTheQuestionWhicheverKindComes)
{
    ExamProgram program(app::quonProfile());
    program.fillBank(1, 80);
    program.startExam();
    QWidget& form = program.exam().form();
    QApplication::setActiveWindow(&form);
    // Reads the exam form's own focus child, which is kept even when the application's focus is
    // elsewhere.
    const auto focused = [&form] {
        QWidget* focus = form.focusWidget();
        if (auto* box = qobject_cast<ui::TextBox*>(focus ? focus->parentWidget() : nullptr))
            return box->objectName();
        return focus ? focus->objectName() : QString();
    };
    const auto singleOnShow = [&] { return program.examControl<QWidget>(QStringLiteral("Option1"))->isVisible(); };
    int kindChanges = 0;
    for (int i = 0; i < 12; ++i) {
        // Records whether option buttons were on show, meaning a single-choice question, before
        // the move.
        const bool wasSingle = singleOnShow();
        // The candidate is on the first answer's control when the move comes (Alt+N leaves the
        // focus where it was).
        program.examControl<QWidget>(wasSingle ? QStringLiteral("Option1") : QStringLiteral("Check1"))->setFocus();
        press(program, "CmdNextQ");
        // Counts each move that changed the kind of question; more than one change means both
        // directions of change were exercised.
        kindChanges += singleOnShow() != wasSingle ? 1 : 0;
        SCOPED_TRACE("question " + std::to_string(program.numberOnShow()));
        EXPECT_EQ(focused(), QStringLiteral("text2(0)"));
        // The question editor is named "Question N of 80", where N is the number on show after the
        // move.
        EXPECT_EQ(program.examControl<ui::TextBox>(QStringLiteral("text2(0)"))->editor()->accessibleName(),
                  QStringLiteral("Question %1 of 80").arg(program.numberOnShow()));
    }
    EXPECT_GT(kindChanges, 1) << "the moves went between the two kinds of question";
}

} // namespace
} // namespace norvane::testing
