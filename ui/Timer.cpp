/*
 * Wraps a QTimer whose clock runs only while the timer ticks, is not retired and is not driven by
 * hand. Each change of interval or enabled state restarts it.
 */
#include "ui/Timer.h"

namespace norvane::ui {

Timer::Timer(QObject* parent, int intervalMs, bool enabled, std::function<void()> handler, bool manual)
    : QObject(parent), interval_(intervalMs), enabled_(enabled), manual_(manual), handler_(std::move(handler))
{
    clock_.setTimerType(Qt::CoarseTimer);
    connect(&clock_, &QTimer::timeout, this, [this] { fire(); });
    restart();
}

void Timer::setInterval(int intervalMs)
{
    interval_ = intervalMs;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    restart();
}

bool Timer::fire()
{
    // A retired timer, a stopped one or one without a handler runs nothing, including when driven
    // by hand.
    if (retired_ || !isTicking() || !handler_)
        return false;
    handler_();
    return true;
}

void Timer::retire()
{
    retired_ = true;
    clock_.stop();
}

void Timer::restart()
{
    // Setting the interval or enabling the timer starts a fresh interval.
    clock_.stop();
    if (!manual_ && !retired_ && isTicking())
        clock_.start(interval_);
}

} // namespace norvane::ui
