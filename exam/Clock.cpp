#include "exam/Clock.h"

#include "exam/FormatClock.h"
#include "ui/Timer.h"

#include <QLabel>

namespace norvane::exam {

Clock::Clock(std::function<std::int64_t()> limitSeconds, std::function<bool()> atLimit, Now now)
    : mode_(Mode::CountDown), limitSeconds_(std::move(limitSeconds)), atLimit_(std::move(atLimit)), now_(std::move(now))
{
}

void Clock::startRunning()
{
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

void Clock::tick()
{
    if (mode_ == Mode::CountUp) {
        ++count_;
        if (label_)
            label_->setText(QString::fromStdString(FormatClock(count_)));
        return;
    }
    const std::int64_t limit = limitSeconds_ ? limitSeconds_() : 0;
    // Rounded to the nearest second: a tick a few milliseconds early still shows its second.
    count_ = (runTime().count() + 500) / 1000;
    if (label_)
        label_->setText(QString::fromStdString(FormatClock(limit - count_)));
    // The time is used up: once the limit handler is done, no further tick may call it again.
    if (count_ >= limit && atLimit_ && atLimit_())
        pause();
}

} // namespace norvane::exam
