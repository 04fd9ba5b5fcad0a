// The launch of an exam: name box, test-information screen, notice, and the hand-over to the
// exam window; the ways out of the flow; Exit.
#include "shell/Dialog.h"
#include "shell/frmSplash.h"
#include "tests/shell/ShellHarness.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace norvane::testing {
namespace {

// Fixture for one edition's program with the main window "Form1" already shown, since every flow
// here starts from its menus. Each helper looks a control up by window name and object name
// through the harness, so renaming a control breaks every helper that uses it.
class LaunchFlow : public ::testing::Test {
protected:
    // The edition defaults to quonProfile. LaunchFlowSingleBank passes its own edition through
    // this parameter, and the harness builds its store from the edition's file name and bank
    // count.
    explicit LaunchFlow(const app::EditionProfile& profile = app::quonProfile()) : program(profile)
    {
        program.context.windows.show("Form1");
    }

    // An exam entry's object name ends in the bank number, so chooseExam(2) triggers
    // "mnuExamsub2"; the tests show that the bank number becomes run().examCode.
    void chooseExam(int bank) { program.menuEntry(("mnuExamsub" + std::to_string(bank)).c_str())->trigger(); }
    // Review entries set examCode to a different value from the bank number: the tests expect 11
    // for bank 1 and 22 for bank 2.
    void chooseReview(int bank) { program.menuEntry(("menuFileSubExam" + std::to_string(bank)).c_str())->trigger(); }
    // "Command1" is the Next button of the test-information screen "frmSplash"; OK and Cancel
    // below belong to the notice window "Dialog".
    void pressNext() { program.control<QPushButton>("frmSplash", "Command1")->click(); }
    void pressOk() { program.control<QPushButton>("Dialog", "OKButton")->click(); }
    void pressCancel() { program.control<QPushButton>("Dialog", "CancelButton")->click(); }
    // Returns the text of one of the screen's boxes, Text1 to Text6, which the screen fills from
    // the store's test-information row.
    QString splashText(const char* box) { return program.control<ui::TextBox>("frmSplash", box)->text(); }
    // The run state shared by the shell's windows; examCode and candidateName are read from it
    // after each step.
    const app::RunState& run() const { return program.context.run; }

