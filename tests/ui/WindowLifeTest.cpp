// A window's life: instance, loaded, visible; show, hide, unload, release; timers; the end
// of the program.
#include "tests/ui/ProbeWindow.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QMenuBar>

#include <QPointer>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

class WindowLife : public ::testing::Test {
protected:
    // registry is declared last, so programEnds and counts are made before it and outlive it; its
    // factories and its end callback point at them. Each call to the callback adds one to
    // programEnds.
    WindowLife() : registry([this] { ++programEnds; })
    {
        // With manual timers, ticks happen only when a test calls fireTimerTicks, so tick counts
        // are exact and not tied to the clock.
        registry.setManualTimers(true);
        for (const char* name : {"Anchor", "Probe"})
            registry.add(name, [this, name] { return std::make_unique<ProbeWindow>(registry, name, &counts); });
        // An anchor stays loaded, so that unloading the probe does not end the program.
        registry.show("Anchor");
    }

    ProbeWindow& probe() { return registry.instanceAs<ProbeWindow>("Probe"); }
    // Reading the control loads the window if it is not loaded, and the test of reading a control
    // without showing relies on this.
    QString probeText() { return probe().control<ui::TextBox>(QStringLiteral("Text1"))->text(); }

    int programEnds = 0;
    ProbeCounts counts;
    ui::WindowRegistry registry;
};

TEST_F(WindowLife, ShowCreatesAndLoadsOnceThenOnlyMakesVisible)
{
    EXPECT_EQ(registry.live("Probe"), nullptr);
    registry.show("Probe");
    ProbeWindow& w = probe();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.isVisible());

    w.control<ui::TextBox>(QStringLiteral("Text1"))->setText(QStringLiteral("typed"));
    w.perWindowValue = 7;
    // Showing a window that is already visible runs neither initialise nor load again, as the
    // counts of 1 below show.
    registry.show("Probe"); // already visible
    w.hide();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
    registry.show("Probe");

    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.initialisations, 1);
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(probeText(), QStringLiteral("typed"));
    EXPECT_EQ(w.perWindowValue, 7);
}

TEST_F(WindowLife, UnloadDropsControlsKeepsValuesAndTheNextShowRerunsOnlyTheLoad)
{
    registry.show("Probe");
    ProbeWindow& w = probe();
    // A QPointer turns null when the form is deleted, so it can watch the deferred deletion
    // without touching freed memory.
    QPointer<ui::FormWidget> oldForm = &w.form();
    w.control<ui::TextBox>(QStringLiteral("Text1"))->setText(QStringLiteral("typed"));
    w.perWindowValue = 7;

    registry.unload("Probe");
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.unloads, 1);
    // Unload leaves the form to the event loop's deferred deletes, and the old form is gone only
    // after the flush.
    flushDeferredDeletes();
    EXPECT_TRUE(oldForm.isNull());

    registry.show("Probe");
    // Unload keeps the instance, so the same object comes back and perWindowValue survives, while
    // the text box is made anew with "fresh".
    EXPECT_EQ(&probe(), &w);
    EXPECT_EQ(w.initialisations, 1);
    EXPECT_EQ(w.loads, 2);
    EXPECT_EQ(w.perWindowValue, 7);
    EXPECT_EQ(probeText(), QStringLiteral("fresh"));
}

TEST_F(WindowLife, ReleaseStartsTheNextUseFromZero)
{
    registry.show("Probe");
    probe().perWindowValue = 7;
    // counts.instances includes the anchor, so the check compares against the count before release
    // rather than against a fixed number.
    const int instancesBefore = counts.instances;

    registry.release("Probe");
    EXPECT_EQ(registry.live("Probe"), nullptr);
    flushDeferredDeletes();
    EXPECT_EQ(counts.destroyed, 1);

    registry.show("Probe");
    EXPECT_EQ(counts.instances, instancesBefore + 1);
    EXPECT_EQ(probe().perWindowValue, 0);
    EXPECT_EQ(probe().initialisations, 1);
    EXPECT_EQ(probe().loads, 1);
}

TEST_F(WindowLife, ReadingAControlLoadsTheWindowWithoutShowingIt)
{
    EXPECT_EQ(probeText(), QStringLiteral("fresh"));
    EXPECT_TRUE(probe().isLoaded());
    EXPECT_FALSE(probe().isVisible());
    EXPECT_EQ(probe().loads, 1);
}

TEST_F(WindowLife, HiddenAndUnloadedWindowsAreLeftAloneByHideAndUnload)
{
    registry.hide("Probe");
    registry.unload("Probe");
    EXPECT_EQ(registry.live("Probe"), nullptr);
}

