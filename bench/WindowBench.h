#pragma once
// What the window benches share: the floor they measure against (a window with 30 controls,
// ten rows of a label, a text box and a button, opened, painted and released) and a reporter
// that keeps each benchmark's time for the ratios printed after the run.
#include "ui/FormBuilder.h"
#include "ui/Window.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace norvane::bench {

class PlainWindow : public ui::Window {
public:
    explicit PlainWindow(ui::WindowRegistry& registry) : ui::Window(registry, "Plain") {}

protected:
    ui::FormLook formLook() const override
    {
        return {.caption = "Plain", .style = ui::WindowStyle::Maximised, .clientWidthTwips = 12000, .clientHeightTwips = 8400};
    }
    void createControls(ui::FormBuilder& b) override
    {
        for (int row = 0; row < 10; ++row) {
            const int top = 120 + row * 600;
            b.label("Label" + std::to_string(row), QStringLiteral("Caption"), {120, top, 1500, 315});
            b.textBox("Text" + std::to_string(row), ui::TextBoxKind::MultiLineScrolling, {1800, top, 6000, 500})
                ->setText(QStringLiteral("Some text to paint"));
            b.commandButton("Command" + std::to_string(row), QStringLiteral("&Go"), {8000, top, 1500, 375}, {});
        }
    }
};

// Shows the window, paints it whole, and lets the instance go again. Every posted event is
// delivered afterwards, as the program's event loop would: left queued, they pile up, and each
// object's destruction searches the whole pile, so each opening would be slower than the last.
inline void openPaintRelease(ui::WindowRegistry& windows, const std::string& name)
{
    windows.show(name);
    benchmark::DoNotOptimize(windows.instance(name).form().grab());
    windows.release(name);
    windows.destroyReleased();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Seconds per iteration of each benchmark, by name: the median of the repetitions when the
// run repeats (--benchmark_repetitions), which a noisy machine moves least.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medians_.contains(name)))
                seconds[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (median)
                medians_.insert(name);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;

private:
    std::set<std::string> medians_;
};

// Runs the benchmarks asked for on the command line under the offscreen platform; each one's
// seconds per iteration, by name. `beforeQuit` lets go of what the benchmarks kept, while the
// application is still there.
inline std::map<std::string, double> runWindowBenchmarks(int argc, char** argv,
                                                         const std::function<void()>& beforeQuit = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (beforeQuit)
        beforeQuit();
    return reporter.seconds;
}

// The ratio of benchmark `name` to the 30-control floor, when both ran.
inline std::optional<double> ratioToFloor(const std::map<std::string, double>& seconds, const std::string& name)
{
    const auto floor = seconds.find("BM_PlainWindow30Controls");
    const auto measured = seconds.find(name);
    if (floor == seconds.end() || measured == seconds.end())
        return std::nullopt;
    return measured->second / floor->second;
}

} // namespace norvane::bench