    // Each test builds a fresh harness, so the store, the queued answers, the recorded calls and
    // the windows never carry over from one test to the next.
    ShellHarness program;
};

// The scripted input service answers each prompt from its queue and records the prompt, title and
// default text; one queued answer therefore means exactly one prompt is expected.
TEST_F(LaunchFlow, AnExamEntrySetsTheCodeAsksTheNameAndShowsTheTestInformation)
{
    program.services.input.answers.push_back(std::string("Ada Lovelace"));
    chooseExam(2);

    ASSERT_EQ(program.services.input.calls.size(), 1u);
    EXPECT_EQ(program.services.input.calls[0].prompt, "Please Type your Name");
    EXPECT_EQ(program.services.input.calls[0].title, "Type_Name");
    EXPECT_EQ(program.services.input.calls[0].defaultText, "Name1");
    EXPECT_EQ(run().examCode, 2);
    EXPECT_EQ(run().candidateName, "Ada Lovelace");

    EXPECT_TRUE(program.visible("frmSplash"));
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(program.control<QLabel>("frmSplash", "lblVersion")->text(), QStringLiteral("Version 2.6.0"));
    EXPECT_EQ(program.control<QLabel>("frmSplash", "lblCompanyProduct")->text(), QStringLiteral("Norvane"));
    EXPECT_EQ(program.control<QLabel>("frmSplash", "lblProductName")->text(),
              QStringLiteral("Operating Systems Practice"));
    // The expected texts follow the order of the harness's setTestInformation arguments, so box n
    // shows the row's nth field.
    const std::pair<const char*, const char*> rows[] = {
        {"Text1", "Operating Systems Practice"}, {"Text2", "The Norvane Team"}, {"Text3", "2009"},
        {"Text4", "Three practice exams."},      {"Text5", "For your own use only."}, {"Text6", "80"},
    };
    for (const auto& [box, text] : rows)
        EXPECT_EQ(splashText(box), QString::fromLatin1(text)) << box;
    // The store is readable here, so any message call would mean the launch reported a problem.
    EXPECT_TRUE(program.services.messages.calls.empty());
}

TEST_F(LaunchFlow, CancellingTheNameBoxGivesAnEmptyNameAndTheFlowGoesOn)
{
    // A queued nullopt is the name box's Cancel answer. The shell stores an empty name instead of
    // stopping, so the screen still opens.
    program.services.input.answers.push_back(std::nullopt);
    chooseExam(1);
    EXPECT_EQ(run().candidateName, "");
    EXPECT_EQ(run().examCode, 1);
    EXPECT_TRUE(program.visible("frmSplash"));
}

// Next hides the screen but keeps it loaded. Cancel on the notice also hides it without unloading,
// and the main window comes back.
TEST_F(LaunchFlow, NextReplacesTheScreenByTheNoticeAndCancelReturnsToTheMainWindow)
{
    chooseExam(1);
    pressNext();
    EXPECT_TRUE(program.visible("Dialog"));
    EXPECT_FALSE(program.visible("frmSplash"));
    EXPECT_TRUE(program.loaded("frmSplash"));
    EXPECT_EQ(program.window("Dialog").caption(), "Please Note...");
    EXPECT_EQ(program.control<QLabel>("Dialog", "Label1")->text().toStdString(),
              "You will have 80 questions and have to answer in 90 minutes or less. ");

    pressCancel();
    EXPECT_FALSE(program.visible("Dialog"));
    EXPECT_TRUE(program.loaded("Dialog"));
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(run().examCode, 1); // kept until the next menu choice
}

// Closing the notice through its window frame unloads it, unlike Cancel. The main window stays,
// and programEnds stays 0, so this close does not end the program.
TEST_F(LaunchFlow, TheNoticesCloseBoxUnloadsIt)
{
    chooseExam(1);
    pressNext();
    program.window("Dialog").form().close();
    EXPECT_FALSE(program.loaded("Dialog"));
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(program.programEnds, 0);
}

// No "Form211" is registered with addStandIn, so OK has no exam window to show. Nothing is hidden
// either: the other windows are hidden only after the exam window appears.
TEST_F(LaunchFlow, OkWithoutAnExamWindowInTheProgramLeavesEveryWindowAsItIs)
{
    chooseExam(1);
    pressNext();
    pressOk();
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_TRUE(program.visible("Dialog"));
    EXPECT_TRUE(program.loaded("frmSplash"));
}

// addStandIn registers a StandInWindow whose load hook copies run().examCode. A value of 3 shows
// the code was set before the window loaded; the initial -1 would mean it never loaded. The three
// other windows end up hidden but still loaded.
TEST_F(LaunchFlow, OkShowsTheExamWindowThenHidesTheOthers)
{
    program.addStandIn("Form211");
    chooseExam(3);
    pressNext();
    pressOk();
    ASSERT_NE(program.standIn("Form211"), nullptr);
    EXPECT_EQ(program.standIn("Form211")->examCodeAtLoad, 3);
    EXPECT_TRUE(program.visible("Form211"));
    for (const char* hidden : {"Form1", "frmSplash", "Dialog"}) {
        EXPECT_FALSE(program.visible(hidden)) << hidden;
        EXPECT_TRUE(program.loaded(hidden)) << hidden;
    }
}

// Two answers are queued because each exam choice asks for the name once. The second choice
// overwrites both fields of the run state while the notice is open, and OK reads the code when it
// is pressed, so bank 2 is the one handed over.
TEST_F(LaunchFlow, AnotherExamEntryDuringTheFlowIsTheOneThatStarts)
{
    program.addStandIn("Form211");
    program.services.input.answers = {std::string("First"), std::string("Second")};
    chooseExam(1);
    pressNext();
    chooseExam(2); // the notice is still open
    EXPECT_EQ(run().examCode, 2);
    EXPECT_EQ(run().candidateName, "Second");
    EXPECT_TRUE(program.visible("frmSplash"));
    EXPECT_TRUE(program.visible("Dialog"));

    pressOk();
    EXPECT_EQ(program.standIn("Form211")->examCodeAtLoad, 2);
}

// A review entry with the notice open sets examCode to 11 and shows "Form11" in place of the main
// window. A later OK then never creates "Form211" (live returns nullptr) and leaves the notice up,
// so OK does nothing while the code belongs to a review.
TEST_F(LaunchFlow, AReviewEntryWhileTheNoticeIsOpenMakesALaterOkDoNothing)
{
    program.addStandIn("Form211");
    program.addStandIn("Form11");
    chooseExam(1);
    pressNext();
    chooseReview(1);
    EXPECT_EQ(run().examCode, 11);
    EXPECT_TRUE(program.visible("Form11"));
    EXPECT_FALSE(program.visible("Form1"));

    pressOk();
    EXPECT_EQ(program.context.windows.live("Form211"), nullptr);
    EXPECT_TRUE(program.visible("Dialog"));
    EXPECT_TRUE(program.visible("Form11"));
}

// No review window is registered here. The code is still set to 22, but Form1 stays visible,
// because the main window is hidden only once a review window has been shown.
TEST_F(LaunchFlow, AReviewEntryWithoutItsWindowKeepsTheMainWindowOnScreen)
{
    chooseReview(2);
    EXPECT_EQ(run().examCode, 22);
    EXPECT_TRUE(program.visible("Form1"));
}

// A character key typed into any of the screen's boxes unloads the whole screen instead of editing
// the box. The store query afterwards shows the description field unchanged.
TEST_F(LaunchFlow, ACharacterKeyInTheTestInformationClosesItAtTheFirstKey)
{
    chooseExam(1);
    ui::TextBox* description = program.control<ui::TextBox>("frmSplash", "Text4");
    // The key goes to the box's inner editor(), where a real keystroke would land.
    QTest::keyClick(description->editor(), Qt::Key_A);
    EXPECT_FALSE(program.loaded("frmSplash"));
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(run().examCode, 1);
    // The key never reached the box, and the store was not touched.
    EXPECT_EQ(program.store.column("SELECT test_description FROM \"Test Information\"").front(),
              "Three practice exams.");
}

// isCharacterKey decides from the event alone. Return, Escape, Backspace and Space count as
// character keys. Tab, the arrows, function keys, lone modifiers and Alt or Ctrl chords do not,
// even when they carry text as Alt+N and Ctrl+C do.
TEST(SplashKeys, OnlyCharacterKeysCloseTheScreen)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool closes;
    };
    // Each key comes with the text a keyboard would attach to it, so the cases check key,
    // modifiers and text together.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a", true},          {Qt::Key_7, Qt::NoModifier, "7", true},
        {Qt::Key_Space, Qt::NoModifier, " ", true},      {Qt::Key_Return, Qt::NoModifier, "\r", true},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", true},  {Qt::Key_Backspace, Qt::NoModifier, "\b", true},
        {Qt::Key_Comma, Qt::NoModifier, ",", true},      {Qt::Key_A, Qt::ShiftModifier, "A", true},
        {Qt::Key_Left, Qt::NoModifier, "", false},       {Qt::Key_F1, Qt::NoModifier, "", false},
        {Qt::Key_Tab, Qt::NoModifier, "\t", false},      {Qt::Key_Shift, Qt::ShiftModifier, "", false},
        {Qt::Key_N, Qt::AltModifier, "n", false},        {Qt::Key_C, Qt::ControlModifier, "\x03", false},
    };
    for (const Case& c : cases) {
        // No widget is involved: the free function receives only the event.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        // Streaming c.key prints the Qt key code of any failing case.
        EXPECT_EQ(shell::isCharacterKey(event), c.closes) << c.key;
    }
}

