// The units every question window shares: the clock text, the clocks, the answer-mode rule
// and the exhibit rule with its Return routing.
#include "app/AppContext.h"
#include "app/MonotonicClock.h"
#include "exam/AnswerMode.h"
#include "exam/Clock.h"
#include "exam/FormatClock.h"
#include "exam/OpenExhibit.h"
#include "store/BoundView.h"
#include "tests/support/FixtureStore.h"
#include "tests/ui/ProbeWindow.h"
#include "ui/OptionButton.h"
#include "ui/Timer.h"
#include "ui/WindowNames.h"
#include "ui/testing/ScriptedServices.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

// Hours, minutes and seconds come from whole division: 3725 is 3600 + 120 + 5, shown as 01:02:05;
// 360000 seconds are 100 hours, so the hour field widens to three digits; a negative count shows
// as zero.
TEST(FormatClock, ShowsHoursMinutesSecondsWithTwoDigitsAndMoreHourDigitsWhenNeeded)
{
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{60, "00:01:00"}, Case{3725, "01:02:05"},
                          Case{5399, "01:29:59"}, Case{32767, "09:06:07"}, Case{32768, "09:06:08"},
                          Case{359999, "99:59:59"}, Case{360000, "100:00:00"}, Case{-5, "00:00:00"}}) {
        EXPECT_EQ(exam::FormatClock(c.seconds), c.text) << c.seconds;
    }
}

// A window with a clock label and a timer, driven by manual ticks.
class ClockOnAWindow : public ::testing::Test {
protected:
    // Manual timers mean a tick happens only when the test calls fireTimerTicks.
    ClockOnAWindow() : registry([] {}) { registry.setManualTimers(true); }

    // Registers a factory that builds a clock label and a timer whose tick drives the clock, then
    // attaches the clock to both; showing the window again after an unload builds new controls and
    // attaches the same clock to them.
    void open(exam::Clock& clock)
    {
        registry.add("Clocked", [this, &clock] {
            return std::make_unique<ScratchWindow>(registry, "Clocked", [&clock](ui::FormBuilder& b) {
                QLabel* label = b.label("lblClock", QString(), {120, 120, 1500, 315});
                // The timer is built with interval 0; clock.start() is what sets the one-second
                // interval, as the first test checks.
                ui::Timer* timer = b.timer("Timer1", 0, true, [&clock] { clock.tick(); });
                clock.attach(*label, *timer);
            });
        });
        registry.show("Clocked");
    }
    ui::Window& window() { return registry.instance("Clocked"); }
    QString text() { return window().control<QLabel>(QStringLiteral("lblClock"))->text(); }

    ui::WindowRegistry registry;
};

TEST_F(ClockOnAWindow, CountUpReadsClockDisplayUntilStartedAndTicksFromOneSecond)
{
    exam::Clock clock(exam::Clock::Mode::CountUp);
    open(clock);
    EXPECT_EQ(text(), "ClockDisplay");
    // fireTimerTicks returns the ticks delivered, and 0 here shows the timer stays idle before
    // start().
    EXPECT_EQ(window().fireTimerTicks(3), 0) << "no tick before the clock starts";
    clock.start();
    EXPECT_EQ(window().timers().front()->interval(), 1000);
    window().fireTimerTicks(1);
    EXPECT_EQ(text(), "00:00:01");
    // 1 earlier tick + 3600 = 3601 seconds, shown as 01:00:01.
    window().fireTimerTicks(3600);
    EXPECT_EQ(text(), "01:00:01");
}

TEST_F(ClockOnAWindow, CountUpGoesOnPastTheOldSixteenBitBound)
{
    exam::Clock clock(exam::Clock::Mode::CountUp);
    open(clock);
    clock.start();
    // 32769 = 32400 + 360 + 9 seconds, so the count holds one more than the 16-bit maximum and
    // shows 09:06:09.
    window().fireTimerTicks(32769);
    EXPECT_EQ(clock.count(), 32769);
    EXPECT_EQ(text(), "09:06:09");
}

