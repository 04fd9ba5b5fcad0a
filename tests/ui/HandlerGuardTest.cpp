// Every handler of a window runs under the failure guard, which knows how deep the window's
// handlers are nested: a window released by its own handler lives until that handler returns,
// ticks never run into an unfinished handler, a load is all or nothing, and bound controls,
// check boxes, option buttons and frames report failures like buttons do.
#include "store/BoundView.h"
#include "tests/support/FixtureStore.h"
#include "tests/ui/ProbeWindow.h"
#include "ui/Binding.h"
#include "ui/Frame.h"
#include "ui/OptionButton.h"

#include <QEventLoop>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace norvane::testing {
namespace {

// What a modal message box does to the program: an event loop of its own, inside the handler.
void runNestedEventLoop()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

class HandlerGuard : public ::testing::Test {
protected:
    HandlerGuard() : registry([] {})
    {
        registry.setManualTimers(true);
        registry.setFailureReporter([this](const std::exception& e) { reported.emplace_back(e.what()); });
        for (const char* name : {"Anchor", "Probe"})
            registry.add(name, [this, name] { return std::make_unique<ProbeWindow>(registry, name, &counts); });
        registry.show("Anchor");
    }
    ProbeWindow& probe() { return registry.instanceAs<ProbeWindow>("Probe"); }

    ProbeCounts counts;
    std::vector<std::string> reported;
    ui::WindowRegistry registry;
};

TEST_F(HandlerGuard, AWindowReleasedByItsOwnHandlerLivesUntilTheHandlerReturns)
{
    registry.show("Probe");
    int destroyedInside = -1;
    probe().onTick = [&] {
        registry.release("Probe");
        runNestedEventLoop(); // the deferred destruction is due here, and must wait
        destroyedInside = counts.destroyed;
    };
    probe().fireTimerTicks(1);
    EXPECT_EQ(destroyedInside, 0);
    EXPECT_EQ(registry.live("Probe"), nullptr);
    runNestedEventLoop();
    EXPECT_EQ(counts.destroyed, 1) << "gone once its handler has returned";
}

TEST_F(HandlerGuard, NoTickRunsIntoAnUnfinishedHandlerOfItsWindow)
{
    registry.show("Probe");
    int ticksInside = -1;
    int nested = 0;
    probe().onTick = [&] {
        if (++nested > 1)
            return;
        probe().fireTimerTicks(2); // the clock goes on while a message box is up
        ticksInside = probe().ticks;
    };
    probe().fireTimerTicks(1);
    EXPECT_EQ(ticksInside, 1) << "only the outer tick ran";
    probe().onTick = nullptr;
    probe().fireTimerTicks(1);
    EXPECT_EQ(probe().ticks, 2) << "ticks come again once the handler has returned";

    // The load step is no place for a tick either (a refusal box may show during it).
    registry.unload("Probe");
    probe().onLoaded = [&] { probe().fireTimerTicks(1); };
    const int before = probe().ticks;
    registry.show("Probe");
    EXPECT_EQ(probe().ticks, before);
}

TEST_F(HandlerGuard, ALoadIsAllOrNothing)
{
    probe().onLoaded = [] { throw std::runtime_error("the store is missing"); };
    EXPECT_THROW(registry.show("Probe"), std::runtime_error);
    EXPECT_FALSE(probe().isLoaded());
    EXPECT_TRUE(probe().timers().empty());

    probe().onLoaded = nullptr;
    registry.show("Probe");
    EXPECT_TRUE(probe().isVisible());
    EXPECT_EQ(probe().loads, 2) << "the next show loads afresh";
    EXPECT_EQ(probe().timers().size(), 1u);

    // A failure while the controls are made leaves the window unloaded too.
    bool failBuild = true;
    registry.add("Scratch", [&] {
        return std::make_unique<ScratchWindow>(registry, "Scratch", [&](ui::FormBuilder& b) {
            b.textBox("Text1", ui::TextBoxKind::SingleLine, {120, 120, 2000, 315});
            if (failBuild)
                throw std::runtime_error("no picture");
            b.textBox("Text2", ui::TextBoxKind::SingleLine, {120, 600, 2000, 315});
        });
    });
    EXPECT_THROW(registry.show("Scratch"), std::runtime_error);
    EXPECT_FALSE(registry.instance("Scratch").isLoaded());
    failBuild = false;
    registry.show("Scratch");
    EXPECT_NE(registry.instance("Scratch").control<ui::TextBox>(QStringLiteral("Text2")), nullptr);
}

// A load that fails at any of its steps runs the unload step before the form goes, so that
// nothing the failed load made (bindings, grids, views) outlives it; the retry loads afresh.
TEST_F(HandlerGuard, AFailedLoadRunsTheUnloadStepWhereverItFails)
{
    struct FailingStep {
        const char* name;
        std::function<void()> ProbeWindow::*hook;
    };
    const FailingStep steps[] = {
        {"controls", &ProbeWindow::onBuilt},
        {"load step", &ProbeWindow::onLoaded},
        {"bound views", &ProbeWindow::onViews},
    };
    for (const FailingStep& step : steps) {
        SCOPED_TRACE(step.name);
        registry.release("Probe");
        ProbeWindow& w = probe();
        w.*step.hook = [] { throw std::runtime_error("the store is missing"); };
        EXPECT_THROW(registry.show("Probe"), std::runtime_error);
        EXPECT_FALSE(w.isLoaded());
        EXPECT_EQ(w.unloads, 1) << "the failed load left its unload step undone";

        w.*step.hook = nullptr;
        registry.show("Probe");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.unloads, 1);
    }
}