// Return on the focused Next button counts as a character key, so it closes the screen and shows
// no notice. Alt+N is not a character key; it acts as Next's access key, showing the notice and
// keeping the screen loaded.
TEST_F(LaunchFlow, EnterOnNextClosesTheScreenWhileAltNMovesOn)
{
    chooseExam(1);
    auto* next = program.control<QPushButton>("frmSplash", "Command1");
    // The screen's window is made active and the button focused so that the synthetic keys arrive
    // as they would from a keyboard. Qt matches shortcuts only in the active window.
    QApplication::setActiveWindow(&program.window("frmSplash").form());
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Return);
    EXPECT_FALSE(program.loaded("frmSplash"));
    EXPECT_FALSE(program.loaded("Dialog"));

    // The first press unloaded the screen, so choosing again loads it afresh, and the button must
    // be looked up again rather than reused through the old pointer.
    chooseExam(1);
    next = program.control<QPushButton>("frmSplash", "Command1");
    QApplication::setActiveWindow(&program.window("frmSplash").form());
    next->setFocus();
    QTest::keyClick(next, Qt::Key_N, Qt::AltModifier);
    // An access key presses the button the way a click looks: down, then up a moment later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return program.visible("Dialog"); }, 2000));
    EXPECT_TRUE(program.loaded("frmSplash"));
}