// The countdown on a hand-driven monotonic clock, with `seconds` passing before each tick.
struct CountDownOnAWindow : ClockOnAWindow {
    // Advances the manual monotonic clock by `each`, then fires one tick, so the countdown reads
    // elapsed time from time.now() instead of counting ticks.
    void pass(int ticks, std::chrono::milliseconds each = std::chrono::seconds(1))
    {
        for (int i = 0; i < ticks; ++i) {
            time.advance(each);
            window().fireTimerTicks(1);
        }
    }
    app::ManualClock time;
    int limitReads = 0;
    int ends = 0;
    bool endGoesThrough = true;
    // The countdown takes a limit source returning 5400 seconds, an end callback whose result says
    // whether the end went through, and the hand-driven time source; limitReads and ends count the
    // calls.
    exam::Clock clock{[this] { ++limitReads; return std::int64_t{5400}; },
                      [this] { ++ends; return endGoesThrough; }, [this] { return time.now(); }};
};

TEST_F(CountDownOnAWindow, ShowsTimeLeftPausesAndEndsOnceAtTheLimit)
{
    open(clock);
    // start() takes the current time as its origin, so these 30 seconds never count.
    time.advance(std::chrono::seconds(30)); // before the start: not counted
    clock.start();
    pass(1);
    EXPECT_EQ(text(), "01:29:59");
    // One second run leaves 5400 - 1 = 5399 seconds, shown as 01:29:59.
    EXPECT_EQ(limitReads, 1) << "the limit is read at every tick";

    clock.pause();
    EXPECT_FALSE(clock.isRunning());
    time.advance(std::chrono::minutes(10));
    // While paused, ten minutes of clock time and 100 fired ticks deliver nothing.
    EXPECT_EQ(window().fireTimerTicks(100), 0);
    EXPECT_EQ(text(), "01:29:59") << "paused: the clock stands still";
    clock.resume();
    EXPECT_TRUE(clock.isRunning());
    // The ten paused minutes are left out: 1 + 5398 = 5399 seconds run, one second left.
    pass(5398);
    EXPECT_EQ(text(), "00:00:01");
    EXPECT_EQ(ends, 0);
    pass(1);
    EXPECT_EQ(text(), "00:00:00");
    // The end is called once, on the tick that reaches the limit.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(window().fireTimerTicks(5), 0) << "the ended countdown ticks no more";
    EXPECT_EQ(ends, 1);
}

// The time shown is the time run, whenever the ticks come: ticks held up by a message box or a
// busy store (several seconds, then one tick), early or late ones, and several in one second.
TEST_F(CountDownOnAWindow, ShowsTheTimeRunOnTheMonotonicClockNotTheTicksThatCame)
{
    using std::chrono::milliseconds;
    // The delays add up: 995 ms already counts as one second, 995 + 1010 = 2005 ms as two, and
    // 7305 ms as seven, so the elapsed total is not simply cut to whole seconds; 67305 ms gives
    // 5400 - 67 = 5333, shown as 01:28:53.
    struct Case {
        milliseconds sinceLastTick;
        const char* shown;
    };
    open(clock);
    clock.start();
    for (const Case& c : {Case{milliseconds(995), "01:29:59"}, Case{milliseconds(1010), "01:29:58"},
                          Case{milliseconds(5000), "01:29:53"}, Case{milliseconds(0), "01:29:53"},
                          Case{milliseconds(300), "01:29:53"}, Case{milliseconds(60000), "01:28:53"}}) {
        pass(1, c.sinceLastTick);
        EXPECT_EQ(text(), c.shown) << c.sinceLastTick.count() << " ms";
    }
    // A whole exam's time spent in one box: the next tick shows the end and ends the exam.
    pass(1, std::chrono::hours(2));
    EXPECT_EQ(text(), "00:00:00");
    EXPECT_EQ(ends, 1);
}

