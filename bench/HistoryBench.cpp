// What the score history costs the candidate: opening the History window on ten thousand
// attempts of 80 questions to its first paint against the exam bench's floor (a plain window of
// 30 controls, in the same run), then with its charts, and the disk syncs one append adds to
// the score sheet. Ratios and counts are printed after the run. On a noisy machine run with
// --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true: the ratios then take
// medians of runs mixed in time.
#include "app/AppContext.h"
#include "bench/WindowBench.h"
#include "history/HistoryFile.h"
#include "history/HistoryWindows.h"
#include "tests/history/HistorySeed.h"
#include "tests/reliability/FaultyVfs.h"
#include "tests/support/FixtureStore.h"
#include "ui/testing/ScriptedServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

namespace app = norvane::app;
namespace history = norvane::history;
namespace ui = norvane::ui;

struct Program {
    explicit Program(int attempts) : context(app::quonProfile(), store.dir(), services.services(), [] {})
    {
        if (attempts > 0)
            norvane::testing::seedHistory(store.dir(), "quon", attempts, 80);
        context.windows.setManualTimers(true);
        history::registerHistoryWindows(context);
        context.windows.add("Plain", [this] { return std::make_unique<norvane::bench::PlainWindow>(context.windows); });
    }
    norvane::testing::FixtureStore store{"quon09.mdb", 3};
    ui::testing::ScriptedServices services;
    app::AppContext context;
};

Program& programWith(int attempts)
{
    static std::map<int, std::unique_ptr<Program>> programs;
    auto& slot = programs[attempts];
    if (!slot)
        slot = std::make_unique<Program>(attempts);
    return *slot;
}

void BM_PlainWindow30Controls(benchmark::State& state)
{
    Program& p = programWith(0);
    for (auto _ : state)
        norvane::bench::openPaintRelease(p.context.windows, "Plain");
}
BENCHMARK(BM_PlainWindow30Controls)->Unit(benchmark::kMillisecond);

void BM_OpenHistoryWindow(benchmark::State& state)
{
    Program& p = programWith(static_cast<int>(state.range(0)));
    for (auto _ : state)
        norvane::bench::openPaintRelease(p.context.windows, "frmHistory");
}
BENCHMARK(BM_OpenHistoryWindow)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

// The window as the candidate sees it a moment later: opened, painted, its charts drawn right
// after the first paint, and painted again.
void BM_OpenHistoryWindowWithCharts(benchmark::State& state)
{
    Program& p = programWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        p.context.windows.show("frmHistory");
        norvane::ui::Window& window = p.context.windows.instance("frmHistory");
        benchmark::DoNotOptimize(window.form().grab());
        window.fireTimerTicks();
        benchmark::DoNotOptimize(window.form().grab());
        p.context.windows.release("frmHistory");
        p.context.windows.destroyReleased();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenHistoryWindowWithCharts)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the first paint reads: the table's first page, the count and the best, the categories
// and the most missed.
void BM_ReadHistoryOverview(benchmark::State& state)
{
    Program& p = programWith(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(history::HistoryFile(p.store.dir()).readOverview("quon", 200));
}
BENCHMARK(BM_ReadHistoryOverview)->Arg(10000)->Unit(benchmark::kMillisecond);

// What the score chart reads after it.
void BM_ReadHistoryScores(benchmark::State& state)
{
    Program& p = programWith(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(history::HistoryFile(p.store.dir()).readScores("quon"));
}
BENCHMARK(BM_ReadHistoryScores)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole history as the CSV export and the practice read it.
void BM_ReadHistory(benchmark::State& state)
{
    Program& p = programWith(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(history::HistoryFile(p.store.dir()).read("quon"));
}
BENCHMARK(BM_ReadHistory)->Arg(10000)->Unit(benchmark::kMillisecond);

// One append of an 80-question attempt, as the score sheet makes it; counts the syncs.
void BM_AppendAttempt(benchmark::State& state)
{
    Program& p = programWith(10000);
    norvane::testing::FaultyVfs vfs;
    history::Attempt attempt;
    attempt.program = "quon";
    attempt.exam = 1;
    for (int q = 1; q <= 80; ++q)
        attempt.answers.push_back({q, q % 8, "2", q % 4 != 0});
    for (int c = 0; c < 8; ++c)
        attempt.categories.push_back({c, "Category", 10, 7, 70});
    long syncs = 0;
    long appends = 0;
    for (auto _ : state) {
        vfs.failAt(0, SQLITE_OK);
        history::HistoryFile(p.store.dir()).append(attempt);
        syncs += vfs.syncs();
        ++appends;
    }
    state.counters["syncs_per_append"] = static_cast<double>(syncs) / static_cast<double>(appends);
}
BENCHMARK(BM_AppendAttempt)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char** argv)
{
    const auto s = norvane::bench::runWindowBenchmarks(argc, argv);
    const auto big = s.find("BM_OpenHistoryWindow/10000");
    if (const auto ratio = norvane::bench::ratioToFloor(s, "BM_OpenHistoryWindow/10000"))
        std::printf("\nOpening the History window to its first paint (10,000 attempts of 80 questions): %.1f ms, %.2f x"
                    " the plain window of 30 controls (target at most 3)\n",
                    big->second * 1e3, *ratio);
    const auto charted = s.find("BM_OpenHistoryWindowWithCharts/10000");
    if (big != s.end() && charted != s.end())
        std::printf("With its charts drawn right after: %.1f ms in all\n", charted->second * 1e3);
    return 0;
}
