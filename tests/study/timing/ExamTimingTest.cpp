// The candidate's timing in the exam window, on the manual clock: the limit the countdown starts
// from, an untimed exam, the clock's modes, the warnings (once each, in every mode, never from a
// paused clock), the extension (ten times, not eleven) and what the history is handed.
#include "study/timing/CandidateTiming.h"
#include "study/timing/ExamTiming.h"
#include "tests/exam/ExamProgram.h"
#include "tests/accessibility/BusEvents.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace norvane::testing {
namespace {

using study::timing::ClockMode;
using study::timing::LimitChoice;
using study::timing::TimingSettings;

TimingSettings timingOf(LimitChoice limit, ClockMode clock = ClockMode::MinutesAndSeconds)
{
    TimingSettings s;
    s.limit = limit;
    s.clock = clock;
    return s;
}

class TimedExam : public ExamProgram {
public:
    TimedExam(const app::EditionProfile& profile, const TimingSettings& settings) : ExamProgram(profile)
    {
        fillBank(1, profile.questionsPerExam);
        // Only non-default settings are saved, so a test at the defaults finds no timing file
        // written.
        if (settings != TimingSettings{}) {
            EXPECT_TRUE(study::timing::saveTimingSettings(context, settings));
        }
    }

    void start()
    {
        startExam(1);
        // Events are processed so the exam window's queued work runs before the test looks at it.
        QApplication::processEvents();
    }
    // The edition's limit in seconds, without the chosen multiple; tests with another limit pass
    // their own figure to runUntilLeft.
    int limit() const { return context.profile.timeLimitMinutes * 60; }
    // Seconds pass on the exam's clock until `left` are left of a limit of `of` seconds.
    void runUntilLeft(int left, int of)
    {
        // countdown() is taken as the seconds already run, so with a limit of 900 and none run,
        // runUntilLeft(301, 900) passes 599 seconds; after extensions `of` must carry the added
        // 600s.
        const int run = of - left - static_cast<int>(exam().countdown().count());
        passSeconds(exam(), run);
    }
    bool ended() { return loaded("Form3"); }
    QLabel* warning() { return examControl<QLabel>(study::timing::kWarningLineName); }
    QLabel* hint() { return examControl<QLabel>(study::timing::kClockHintName); }
    QPushButton* extendButton() { return examControl<QPushButton>(study::timing::kExtendButtonName); }
    // Visibility is asked relative to the form, so it holds whether or not the window is on
    // screen.
    bool warningShown() { return warning()->isVisibleTo(&exam().form()); }
    bool extendShown() { return extendButton()->isVisibleTo(&exam().form()); }
    // A key pressed where the candidate is; a button's access key clicks it once its animation
    // has run.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        exam().form().activateWindow();
        QApplication::processEvents();
        // Without a focus widget the key goes to the form itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &exam().form(), key, modifiers);
        QTest::qWait(150);
    }
};

TEST(ExamTiming, DoubleTimeInTheDemoIsSaidInTheNoticeAndCountedDownFromThirtyMinutes)
{
    TimedExam p(app::veskoDemoProfile(), timingOf(LimitChoice::DoubleTime));
    p.context.run.examCode = 1;
    p.context.windows.show("Dialog");
    EXPECT_EQ(p.control<QLabel>("Dialog", "Label1")->text().toStdString(), p.context.profile.noticeText)
        << "the notice itself is unchanged";
    QLabel* line = p.control<QLabel>("Dialog", "lblTiming");
    EXPECT_TRUE(line->isVisibleTo(&p.window("Dialog").form()));
    EXPECT_EQ(line->text(), "Your timing: 30 minutes (double time)");

    p.control<QPushButton>("Dialog", "OKButton")->click();
    ASSERT_TRUE(p.visible("Form211"));
    // Before the first tick the clock still shows its placeholder text.
    EXPECT_EQ(p.clockText(), "ClockDisplay");
    p.passSeconds(p.exam(), 1);
    EXPECT_EQ(p.clockText(), "00:29:59");
    p.passSeconds(p.exam(), 1798);
    // After 1 + 1798 seconds, 1799 of 1800 have run, so one second is left.
    EXPECT_EQ(p.clockText(), "00:00:01");
    EXPECT_FALSE(p.ended()) << "still running past the edition's 15 minutes";
    p.passSeconds(p.exam(), 1);
    EXPECT_TRUE(p.ended());
    // The first field is the untimed flag, the third the limit in seconds (1800 here, 900 and 8100
    // below) and the fourth the extensions used.
    EXPECT_EQ(p.context.run.examTiming, (app::AttemptTiming{false, 8, 1800, 0}));
}