// An end that fails is tried again at every following tick until it goes through.
TEST_F(CountDownOnAWindow, KeepsTryingToEndUntilTheEndGoesThrough)
{
    open(clock);
    clock.start();
    endGoesThrough = false;
    // End refused: the tick that reaches the limit calls it once, and each of the three ticks
    // after calls it again, making four.
    pass(5400);
    EXPECT_EQ(ends, 1);
    pass(3);
    EXPECT_EQ(ends, 4) << "every tick past the limit tries again";
    EXPECT_TRUE(clock.isRunning());
    EXPECT_EQ(text(), "00:00:00");
    // Once the end goes through, the clock stops running and later ticks call nothing.
    endGoesThrough = true;
    pass(1);
    EXPECT_EQ(ends, 5);
    EXPECT_FALSE(clock.isRunning());
    pass(3);
    EXPECT_EQ(ends, 5);
}

// The count lives in the clock object, not the form: after the reload the label reads ClockDisplay
// until start(), then 5 + 1 gives 00:00:06.
TEST_F(ClockOnAWindow, TheCountOutlivesTheFormAndContinuesAfterTheNextLoad)
{
    exam::Clock clock(exam::Clock::Mode::CountUp);
    open(clock);
    clock.start();
    window().fireTimerTicks(5);
    window().unload();
    registry.show("Clocked");
    EXPECT_EQ(text(), "ClockDisplay");
    clock.start();
    window().fireTimerTicks(1);
    EXPECT_EQ(text(), "00:00:06");
}

// Builds four option buttons and four check boxes at the same places, then findAnswerChoices
// gathers them into choices.options and choices.checks by index.
class AnswerChoicesOnAWindow : public ::testing::Test {
protected:
    AnswerChoicesOnAWindow() : registry([] {})
    {
        registry.setManualTimers(true);
        registry.add("Question", [this] {
            return std::make_unique<ScratchWindow>(registry, "Question", [](ui::FormBuilder& b) {
                for (int k = 1; k <= 4; ++k) {
                    b.optionButton("Option" + std::to_string(k), QString(), {120, 400 * k, 300, 300});
                    b.checkBox("Check" + std::to_string(k), QString(), {120, 400 * k, 300, 300});
                }
            });
        });
        registry.show("Question");
        choices = exam::findAnswerChoices(registry.instance("Question").form());
    }
    void mark(std::array<bool, 4> marks)
    {
        for (int k = 0; k < 4; ++k)
            choices.checks[k]->setChecked(marks[k]);
    }
    std::array<bool, 4> marks() const
    {
        std::array<bool, 4> out{};
        for (int k = 0; k < 4; ++k)
            out[k] = choices.checks[k]->isChecked();
        return out;
    }
    std::array<bool, 4> selected() const
    {
        std::array<bool, 4> out{};
        for (int k = 0; k < 4; ++k)
            out[k] = choices.options[k]->isChecked();
        return out;
    }

    ui::WindowRegistry registry;
    exam::AnswerChoices choices;
};

// Only the exact text single_answer shows option buttons; other case, a trailing space,
// multiple_answer and the empty string all show check boxes, and the marks are never changed.
TEST_F(AnswerChoicesOnAWindow, SetAnswerModeByQuestionType)
{
    using Marks = std::array<bool, 4>;
    struct Case {
        const char* type;
        Marks marks;
        bool options;      // option buttons shown (else check boxes)
        Marks selected;    // the options selected afterwards (single-choice only)
    };
    for (const Case& c : {
             Case{"single_answer", {false, false, true, false}, true, {false, false, true, false}},
             Case{"single_answer", {false, false, false, false}, true, {false, false, false, false}},
             // Two marks left from elsewhere: the later option wins the group, no mark changes.
             Case{"single_answer", {true, false, false, true}, true, {false, false, false, true}},
             Case{"multiple_answer", {true, true, false, false}, false, {}},
             Case{"Single_Answer", {true, false, false, false}, false, {}},
             Case{"single_answer ", {true, false, false, false}, false, {}},
             Case{"", {false, true, false, false}, false, {}},
         }) {
        // Start from the other mode, with a stale option selected.
        exam::SetAnswerMode(c.options ? QStringLiteral("multi") : QStringLiteral("single_answer"), choices);
        // The marks are set after switching to the opposite mode, so each case checks a real
        // switch.
        mark(c.marks);
        exam::SetAnswerMode(QString::fromLatin1(c.type), choices);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(choices.options[k]->isVisibleTo(choices.options[k]->window()), c.options) << c.type << k;
            EXPECT_EQ(choices.checks[k]->isVisibleTo(choices.checks[k]->window()), !c.options) << c.type << k;
        }
        EXPECT_EQ(marks(), c.marks) << "SetAnswerMode changes no mark: '" << c.type << "'";
        // Selected options only matter in option mode.
        if (c.options) {
            EXPECT_EQ(selected(), c.selected) << c.type;
        }
    }
}

