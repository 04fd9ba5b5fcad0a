#include "exam/Clock.h"

#include "exam/FormatClock.h"
#include "ui/Timer.h"

#include <QLabel>

namespace norvane::exam {

Clock::Clock(std::function<std::int64_t()> limitSeconds, std::function<void()> atLimit)
    : mode_(Mode::CountDown), limitSeconds_(std::move(limitSeconds)), atLimit_(std::move(atLimit))
{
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
}

void Clock::pause()
{
    if (timer_)
        timer_->setEnabled(false);
}

void Clock::resume()
{
    if (timer_)
        timer_->setEnabled(true);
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
    ++count_;
    if (label_)
        label_->setText(QString::fromStdString(FormatClock(limit - count_)));
    if (count_ >= limit) {
        // The time is used up: no further tick may end the exam a second time.
        pause();
        if (atLimit_)
            atLimit_();
    }
}

} // namespace norvane::exam
