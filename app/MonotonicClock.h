#pragma once
// The time the exam's countdown measures: a monotonic clock, so that neither a change of the
// wall clock nor a tick skipped while a message box or a busy store holds the program gives or
// takes exam time. The program reads the system's steady clock; tests and tools put a
// hand-driven clock in its place.
#include <chrono>

namespace norvane::app {

class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    // Time since an arbitrary fixed start; never goes back.
    virtual std::chrono::milliseconds now() const = 0;
};

class SteadyClock : public MonotonicClock {
public:
    std::chrono::milliseconds now() const override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

// Stands still until told to move on.
class ManualClock : public MonotonicClock {
public:
    std::chrono::milliseconds now() const override { return now_; }
    void advance(std::chrono::milliseconds by) { now_ += by; }

private:
    std::chrono::milliseconds now_{0};
};

} // namespace norvane::app