TEST_F(WindowLife, TimersTickWhileLoadedVisibleOrHiddenAndStopOnUnload)
{
    registry.show("Probe");
    ProbeWindow& w = probe();
    EXPECT_EQ(w.fireTimerTicks(2), 2);
    w.hide();
    EXPECT_EQ(w.fireTimerTicks(3), 3);
    EXPECT_EQ(w.ticks, 5);

    registry.unload("Probe");
    EXPECT_TRUE(w.timers().empty());
    // After unload no timers are left, so firing reports zero ticks and the count stays at 5 (2
    // while visible plus 3 while hidden).
    EXPECT_EQ(w.fireTimerTicks(), 0);
    EXPECT_EQ(w.ticks, 5);
}

TEST_F(WindowLife, DisabledTimersAndIntervalZeroNeverTick)
{
    registry.show("Probe");
    ui::Timer* timer = probe().timers().front();
    timer->setEnabled(false);
    EXPECT_EQ(probe().fireTimerTicks(), 0);
    timer->setEnabled(true);
    // Interval zero stops ticks just as disabling does; restoring 1000 makes the next call fire
    // exactly one tick.
    timer->setInterval(0);
    EXPECT_EQ(probe().fireTimerTicks(), 0);
    timer->setInterval(1000);
    EXPECT_EQ(probe().fireTimerTicks(), 1);
}

TEST_F(WindowLife, ATickThatUnloadsItsOwnWindowEndsTheTicks)
{
    registry.show("Probe");
    ProbeWindow& w = probe();
    w.onTick = [&w] { w.unload(); };
    // Three ticks are asked for and one runs: the first tick unloads the window, which removes its
    // timers, so no further tick runs.
    EXPECT_EQ(w.fireTimerTicks(3), 1);
    EXPECT_FALSE(w.isLoaded());
    flushDeferredDeletes();
    EXPECT_EQ(w.ticks, 1);
}

// No manual timers here, so the real clock runs. A QPointer is used because unload hands the timer
// to deferred deletion together with its form.
TEST(WindowLifeClock, TheRealClockRunsWhileHiddenAndGoesWithTheControls)
{
    ui::WindowRegistry registry([] {});
    registry.add("Anchor", [&] { return std::make_unique<ProbeWindow>(registry, "Anchor"); });
    registry.add("Probe", [&] { return std::make_unique<ProbeWindow>(registry, "Probe"); });
    registry.show("Anchor");
    registry.show("Probe");
    ProbeWindow& w = registry.instanceAs<ProbeWindow>("Probe");
    QPointer<ui::Timer> timer = w.timers().front();
    w.hide();
    EXPECT_TRUE(timer->isClockRunning());
    registry.unload("Probe");
    // The timer may still exist until the flush; if it does, its clock must already have stopped.
    EXPECT_FALSE(timer && timer->isClockRunning());
    flushDeferredDeletes();
    EXPECT_TRUE(timer.isNull());
}

TEST_F(WindowLife, TheCloseBoxUnloadsByDefault)
{
    registry.show("Probe");
    probe().form().close();
    EXPECT_FALSE(probe().isLoaded());
    EXPECT_EQ(probe().unloads, 1);
}

TEST_F(WindowLife, TheProgramEndsWithItsLastLoadedWindow)
{
    registry.show("Probe");
    registry.unload("Anchor");
    EXPECT_EQ(programEnds, 0);
    // A hidden window still counts as loaded. Only the unload of the last loaded window calls the
    // end callback.
    registry.hide("Probe"); // hidden but loaded keeps the program alive
    EXPECT_EQ(programEnds, 0);
    registry.unload("Probe");
    EXPECT_EQ(programEnds, 1);
}

TEST_F(WindowLife, EndingTheProgramDropsEveryFormWithoutWindowStepsAndOnce)
{
    registry.show("Probe");
    registry.endProgram();
    // The second endProgram does nothing, so the callback runs once. Ending skips onUnload,
    // leaving unloads at 0, and no timer ticks afterwards.
    registry.endProgram();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(probe().isLoaded());
    EXPECT_EQ(probe().unloads, 0);
    EXPECT_EQ(probe().fireTimerTicks(), 0);

    // Once the program has ended, show loads nothing.
    registry.show("Probe");
    EXPECT_FALSE(probe().isLoaded());
}