// Once driveChecksFromOptions connects them, any way an option becomes ticked, whether mouse,
// arrow key, accessibility Toggle or setChecked, leaves its check box the only mark, while
// SetAnswerMode selecting an option from the marks leaves them as they were.
TEST_F(AnswerChoicesOnAWindow, AnOptionTickedAnyWayMakesItsCheckBoxTheOnlyMarkButShowingMarksDoesNot)
{
    exam::driveChecksFromOptions(registry.instance("Question"), choices);
    mark({true, false, true, false});
    exam::SetAnswerMode(QStringLiteral("single_answer"), choices);
    EXPECT_EQ(marks(), (std::array<bool, 4>{true, false, true, false})) << "selection by code marks nothing";

    QTest::mouseClick(choices.options[1], Qt::LeftButton);
    EXPECT_EQ(marks(), (std::array<bool, 4>{false, true, false, false}));
    // The window must be active and the option focused for the Down key to move the selection.
    QApplication::setActiveWindow(&registry.instance("Question").form());
    choices.options[1]->setFocus();
    QTest::keyClick(choices.options[1], Qt::Key_Down);
    EXPECT_EQ(marks(), (std::array<bool, 4>{false, false, true, false})) << "arrow keys choose too";

    // However else the option becomes ticked: the accessibility bus's Toggle, or setChecked.
    QAccessibleInterface* fourth = QAccessible::queryAccessibleInterface(choices.options[3]);
    ASSERT_NE(fourth, nullptr);
    fourth->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(marks(), (std::array<bool, 4>{false, false, false, true})) << "Toggle chooses";
    choices.options[0]->setChecked(true);
    EXPECT_EQ(marks(), (std::array<bool, 4>{true, false, false, false})) << "setChecked chooses";
    exam::SetAnswerMode(QStringLiteral("single_answer"), choices);
    EXPECT_EQ(marks(), (std::array<bool, 4>{true, false, false, false}));
}

TEST(ExhibitReturn, LeadsBackToTheWindowThatOpenedTheViewer)
{
    struct Case {
        int examCode;
        int wrongReviewCode;
        std::vector<std::string> shown;
    };
    // Exam codes 11, 22 and 33 lead to Form11, Form12 and Form13; codes 1 to 3 lead to Form211, or
    // to Form41, Form42 and Form43 when the wrong-review code is set; code 0 leads nowhere.
    for (const Case& c : {
             Case{11, 0, {"Form11"}}, Case{22, 0, {"Form12"}}, Case{33, 0, {"Form13"}},
             Case{1, 0, {"Form211"}}, Case{2, 0, {"Form211"}}, Case{3, 0, {"Form211"}},
             Case{1, 1, {"Form41"}}, Case{2, 2, {"Form42"}}, Case{3, 3, {"Form43"}},
             Case{0, 0, {}},
         }) {
        app::RunState run;
        run.examCode = c.examCode;
        run.wrongReviewCode = c.wrongReviewCode;
        EXPECT_EQ(exam::exhibitReturnWindows(run), c.shown) << c.examCode << "/" << c.wrongReviewCode;
    }
}

