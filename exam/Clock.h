#pragma once
// The clock of a clocked window, shown through FormatClock in a label. Its count belongs to the
// window's instance (hiding and unloading keep it; only a new instance starts from 0), while
// the label and the timer belong to the loaded form and are attached at every load.
//
//  - CountUp counts one-second ticks and shows the count itself: the first tick shows 00:00:01.
//  - CountDown measures the time it has run on a monotonic clock (pauses excepted) and shows
//    at every tick the time left, limit minus the seconds run. Ticks only show the time: the
//    time of a tick skipped while a message box or a busy store held the window is not lost,
//    the next tick shows it gone. From the tick that reaches the limit
//    (after showing 00:00:00) it calls the limit handler at every tick until the handler says
//    it is done: an exam whose end failed keeps trying. The limit is asked for at every tick;
//    a countdown without a limit (an untimed exam) never calls the handler.
//
// A display may show another text in place of the time as HH:MM:SS (a clock in minutes, a
// hidden clock, "Untimed"); without one, or when it declines, the clock shows HH:MM:SS.
//
// The count is 64-bit: a count-up clock may run for days.
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QString;

namespace norvane::ui {
class Timer;
}

namespace norvane::exam {

// What a clock label reads from its window's load until the first tick.
inline constexpr const char* kClockBeforeFirstTick = "ClockDisplay";
inline constexpr int kClockIntervalMs = 1000;

class Clock {
public:
    enum class Mode { CountUp, CountDown };

    using Now = std::function<std::chrono::milliseconds()>;
    // What the label shows for the seconds left (none: no limit) in place of HH:MM:SS; none
    // keeps HH:MM:SS.
    using Display = std::function<std::optional<QString>(std::optional<std::int64_t> secondsLeft)>;

    explicit Clock(Mode mode) : mode_(mode) {}
    // CountDown: `limitSeconds` is read at every tick (none: no limit); `atLimit` runs on every
    // tick from the one that reaches it until it returns true; `now` reads the monotonic clock.
    Clock(std::function<std::optional<std::int64_t>()> limitSeconds, std::function<bool()> atLimit, Now now);
    void setDisplay(Display display) { display_ = std::move(display); }

    Mode mode() const { return mode_; }
    // CountUp: the ticks so far. CountDown: the whole seconds run at the last tick (a tick a
    // little early or late counts the second it belongs to).
    std::int64_t count() const { return count_; }

    // At every load: the label shows "ClockDisplay"; the timer's ticks are to call tick().
    // The timer is not started.
    void attach(QLabel& label, ui::Timer& timer);
    // Sets the one-second interval and lets the timer tick: the first tick comes one interval
    // later.
    void start();
    // Pause and restart (the countdown's pause control): the count and the label stand still
    // while paused; a restart begins a fresh interval.
    void pause();
    void resume();
    bool isRunning() const;

    // One tick: the count is brought up to date and the label shows the new time.
    void tick();
    // Shows the count of the last tick again, against the limit as it is now (after an
    // extension, say); nothing before the first tick.
    void redraw();
    // CountDown: the limit at the last tick less the count; none without a limit or a tick.
    std::optional<std::int64_t> secondsLeft() const;

private:
    std::chrono::milliseconds runTime() const;
    void startRunning();

    void show(std::optional<std::int64_t> limit);

    Mode mode_;
    std::int64_t count_ = 0;
    bool ticked_ = false;
    std::optional<std::int64_t> lastLimit_;
    std::function<std::optional<std::int64_t>()> limitSeconds_;
    Display display_;
    std::function<bool()> atLimit_;
    Now now_;
    // CountDown: the time run before the latest start or restart, and when that began (empty
    // while paused or not started).
    std::chrono::milliseconds runBefore_{0};
    std::optional<std::chrono::milliseconds> runningSince_;
    QPointer<QLabel> label_;
    QPointer<ui::Timer> timer_;
};

} // namespace norvane::exam
