#pragma once
// The clock of a clocked window: a count of one-second ticks shown through FormatClock in a
// label. The count belongs to the window's instance (hiding and unloading keep it; only a new
// instance starts from 0), while the label and the timer belong to the loaded form and are
// attached at every load.
//
//  - CountUp shows the count itself: the first tick shows 00:00:01.
//  - CountDown shows the time left, limit minus count, and calls the limit handler on the tick
//    that reaches the limit (after showing 00:00:00). The limit is asked for at every tick.
//
// The count is 64-bit: a count-up clock may run for days.
#include <QPointer>

#include <cstdint>
#include <functional>

class QLabel;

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

    explicit Clock(Mode mode) : mode_(mode) {}
    // CountDown: `limitSeconds` is read at every tick; `atLimit` runs on the tick that reaches it.
    Clock(std::function<std::int64_t()> limitSeconds, std::function<void()> atLimit);

    Mode mode() const { return mode_; }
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

    // One tick: the count goes up by one and the label shows the new time.
    void tick();

private:
    Mode mode_;
    std::int64_t count_ = 0;
    std::function<std::int64_t()> limitSeconds_;
    std::function<void()> atLimit_;
    QPointer<QLabel> label_;
    QPointer<ui::Timer> timer_;
};

} // namespace norvane::exam
