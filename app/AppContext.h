#pragma once
// The one application context of a running program: its edition profile, the run state the
// windows hand values through, the services, the window registry and the working directory
// (where the store file is looked up). Made once in main (or a test) and passed by reference.
#include "app/EditionProfile.h"
#include "app/MonotonicClock.h"
#include "app/PracticeRun.h"
#include "app/RunState.h"
#include "store/Random.h"
#include "ui/Services.h"
#include "ui/WindowRegistry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace norvane::app {

class AppContext {
public:
    // `endProgram` stops the event loop when the program ends.
    AppContext(const EditionProfile& profile, std::filesystem::path workDir, ui::Services services,
               std::function<void()> endProgram);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    const EditionProfile& profile;
    RunState run;
    ui::Services services;
    const std::filesystem::path workDir;
    ui::WindowRegistry windows;
    // The practice set chosen for the next exam window, or running in it; none for an exam.
    std::optional<PracticeRun> practice;
    // Set by "Practice These..." for the Practice dialog's next opening.
    std::optional<PracticePreset> practicePreset;

    // Shows the named window when this program has it; false (and nothing happens) otherwise.
    bool showIfPresent(const std::string& windowName);

    // Where the question draw takes its random fractions: seeded from the clock unless a
    // test or a benchmark puts a fixed seed in its place.
    store::RandomSource& drawRandom() { return *drawRandom_; }
    void setDrawRandom(std::unique_ptr<store::RandomSource> source) { drawRandom_ = std::move(source); }

    // What the exam's countdown measures elapsed time on: the system's steady clock unless a
    // test puts a hand-driven one in its place.
    const MonotonicClock& monotonicClock() const { return *monotonicClock_; }
    void setMonotonicClock(std::unique_ptr<MonotonicClock> clock) { monotonicClock_ = std::move(clock); }

private:
    std::unique_ptr<store::RandomSource> drawRandom_ = std::make_unique<store::ClockSeededRandom>();
    std::unique_ptr<MonotonicClock> monotonicClock_ = std::make_unique<SteadyClock>();
};

} // namespace norvane::app
