// Study > Timing...: where the menu sits, the dialog's choices and what OK, Cancel and Restore
// defaults keep, and a file that cannot be read or written.
#include "study/timing/CandidateTiming.h"
#include "study/timing/SettingsFile.h"
#include "study/timing/TimingWindows.h"
#include "study/timing/frmTiming.h"
#include "tests/shell/ShellHarness.h"
#include "tests/support/StoreLocks.h"
#include "ui/CheckBox.h"
#include "ui/OptionButton.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using study::timing::ClockMode;
using study::timing::LimitChoice;
using study::timing::TimingSettings;

class TimingDialog : public ::testing::Test {
protected:
    // The timing windows must be registered and the main window shown before its menu entry can be
    // triggered.
    TimingDialog() : program(app::quonProfile())
    {
        study::timing::registerTimingWindows(program.context);
        program.context.windows.show("Form1");
    }
    // Opens the dialog the way a user would, through the Study > Timing... entry.
    void open() { program.menuEntry("mnuStudyTiming")->trigger(); }
    // Looks up a control by its object name on the frmTiming form.
    template <class C> C* control(const char* name) { return program.control<C>("frmTiming", name); }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    QString limitLine() { return control<QLabel>("lblLimit")->text(); }
    // What is on disk after the dialog acts; a missing file counts as the defaults.
    TimingSettings kept() { return study::timing::readSettingsFile(study::timing::timingFileOf(program.context)).value_or(TimingSettings{}); }

    ShellHarness program;
};

TEST_F(TimingDialog, TheStudyMenuStandsBetweenReviewAndHelpWithTheSpecifiedMenusUnchanged)
{
    QStringList titles;
    // Each title pairs the menu's object name with its caption, so the check covers both
    // identifiers and order.
    for (QAction* title : program.window("Form1").form().menuBar()->actions())
        titles << title->menu()->objectName() + " " + title->text();
    EXPECT_EQ(titles, (QStringList{"mnuExam &Exam", "mnuFile &Review", "mnuStudy &Study", "mnuhelp &Help"}));
    EXPECT_EQ(program.menuEntry("mnuStudyTiming")->text(), "&Timing...");
    open();
    EXPECT_TRUE(program.visible("frmTiming"));
    EXPECT_EQ(program.window("frmTiming").caption(), "Timing");
    EXPECT_TRUE(program.visible("Form1")) << "the main window stays behind the dialog";
}

TEST_F(TimingDialog, OkKeepsTheChoiceForTheNextOpeningAndCancelKeepsWhatWasThere)
{
    open();
    // First opening with no file shows the defaults: standard limit, seconds clock, both warnings
    // on.
    EXPECT_TRUE(control<ui::OptionButton>("optStandard")->isChecked());
    EXPECT_TRUE(control<ui::OptionButton>("optClockSeconds")->isChecked());
    EXPECT_TRUE(control<ui::CheckBox>("chkWarnFive")->isChecked());
    EXPECT_TRUE(control<ui::CheckBox>("chkWarnOne")->isChecked());
    // The quon profile's edition limit is 90 minutes.
    EXPECT_EQ(limitLine(), "Time limit of an exam: 90 minutes");

    click("optTimeAndAHalf");
    // 90 × 1.5 = 135.
    EXPECT_EQ(limitLine(), "Time limit of an exam: 135 minutes");
    click("optClockMinutes");
    // The click toggles the one-minute warning off.
    click("chkWarnOne");
    click("cmdOK");
    // OK saves and unloads the form, not merely hides it.
    EXPECT_FALSE(program.loaded("frmTiming"));
    TimingSettings expected;
    expected.limit = LimitChoice::TimeAndAHalf;
    expected.clock = ClockMode::MinutesOnly;
    expected.warnAtOneMinute = false;
    EXPECT_EQ(kept(), expected);

    // Reopening must show what OK saved.
    open();
    EXPECT_TRUE(control<ui::OptionButton>("optTimeAndAHalf")->isChecked());
    EXPECT_TRUE(control<ui::OptionButton>("optClockMinutes")->isChecked());
    EXPECT_FALSE(control<ui::CheckBox>("chkWarnOne")->isChecked());
    click("optUntimed");
    EXPECT_EQ(limitLine(), "No time limit: the exam ends when you end it");
    // With no limit there is nothing to count down, so the hidden-clock choice is disabled.
    EXPECT_FALSE(control<ui::OptionButton>("optClockHidden")->isEnabled()) << "nothing to count down";
    click("cmdCancel");
    // Cancel leaves the saved choice as it was and shows no message.
    EXPECT_EQ(kept(), expected);
    EXPECT_TRUE(program.services.messages.calls.empty());
}

TEST_F(TimingDialog, TheCustomFactorGoesByQuartersFromOneToTenAndChoosesCustom)
{
    open();
    auto* factor = control<QDoubleSpinBox>("spnCustom");
    EXPECT_EQ(factor->minimum(), 1.0);
    EXPECT_EQ(factor->maximum(), 10.0);
    EXPECT_EQ(factor->singleStep(), 0.25);
    // Setting the factor selects Custom by itself.
    factor->setValue(3.75);
    EXPECT_TRUE(control<ui::OptionButton>("optCustom")->isChecked());
    // 90 × 3.75 = 337.5, rounded up to 338.
    EXPECT_EQ(limitLine(), "Time limit of an exam: 338 minutes");
    factor->stepUp();
    // One step makes 4.0: 90 × 4 = 360.
    EXPECT_EQ(limitLine(), "Time limit of an exam: 360 minutes");
    click("cmdDefaults");
    EXPECT_TRUE(control<ui::OptionButton>("optStandard")->isChecked());
    click("optCustom");
    // Restore defaults also reset the factor to ×1, so Custom now shows 90 minutes.
    EXPECT_EQ(limitLine(), "Time limit of an exam: 90 minutes");
    click("cmdOK");
    EXPECT_EQ(kept().limit, LimitChoice::Custom);
    // 4 quarters is ×1.
    EXPECT_EQ(kept().customQuarters, 4);
}

// The save fails at OK: exactly one message, the dialog still closes, and no file is left behind.
TEST_F(TimingDialog, AFileThatCannotBeWrittenIsToldOnceAndTheDialogCloses)
{
    open();
    click("optDoubleTime");
    {
        ObeyFilePermissions obey;
        fs::permissions(program.store.dir(), fs::perms::owner_read | fs::perms::owner_exec);
        click("cmdOK");
        fs::permissions(program.store.dir(), fs::perms::owner_all);
    }
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_NE(program.services.messages.calls[0].text.find("could not be saved"), std::string::npos);
    EXPECT_FALSE(program.loaded("frmTiming"));
    EXPECT_FALSE(fs::exists(study::timing::timingFileOf(program.context)));
}

TEST_F(TimingDialog, ADamagedFileIsToldOnceAndTheDialogOpensAtTheDefaults)
{
    std::ofstream(study::timing::timingFileOf(program.context)) << "limit=forever\n";
    open();
    ASSERT_EQ(program.services.messages.calls.size(), 1u);
    EXPECT_NE(program.services.messages.calls[0].text.find("line 1: unknown time limit \"forever\""), std::string::npos);
    EXPECT_TRUE(control<ui::OptionButton>("optStandard")->isChecked());
    click("cmdCancel");
    open();
    // Opening again after Cancel does not tell the candidate a second time.
    EXPECT_EQ(program.services.messages.calls.size(), 1u);
}

} // namespace
} // namespace norvane::testing
