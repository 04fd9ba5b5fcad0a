// What practice costs the candidate: choosing a practice set from ten thousand attempts of 80
// questions (the rule alone, and the history's reading that feeds it), and opening the Practice
// dialog on a history of ten thousand attempts against the plain window of 30 controls in the
// same run. Figures are printed after the run.
#include "app/AppContext.h"
#include "bench/WindowBench.h"
#include "history/PastAnswers.h"
#include "history/HistoryFile.h"
#include "study/practice/PracticeRule.h"
#include "study/practice/PracticeWindows.h"
#include "tests/history/HistorySeed.h"
#include "tests/support/FixtureStore.h"
#include "ui/testing/ScriptedServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

namespace app = norvane::app;
namespace history = norvane::history;
namespace practice = norvane::study::practice;
namespace ui = norvane::ui;

struct Program {
    explicit Program(int attempts) : context(app::quonProfile(), store.dir(), services.services(), [] {})
    {
        std::vector<norvane::testing::FixtureQuestion> questions;
        for (int id = 1; id <= 80; ++id) {
            norvane::testing::FixtureQuestion q;
            q.id = id;
            q.catid = id % 8;
            questions.push_back(q);
        }
        store.addCategories({"A", "B", "C", "D", "E", "F", "G", "H"});
        store.addQuestions(1, questions);
        if (attempts > 0)
            norvane::testing::seedHistory(store.dir(), "quon", attempts, 80);
        context.windows.setManualTimers(true);
        practice::registerPracticeWindows(context);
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

// Ten thousand attempts of one bank's 80 questions, a day apart; question q of attempt a is
// wrong when (a + q) % 4 == 0, so every question has a long, mixed history.
const practice::PracticeInput& bigHistory()
{
    static const practice::PracticeInput input = [] {
        practice::PracticeInput in;
        for (int q = 1; q <= 80; ++q)
            in.bank.push_back({q, q % 8});
        in.categoryNames = {"A", "B", "C", "D", "E", "F", "G", "H"};
        in.history.answers.reserve(800000);
        for (std::int64_t a = 1; a <= 10000; ++a)
            for (int q = 1; q <= 80; ++q)
                in.history.answers.push_back({a, 1'500'000'000 + a * 86400, q, q % 8, (a + q) % 4 != 0});
        in.nowUtc = 1'500'000'000 + 10001 * 86400;
        in.passPercent = 80;
        in.seed = 42;
        return in;
    }();
    return input;
}

void BM_PlainWindow30Controls(benchmark::State& state)
{
    Program& p = programWith(0);
    for (auto _ : state)
        norvane::bench::openPaintRelease(p.context.windows, "Plain");
}
BENCHMARK(BM_PlainWindow30Controls)->Unit(benchmark::kMillisecond);

// The rule over 800,000 answers: standings, weak categories, the offer and the chosen set.
void BM_ChoosePracticeSet(benchmark::State& state)
{
    const practice::PracticeInput& input = bigHistory();
    for (auto _ : state) {
        const practice::PracticeRule rule(input);
        benchmark::DoNotOptimize(rule.offer());
        benchmark::DoNotOptimize(rule.choose({true, true, true, true}, 80));
    }
}
BENCHMARK(BM_ChoosePracticeSet)->Unit(benchmark::kMillisecond);

// Reading one bank's answers out of a file of ten thousand attempts (a third of them on bank 1).
void BM_ReadPastAnswers(benchmark::State& state)
{
    Program& p = programWith(10000);
    const auto file = history::HistoryFile(p.store.dir()).path();
    for (auto _ : state)
        benchmark::DoNotOptimize(history::readPastAnswers(file, "quon", 1));
}
BENCHMARK(BM_ReadPastAnswers)->Unit(benchmark::kMillisecond);

void BM_OpenPracticeDialog(benchmark::State& state)
{
    Program& p = programWith(static_cast<int>(state.range(0)));
    for (auto _ : state)
        norvane::bench::openPaintRelease(p.context.windows, "frmPractice");
}
BENCHMARK(BM_OpenPracticeDialog)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const auto s = norvane::bench::runWindowBenchmarks(argc, argv);
    if (const auto rule = s.find("BM_ChoosePracticeSet"); rule != s.end())
        std::printf("\nChoosing a practice set from 10,000 attempts of 80 questions: %.1f ms (target under 50 ms)\n",
                    rule->second * 1e3);
    if (const auto read = s.find("BM_ReadPastAnswers"); read != s.end())
        std::printf("Reading bank 1's answers from a history of 10,000 attempts: %.1f ms\n", read->second * 1e3);
    for (const char* name : {"BM_OpenPracticeDialog/0", "BM_OpenPracticeDialog/10000"})
        if (const auto ratio = norvane::bench::ratioToFloor(s, name))
            std::printf("%s: %.1f ms, %.2f x the plain window of 30 controls (target at most 3)\n", name,
                        s.find(name)->second * 1e3, *ratio);
    return 0;
}
