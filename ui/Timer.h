#pragma once
// A window's timer. While enabled, with an interval above zero, and while its window is loaded
// (visible or hidden) its handler runs every interval; it goes with the window's controls when
// the window unloads. Under manual driving (tests, the render tool) the clock never starts by
// itself and fire() stands in for one tick.
#include <QObject>
#include <QTimer>

#include <functional>

namespace norvane::ui {

class Timer : public QObject {
    Q_OBJECT
public:
    Timer(QObject* parent, int intervalMs, bool enabled, std::function<void()> handler, bool manual);

    int interval() const { return interval_; }
    void setInterval(int intervalMs);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Whether ticks come: enabled with an interval above zero.
    bool isTicking() const { return enabled_ && interval_ > 0; }
    // Whether the real clock runs (never under manual driving).
    bool isClockRunning() const { return clock_.isActive(); }

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

    // Runs the handler as one tick does; false (and nothing runs) when it would not tick.
    bool fire();
    // Stops the clock for good: the window is unloading.
    void retire();

private:
    void restart();

    QTimer clock_;
    int interval_;
    bool enabled_;
    bool manual_;
    bool retired_ = false;
    std::function<void()> handler_;
};

} // namespace norvane::ui