TEST(ExamTiming, AtTheDefaultsTheNoticeAndTheExamWindowShowNothingMore)
{
    TimedExam p(app::quonProfile(), TimingSettings{});
    p.context.run.examCode = 1;
    p.context.windows.show("Dialog");
    EXPECT_FALSE(p.control<QLabel>("Dialog", "lblTiming")->isVisibleTo(&p.window("Dialog").form()));
    p.start();
    EXPECT_EQ(p.clockText(), "ClockDisplay");
    EXPECT_FALSE(p.warningShown());
    EXPECT_FALSE(p.hint()->isVisibleTo(&p.exam().form()));
    EXPECT_FALSE(p.extendShown());
    p.passSeconds(p.exam(), 1);
    // The full edition's 90 minutes, one second in.
    EXPECT_EQ(p.clockText(), "01:29:59");
    EXPECT_FALSE(std::filesystem::exists(study::timing::timingFileOf(p.context))) << "nothing written";
    EXPECT_TRUE(p.services.messages.calls.empty());
}

TEST(ExamTiming, UntimedNeverEndsTheExamAndIsScoredWhenTheCandidateEndsIt)
{
    TimedExam p(app::quonDemoProfile(), timingOf(LimitChoice::Untimed, ClockMode::Hidden));
    BusEvents bus;
    p.start();
    EXPECT_EQ(p.clockText(), "Untimed") << "from the opening";
    EXPECT_FALSE(p.hint()->isVisibleTo(&p.exam().form())) << "an untimed clock has nothing to hide";
    p.passSeconds(p.exam(), 10 * p.limit() + 1);
    EXPECT_FALSE(p.ended());
    EXPECT_EQ(p.clockText(), "Untimed");
    EXPECT_FALSE(p.warningShown());
    EXPECT_FALSE(p.extendShown());
    EXPECT_TRUE(bus.announced().empty());
    p.examControl<QPushButton>(QStringLiteral("cmdEndExam"))->click();
    EXPECT_TRUE(p.ended());
    EXPECT_EQ(p.context.run.examSecondsUsed, 10 * p.limit() + 1);
    EXPECT_EQ(p.context.run.examTiming, (app::AttemptTiming{true, 0, 0, 0}));
}