// The end of the desktop session: each loaded window saves what it holds, one whose save fails
// is handed back and the others still save, then the program ends as endProgram ends it.
TEST_F(WindowLife, TheEndOfTheSessionSavesEveryLoadedWindowThenEndsTheProgram)
{
    registry.show("Probe");
    // The anchor's save throws. The failure goes to the handler passed to endSession, and the
    // probe still saves.
    registry.instanceAs<ProbeWindow>("Anchor").onSessionEnd = [] { throw std::runtime_error("disk is full"); };
    std::vector<std::string> failures;
    registry.endSession([&failures](const std::exception& e) { failures.emplace_back(e.what()); });
    EXPECT_EQ(failures, std::vector<std::string>{"disk is full"});
    EXPECT_EQ(probe().sessionSaves, 1);
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(probe().isLoaded());
    // The session end drops forms as endProgram does, without onUnload; a second endSession runs
    // no saves.
    EXPECT_EQ(probe().unloads, 0);
    registry.endSession([&failures](const std::exception& e) { failures.emplace_back(e.what()); });
    EXPECT_EQ(probe().sessionSaves, 1) << "once";
}

TEST_F(WindowLife, OneClassServesAFamilyOfNamedInstances)
{
    for (const char* name : {"Form11", "Form12"})
        registry.add(name, [this, name] { return std::make_unique<ProbeWindow>(registry, name); });
    registry.show("Form11");
    registry.show("Form12");
    auto& first = registry.instanceAs<ProbeWindow>("Form11");
    auto& second = registry.instanceAs<ProbeWindow>("Form12");
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.form().objectName(), QStringLiteral("Form11"));
    EXPECT_EQ(second.form().objectName(), QStringLiteral("Form12"));
}

TEST_F(WindowLife, NamesAreCheckedWhenRegisteredAndUsed)
{
    EXPECT_TRUE(registry.canShow("Probe"));
    EXPECT_FALSE(registry.canShow("Form211"));
    EXPECT_THROW(registry.show("Form211"), std::out_of_range);
    // A duplicate name is refused when it is added. A factory whose window carries a name other
    // than its key fails only when it is first shown.
    EXPECT_THROW(registry.add("Probe", [this] { return std::make_unique<ProbeWindow>(registry, "Probe"); }),
                 std::logic_error);
    registry.add("Wrong", [this] { return std::make_unique<ProbeWindow>(registry, "Other"); });
    EXPECT_THROW(registry.show("Wrong"), std::logic_error);
}

// A window with a menu bar, in either style: its client area keeps its designed size.
class MenuWindow : public ui::Window {
public:
    MenuWindow(ui::WindowRegistry& registry, std::string name, ui::WindowStyle style)
        : ui::Window(registry, std::move(name)), style_(style)
    {
    }

protected:
    ui::FormLook formLook() const override
    {
        return {.caption = name(), .style = style_, .clientWidthTwips = 9600, .clientHeightTwips = 7200};
    }
    void createControls(ui::FormBuilder& b) override
    {
        QMenu* menu = b.menu("mnuFile", QStringLiteral("&File"));
        b.menuItem(menu, "mnuFileExit", QStringLiteral("E&xit"), true, {});
        b.menu("mnuHelp", QStringLiteral("&Help"));
    }

private:
    ui::WindowStyle style_;
};

TEST_F(WindowLife, TheClientAreaKeepsItsSizeBelowTheMenuBarInEitherStyle)
{
    registry.add("Fixed", [this] { return std::make_unique<MenuWindow>(registry, "Fixed", ui::WindowStyle::FixedDialog); });
    registry.add("Sizable", [this] { return std::make_unique<MenuWindow>(registry, "Sizable", ui::WindowStyle::Maximised); });
    // TwipScale turns the designed twips into pixels for this screen; the client area, not the
    // whole form, must have this size.
    const QSize designed = ui::TwipScale::forScreen().size(9600, 7200);

    registry.show("Fixed");
    ui::FormWidget& fixed = registry.instance("Fixed").form();
    EXPECT_EQ(fixed.client()->size(), designed);
    // The fixed form grows by the menu bar's height, so the bar sits above the client area instead
    // of taking space from it.
    EXPECT_EQ(fixed.height(), designed.height() + fixed.menuBar()->height());
    // The menu bar keeps the application palette's window colour for a menu bar, not a colour set
    // on the form.
    EXPECT_EQ(fixed.menuBar()->palette().color(QPalette::Window),
              QApplication::palette(fixed.menuBar()).color(QPalette::Window));

    // Opened maximised; restored, it is the designed client area plus the laid-out menu bar.
    registry.show("Sizable");
    ui::FormWidget& sizable = registry.instance("Sizable").form();
    EXPECT_TRUE(sizable.windowState() & Qt::WindowMaximized);
    // showNormal restores the form from maximised, and processEvents lets the layout settle so the
    // sizes are read after the restore.
    sizable.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(sizable.client()->size(), designed);
    EXPECT_GT(sizable.menuBar()->height(), 0);
    EXPECT_EQ(sizable.height(), designed.height() + sizable.menuBar()->height());
}

} // namespace
} // namespace norvane::testing