// A click on a label leaves the screen loaded. A click on the frame itself, 8 pixels in from its
// bottom-right corner, unloads it.
TEST_F(LaunchFlow, AClickOnTheFramesSurfaceClosesTheScreenButNotOnItsLabels)
{
    chooseExam(1);
    QTest::mouseClick(program.control<QLabel>("frmSplash", "lblCompanyProduct"), Qt::LeftButton);
    EXPECT_TRUE(program.loaded("frmSplash"));
    auto* frame = program.control<ui::Frame>("frmSplash", "Frame1");
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 8, frame->height() - 8));
    EXPECT_FALSE(program.loaded("frmSplash"));
}

// The first launch only hides the screen, so the second launch reuses it and still shows the old
// Text1 although the store changed. Typing a key in Text1 unloads it, and the third launch reads
// "Changed".
TEST_F(LaunchFlow, TheScreenStaysLoadedSoALaterLaunchDoesNotReadTheStoreAgain)
{
    chooseExam(1);
    pressNext();
    pressCancel();
    // The six fields follow the same order as in the harness, with Text1's field first.
    program.store.setTestInformation({"Changed", "", "", "", "", ""});
    chooseExam(1);
    EXPECT_TRUE(program.visible("frmSplash"));
    EXPECT_EQ(splashText("Text1"), QStringLiteral("Operating Systems Practice"));

    // Once unloaded, the next launch loads it afresh and reads the row again.
    QTest::keyClick(program.control<ui::TextBox>("frmSplash", "Text1")->editor(), Qt::Key_X);
    chooseExam(1);
    EXPECT_EQ(splashText("Text1"), QStringLiteral("Changed"));
}

TEST_F(LaunchFlow, AnEmptyTestInformationTableLeavesTheFieldsEmpty)
{
    // An empty table gives empty boxes and no message; a missing row is not reported as a store
    // problem.
    program.store.exec("DELETE FROM \"Test Information\"");
    chooseExam(1);
    EXPECT_TRUE(program.visible("frmSplash"));
    EXPECT_EQ(splashText("Text1"), QString());
    EXPECT_EQ(splashText("Text4"), QString());
    EXPECT_TRUE(program.services.messages.calls.empty());
}

