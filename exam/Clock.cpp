/*
 * Runs a window's clock in one of two modes. Count-up adds one per tick; count-down adds
 * runBefore_ to the time since runningSince_, which startRunning sets and pause folds into
 * runBefore_, and turns the sum into whole seconds at each tick. start and resume return without a
 * timer, so attach must come first. tick and redraw both draw through show, where a display may
 * replace the HH:MM:SS text.
 */
#include "exam/Clock.h"

#include "exam/FormatClock.h"
#include "ui/Timer.h"

#include <QLabel>

namespace norvane::exam {

Clock::Clock(std::function<std::optional<std::int64_t>()> limitSeconds, std::function<bool()> atLimit, Now now)
    : mode_(Mode::CountDown), limitSeconds_(std::move(limitSeconds)), atLimit_(std::move(atLimit)), now_(std::move(now))
{
}

void Clock::startRunning()
{
    // Only a countdown with a time source records a start, and never over a running one, so a
    // second start or a resume while running keeps the earlier start.
    if (mode_ == Mode::CountDown && now_ && !runningSince_)
        runningSince_ = now_();
}

std::chrono::milliseconds Clock::runTime() const
{
    return runBefore_ + (runningSince_ ? now_() - *runningSince_ : std::chrono::milliseconds{0});
}

void Clock::attach(QLabel& label, ui::Timer& timer)
{
    label_ = &label;
    timer_ = &timer;
    label.setText(QString::fromLatin1(kClockBeforeFirstTick));
}

void Clock::start()
{
    if (!timer_)
        return;
    timer_->setInterval(kClockIntervalMs);
    timer_->setEnabled(true);
    startRunning();
}

void Clock::pause()
{
    if (timer_)
        timer_->setEnabled(false);
    if (runningSince_) {
        runBefore_ = runTime();
        runningSince_.reset();
    }
}

void Clock::resume()
{
    if (!timer_)
        return;
    timer_->setEnabled(true);
    startRunning();
}

bool Clock::isRunning() const
{
    return timer_ && timer_->isTicking();
}

void Clock::show(std::optional<std::int64_t> limit)
{
    if (!label_)
        return;
    // With a limit the label shows what is left (a limit of 600 and a count of 598 give 2);
    // without one it shows the count.
    const std::optional<std::int64_t> left = limit ? std::optional<std::int64_t>(*limit - count_) : std::nullopt;
    std::optional<QString> text = display_ ? display_(left) : std::nullopt;
    label_->setText(text ? *text : QString::fromStdString(FormatClock(left ? *left : count_)));
}

void Clock::tick()
{
    ticked_ = true;
    if (mode_ == Mode::CountUp) {
        ++count_;
        show(std::nullopt);
        return;
    }
    // A countdown whose limit function is empty counts against a limit of 0; a function that
    // returns none makes the tick skip the handler.
    const std::optional<std::int64_t> limit = limitSeconds_ ? limitSeconds_() : std::optional<std::int64_t>(0);
    lastLimit_ = limit;
    // Rounded to the nearest second: a tick a few milliseconds early still shows its second.
    count_ = (runTime().count() + 500) / 1000;
    show(limit);
    // The time is used up: once the limit handler is done, no further tick may call it again.
    if (limit && count_ >= *limit && atLimit_ && atLimit_())
        pause();
}

void Clock::redraw()
{
    // Before the first tick the label keeps "ClockDisplay".
    if (!ticked_)
        return;
    if (mode_ == Mode::CountDown && limitSeconds_)
        lastLimit_ = limitSeconds_();
    show(mode_ == Mode::CountDown ? lastLimit_ : std::nullopt);
}

std::optional<std::int64_t> Clock::secondsLeft() const
{
    if (mode_ != Mode::CountDown || !ticked_ || !lastLimit_)
        return std::nullopt;
    return *lastLimit_ - count_;
}

} // namespace norvane::exam