// In every clock mode: the clock's text around the warnings, and the warnings once each.
TEST(ExamTiming, WarningsComeOnceEachInEveryClockMode)
{
    // The clock text one second before the five-minute warning, at it, and at the start, for each
    // mode.
    const struct {
        ClockMode mode;
        const char* atStart;
        const char* at301;
        const char* at300;
    } modes[] = {
        {ClockMode::MinutesAndSeconds, "ClockDisplay", "00:05:01", "00:05:00"},
        {ClockMode::MinutesOnly, "15 min", "6 min", "00:05:00"},
        {ClockMode::Hidden, "hidden", "hidden", "hidden"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(static_cast<int>(m.mode));
        // The demo's standard limit is 900 seconds, so the first run below passes 599 of them.
        TimedExam p(app::quonDemoProfile(), timingOf(LimitChoice::Standard, m.mode));
        BusEvents bus;
        p.start();
        EXPECT_EQ(p.clockText(), m.atStart);
        p.runUntilLeft(301, p.limit());
        EXPECT_EQ(p.clockText(), m.at301);
        EXPECT_FALSE(p.warningShown());
        p.passSeconds(p.exam(), 1);
        EXPECT_EQ(p.clockText(), m.at300);
        EXPECT_TRUE(p.warningShown());
        EXPECT_EQ(p.warning()->text(), "5 minutes left");
        p.runUntilLeft(61, p.limit());
        EXPECT_EQ(p.warning()->text(), "5 minutes left");
        p.passSeconds(p.exam(), 1);
        EXPECT_EQ(p.warning()->text(), "1 minute left");
        p.runUntilLeft(0, p.limit());
        EXPECT_TRUE(p.ended());
        // Each warning is announced once, in the order crossed.
        EXPECT_EQ(bus.announced(), (std::vector<QString>{"5 minutes left", "1 minute left"}));
    }
}

TEST(ExamTiming, WarningsTurnedOffStaySilentAndTicksHeldUpGiveOnlyTheLaterWarning)
{
    TimingSettings quiet;
    quiet.warnAtFiveMinutes = false;
    TimedExam p(app::quonDemoProfile(), quiet);
    BusEvents bus;
    p.start();
    p.runUntilLeft(301, p.limit());
    // Four minutes pass without a tick (a message box held the program): one warning, the later.
    p.time->advance(std::chrono::seconds(250));
    p.passSeconds(p.exam(), 1);
    EXPECT_EQ(p.clockText(), "00:00:50");
    EXPECT_EQ(bus.announced(), (std::vector<QString>{"1 minute left"}));

    TimingSettings silent;
    silent.warnAtFiveMinutes = silent.warnAtOneMinute = false;
    TimedExam q(app::quonDemoProfile(), silent);
    BusEvents quietBus;
    q.start();
    q.runUntilLeft(1, q.limit());
    EXPECT_FALSE(q.warningShown());
    EXPECT_TRUE(quietBus.announced().empty());
    // The button is offered at one second left even with both warnings turned off.
    EXPECT_TRUE(q.extendShown()) << "the extension is offered all the same";
}

TEST(ExamTiming, APausedClockGivesNoWarningAndItsWarningComesOnceWhenItRunsAgain)
{
    TimedExam p(app::quonDemoProfile(), TimingSettings{});
    BusEvents bus;
    p.start();
    p.runUntilLeft(302, p.limit());
    p.exam().togglePause();
    // Ten minutes of the candidate's pause: the ticks do not come, the time does not count.
    for (int i = 0; i < 600; ++i) {
        p.time->advance(std::chrono::seconds(1));
        p.exam().fireTimerTicks(1);
    }
    EXPECT_EQ(p.clockText(), "00:05:02");
    EXPECT_FALSE(p.warningShown());
    p.exam().togglePause();
    // Three running seconds take the clock from 302 to 299 left, crossing the five-minute
    // warning's second.
    p.passSeconds(p.exam(), 3);
    EXPECT_EQ(p.clockText(), "00:04:59");
    // Paused again over the warning's second and restarted: it is not given twice.
    p.exam().togglePause();
    p.exam().togglePause();
    // A pause and a restart with no time between, then two seconds on: the warning already given
    // is not repeated.
    p.passSeconds(p.exam(), 2);
    EXPECT_EQ(bus.announced(), (std::vector<QString>{"5 minutes left"}));
}

TEST(ExamTiming, TheExtensionAddsTenMinutesTenTimesAndNotAnEleventh)
{
    TimedExam p(app::quonDemoProfile(), TimingSettings{});
    p.start();
    int limit = p.limit();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        p.runUntilLeft(61, limit);
        EXPECT_FALSE(p.extendShown()) << "only from one minute left";
        p.passSeconds(p.exam(), 1);
        ASSERT_TRUE(p.extendShown());
        EXPECT_EQ(p.extendButton()->text(), "E&xtend by 10 minutes");
        p.extendButton()->click();
        limit += 600;
        // Clicked at 60 seconds left, the new end is 660 seconds away, shown at once.
        EXPECT_EQ(p.clockText(), "00:11:00") << "at once, not at the next tick";
        EXPECT_FALSE(p.extendShown());
        EXPECT_EQ(p.warning()->text(), QStringLiteral("Extended by 10 minutes (%1 of 10)").arg(n));
        EXPECT_EQ(p.exam().timing().extensionsUsed(), n);
    }
    p.runUntilLeft(60, limit);
    EXPECT_FALSE(p.extendShown()) << "ten are all an exam gets";
    // With ten used, extend() refuses and leaves the count at ten.
    EXPECT_FALSE(p.exam().timing().extend());
    EXPECT_EQ(p.exam().timing().extensionsUsed(), 10);
    p.runUntilLeft(1, limit);
    EXPECT_FALSE(p.ended());
    p.passSeconds(p.exam(), 1);
    EXPECT_TRUE(p.ended());
    // The seconds used are the 900 of the limit plus ten extensions of 600.
    EXPECT_EQ(p.context.run.examSecondsUsed, p.limit() + 10 * 600);
    EXPECT_EQ(p.context.run.examTiming, (app::AttemptTiming{false, 4, 900, 10}));
}