// Exit asks through the scripted message service, which answers from its queue and records the
// text, buttons and icon. No changes nothing. Yes runs the harness's end callback, counted in
// programEnds, and unloads both the main window and the screen.
TEST_F(LaunchFlow, ExitAsksAndYesEndsTheProgramWhileNoChangesNothing)
{
    chooseExam(1);
    // The answer is queued before the trigger because the question is asked inside the trigger.
    program.services.messages.answers = {ui::MessageResult::No};
    program.menuEntry("mnuFileSubExit")->trigger();
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_EQ(program.services.messages.calls[0].text, "Do you really want to Quit?");
    EXPECT_EQ(program.services.messages.calls[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(program.services.messages.calls[0].icon, ui::MessageIcon::Warning);
    EXPECT_EQ(program.programEnds, 0);
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_TRUE(program.visible("frmSplash"));

    program.services.messages.answers = {ui::MessageResult::Yes};
    program.menuEntry("mnuFileSubExit")->trigger();
    EXPECT_EQ(program.programEnds, 1);
    EXPECT_FALSE(program.loaded("Form1"));
    EXPECT_FALSE(program.loaded("frmSplash"));
}

TEST_F(LaunchFlow, ClosingTheMainWindowAsksTheExitQuestion)
{
    // One answer is queued for each close. After No the close is refused and Form1 stays on
    // screen; after Yes the program ends.
    program.services.messages.answers = {ui::MessageResult::No, ui::MessageResult::Yes};
    program.window("Form1").form().close();
    EXPECT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_TRUE(program.visible("Form1"));
    EXPECT_EQ(program.programEnds, 0);

    program.window("Form1").form().close();
    EXPECT_EQ(program.programEnds, 1);
}

// The same fixture with the single-bank demo edition.
class LaunchFlowSingleBank : public LaunchFlow {
protected:
    LaunchFlowSingleBank() : LaunchFlow(app::veskoDemoProfile()) {}
};

// The name default and the agreement label come from this edition. The notice says 15 questions
// although the harness's store still holds "80" in its sixth field, so the count comes from the
// edition. Writing examCode directly probes OK: bank 2 creates no exam window, which leaves the
// notice open for a second OK with bank 1.
TEST_F(LaunchFlowSingleBank, OnlyBankOneStartsAndTheNoticeIsTheEditions)
{
    program.addStandIn("Form211");
    chooseExam(1);
    EXPECT_EQ(program.services.input.calls.at(0).defaultText, "Candidate's Name");
    EXPECT_EQ(program.control<QLabel>("frmSplash", "Label5")->text().toStdString(),
              "Software Agreement (EULA) and  Disclaimer");
    pressNext();
    EXPECT_EQ(program.control<QLabel>("Dialog", "Label1")->text().toStdString(),
              "You will have 15 questions and have to answer in 15 minutes or less. ");
    program.context.run.examCode = 2; // no such bank in this edition
    pressOk();
    EXPECT_EQ(program.context.windows.live("Form211"), nullptr);
    program.context.run.examCode = 1;
    pressOk();
    EXPECT_TRUE(program.visible("Form211"));
}

// A store that cannot be used: one message naming the file and the problem, no file made,
// and the launch goes on with an empty screen.
TEST(LaunchFlowStoreProblems, TheCandidateIsToldOnceAndTheFlowGoesOn)
{
    // Each case spoils the store's file after the harness made it and before any launch; problem
    // is the phrase the message must contain.
    struct Case {
        const char* label;
        // A std::function lets lambdas of different types share one array.
        std::function<void(FixtureStore&)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"missing file", [](FixtureStore& s) { std::filesystem::remove(s.file()); }, "there is no such file."},
        {"not a store",
         [](FixtureStore& s) {
             std::filesystem::remove(s.file());
             // Leaves an existing file whose bytes are not a database.
             std::ofstream(s.file()) << std::string(2048, 'z');
         },
         "it is not a question bank file."},
        {"table missing", [](FixtureStore& s) { s.exec("DROP TABLE \"Test Information\""); },
         "its table \"Test Information\" is missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh harness for each case, so each spoil starts from a good store.
        ShellHarness program(app::quonProfile());
        c.spoil(program.store);
        // Records whether the spoil left a file, so the check below shows the launch neither
        // created a missing file nor removed a bad one.
        const bool existed = std::filesystem::exists(program.store.file());
        program.context.windows.show("Form1");

        program.menuEntry("mnuExamsub1")->trigger();
        ASSERT_EQ(program.services.messages.calls.size(), 1u);
        const std::string& text = program.services.messages.calls[0].text;
        // The message quotes the edition's store file name in double quotes.
        EXPECT_NE(text.find("\"quon09.mdb\""), std::string::npos) << text;
        EXPECT_NE(text.find(c.problem), std::string::npos) << text;
        EXPECT_EQ(program.services.messages.calls[0].buttons, ui::MessageButtons::Ok);
        EXPECT_EQ(std::filesystem::exists(program.store.file()), existed);

        // After the single message the screen still opens with empty boxes, and Next still leads
        // to the notice.
        EXPECT_TRUE(program.visible("frmSplash"));
        EXPECT_EQ(program.control<ui::TextBox>("frmSplash", "Text1")->text(), QString());
        program.control<QPushButton>("frmSplash", "Command1")->click();
        EXPECT_TRUE(program.visible("Dialog"));

        // The screen stays loaded: a second launch does not repeat the message.
        program.menuEntry("mnuExamsub1")->trigger();
        EXPECT_EQ(program.services.messages.calls.size(), 1u);
    }
}

} // namespace
} // namespace norvane::testing