// A stand-in viewer that counts how often it was asked to show the exhibit of the moment.
class ViewerStandIn : public ScratchWindow, public exam::ExhibitViewer {
public:
    // Registers under the exhibit viewer's name and keeps references to the run's exhibit path and
    // a result string, so showExhibit copies the path as it stands at call time.
    ViewerStandIn(ui::WindowRegistry& registry, std::string& shownPath, const std::string& exhibitPath)
        : ScratchWindow(registry, ui::kExhibitViewer, [](ui::FormBuilder&) {}),
          shown_(shownPath), path_(exhibitPath)
    {
    }
    void showExhibit() override { shown_ = path_; }

private:
    // Both members are references, so the strings they name must outlive the viewer; here they are
    // fixture members.
    std::string& shown_;
    const std::string& path_;
};

class OpenExhibitRule : public ::testing::TestWithParam<const app::EditionProfile*> {
protected:
    OpenExhibitRule()
        : store(GetParam()->storeFileName, GetParam()->bankCount),
          context(*GetParam(), store.dir(), services.services(), [] {})
    {
        context.windows.setManualTimers(true);
        context.windows.add("Opener", [this] {
            return std::make_unique<ScratchWindow>(context.windows, "Opener", [](ui::FormBuilder&) {});
        });
        context.windows.add(ui::kExhibitViewer, [this] {
            return std::make_unique<ViewerStandIn>(context.windows, refreshedTo, context.run.exhibitPath);
        });
        FixtureQuestion with;
        with.id = 1;
        with.diagram = "b1-one.png";
        store.addQuestion(1, with);
        FixtureQuestion without;
        without.id = 2;
        store.addQuestion(1, without);
        FixtureQuestion other;
        other.id = 3;
        other.diagram = "b1-three.png";
        store.addQuestion(1, other);
        // Ordering by ID makes moveFirst, moveNext and moveLast reach ids 1, 2 and 3.
        view.setRecordSource("SELECT * FROM RAV_Exam1 ORDER BY ID");
        view.refresh();
        context.windows.show("Opener");
    }

    FixtureStore store;
    ui::testing::ScriptedServices services;
    app::AppContext context;
    // Declared after store, so store is built first and store.dir() is ready when the view opens.
    store::BoundView view{store.dir(), store.fileName(), store::BoundView::Mode::ReadOnly};
    std::string refreshedTo;
};

TEST_P(OpenExhibitRule, OpensOnlyForAQuestionWithAnExhibitAndHidesTheOpenerInThreeBankEditions)
{
    ui::Window& opener = context.windows.instance("Opener");
    view.moveNext(); // question 2: no exhibit
    context.run.exhibitPath = "stale.png";
    exam::OpenExhibit(context, opener, view);
    // A question without an exhibit clears the stale path and opens no viewer.
    EXPECT_EQ(context.run.exhibitPath, "");
    EXPECT_EQ(context.windows.live(ui::kExhibitViewer), nullptr);
    EXPECT_TRUE(opener.isVisible());

    view.moveFirst();
    exam::OpenExhibit(context, opener, view);
    EXPECT_EQ(context.run.exhibitPath, "b1-one.png");
    EXPECT_TRUE(context.windows.instance(ui::kExhibitViewer).isVisible());
    EXPECT_EQ(opener.isVisible(), GetParam()->isSingleBank());
    // The viewer built by this open never had showExhibit called, so refreshedTo is still empty.
    EXPECT_EQ(refreshedTo, "") << "a fresh viewer reads the picture in its own load";

    // The viewer still open (the opener stays visible in single-bank editions): the next
    // question's exhibit comes to the front in it.
    view.moveLast();
    exam::OpenExhibit(context, opener, view);
    // With the viewer still live, opening again calls showExhibit, which copies the current
    // exhibit path.
    EXPECT_EQ(refreshedTo, "b1-three.png");
}

TEST_P(OpenExhibitRule, AViewWithoutACurrentRowOpensNothing)
{
    view.moveLast();
    // moveNext from the last row leaves the view with no current row.
    view.moveNext(); // past the end
    exam::OpenExhibit(context, context.windows.instance("Opener"), view);
    EXPECT_EQ(context.windows.live(ui::kExhibitViewer), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Editions, OpenExhibitRule, ::testing::Values(&app::quonProfile(), &app::quonDemoProfile()),
                         [](const auto& p) { return p.param->edition; });

} // namespace
} // namespace norvane::testing