TEST(ExamTiming, TheExtensionWorksByItsAccessKeyAndItsNewEndIsWarnedOfAgain)
{
    TimedExam p(app::quonProfile(), timingOf(LimitChoice::TimeAndAHalf));
    BusEvents bus;
    p.start();
    // The full edition's 5400 seconds at time and a half make 8100, so 30 seconds are left.
    p.runUntilLeft(30, 8100);
    QWidget* focused = QApplication::focusWidget();
    p.pressKey(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(p.exam().timing().extensionsUsed(), 1);
    // 30 seconds left plus 600 makes 630, shown at once.
    EXPECT_EQ(p.clockText(), "00:10:30");
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the candidate stays where they were";
    p.runUntilLeft(0, 8700);
    EXPECT_TRUE(p.ended());
    // The extension moves the end, so the five- and one-minute warnings come again before the new
    // end at 8700.
    EXPECT_EQ(bus.announced(), (std::vector<QString>{"5 minutes left", "1 minute left", "Extended by 10 minutes (1 of 10)",
                                                     "5 minutes left", "1 minute left"}));
    EXPECT_EQ(p.context.run.examTiming, (app::AttemptTiming{false, 6, 8100, 1}));
}

TEST(ExamTiming, TheExtensionsAccessKeyDoesNothingBeforeTheLastMinute)
{
    TimedExam p(app::quonDemoProfile(), TimingSettings{});
    p.start();
    p.runUntilLeft(61, p.limit());
    p.pressKey(Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(p.exam().timing().extensionsUsed(), 0);
    EXPECT_FALSE(p.exam().timing().extend());
    // The limit has not moved: the 61 seconds that were left end the exam.
    p.passSeconds(p.exam(), 61);
    EXPECT_TRUE(p.ended());
}

TEST(ExamTiming, AHiddenClockShowsForFiveSecondsOnItsKeyPausedOrNot)
{
    TimedExam p(app::quonDemoProfile(), timingOf(LimitChoice::Standard, ClockMode::Hidden));
    p.start();
    EXPECT_EQ(p.clockText(), "hidden");
    EXPECT_TRUE(p.hint()->isVisibleTo(&p.exam().form()));
    EXPECT_EQ(p.hint()->text(), "Ctrl+T shows the time");
    p.passSeconds(p.exam(), 10);
    EXPECT_EQ(p.clockText(), "hidden");
    p.pressKey(Qt::Key_T, Qt::ControlModifier);
    // Ten seconds have run of 900, so 890 are left.
    EXPECT_EQ(p.clockText(), "00:14:50");
    p.passSeconds(p.exam(), 4);
    EXPECT_EQ(p.clockText(), "00:14:46");
    p.passSeconds(p.exam(), 1);
    // The fifth second after the key hides the clock again.
    EXPECT_EQ(p.clockText(), "hidden");

    p.exam().togglePause();
    p.pressKey(Qt::Key_T, Qt::ControlModifier);
    // While paused the time stands still at 885 seconds left, and the key still shows it.
    EXPECT_EQ(p.clockText(), "00:14:45");
    p.passSeconds(p.exam(), 5);
    EXPECT_EQ(p.clockText(), "hidden") << "hidden again though the countdown stands still";
}

} // namespace
} // namespace norvane::testing