// An instance whose initialisation failed (it loads the window, as the score sheet's does) is
// not kept half made: the next use makes a new one and initialises it.
TEST_F(HandlerGuard, AFailedInitialisationLeavesNoInstance)
{
    bool fail = true;
    registry.add("Initialised", [&] {
        auto window = std::make_unique<ProbeWindow>(registry, "Initialised", &counts);
        window->onInitialise = [&fail, w = window.get()] {
            w->form();
            if (fail)
                throw std::runtime_error("the score could not be worked out");
        };
        return window;
    });
    EXPECT_THROW(registry.show("Initialised"), std::runtime_error);
    EXPECT_EQ(registry.live("Initialised"), nullptr);
    fail = false;
    registry.show("Initialised");
    EXPECT_EQ(registry.instanceAs<ProbeWindow>("Initialised").initialisations, 1);
    EXPECT_TRUE(registry.instance("Initialised").isVisible());
}

TEST_F(HandlerGuard, ClicksOnCheckBoxesOptionButtonsAndFramesAreGuarded)
{
    ui::CheckBox* check = nullptr;
    ui::OptionButton* option = nullptr;
    ui::Frame* frame = nullptr;
    registry.add("Scratch", [&] {
        return std::make_unique<ScratchWindow>(registry, "Scratch", [&](ui::FormBuilder& b) {
            frame = b.frame("Frame1", QString(), {120, 120, 5000, 3000});
            check = b.checkBox("Check1", QString(), {240, 240, 1500, 300}, frame);
            option = b.optionButton("Option1", QString(), {240, 700, 1500, 300}, frame);
            b.onClick(check, [] { throw std::runtime_error("check failed"); });
            b.onClick(option, [] { throw std::runtime_error("option failed"); });
            b.onClick(frame, [] { throw std::runtime_error("frame failed"); });
        });
    });
    registry.show("Scratch");
    check->click();
    QTest::keyClick(option, Qt::Key_Space);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 10, frame->height() - 10));
    EXPECT_EQ(reported, (std::vector<std::string>{"check failed", "option failed", "frame failed"}));
}

TEST_F(HandlerGuard, ARefusedEditOfABoundControlIsReportedAndTheControlShowsTheRow)
{
    FixtureStore store("quon09.mdb", 1);
    store.addQuestions(1, 1, 2);
    store::BoundView view(store.dir(), store.fileName(), store::BoundView::Mode::Updatable);
    // A computed flag: it can be shown but never written.
    view.setRecordSource("SELECT ID, (correctanswer1 OR 1) AS anyMark FROM RAV_Exam1");
    std::unique_ptr<ui::Binding> binding;
    ui::CheckBox* check = nullptr;
    registry.add("Scratch", [&] {
        return std::make_unique<ScratchWindow>(registry, "Scratch", [&](ui::FormBuilder& b) {
            check = b.checkBox("Check1", QString(), {240, 240, 1500, 300});
        });
    });
    registry.show("Scratch");
    binding = std::make_unique<ui::Binding>(view);
    binding->bind(*check, "anyMark");
    view.refresh();
    ASSERT_TRUE(check->isChecked());

    check->click();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("computed"), std::string::npos);
    EXPECT_TRUE(check->isChecked()) << "the control shows what the row holds";
    EXPECT_FALSE(view.records().hasPendingEdit());
    EXPECT_NO_THROW(view.moveNext());
}

} // namespace
} // namespace norvane::testing
