// What a candidate waits for in the exam window: its opening (the draw, the view and the first
// question painted) against a plain window of 30 controls, and a move to the next or previous
// question with and without a changed mark. The ratios are printed after the run.
#include "app/AppContext.h"
#include "bench/WindowBench.h"
#include "exam/ExamWindows.h"
#include "exam/Form211.h"
#include "tests/support/FixtureStore.h"
#include "ui/FormBuilder.h"
#include "ui/testing/ScriptedServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

namespace app = norvane::app;
namespace ui = norvane::ui;
using norvane::testing::FixtureStore;

using norvane::bench::PlainWindow;

// An edition's program with a bank of `questions` rows and manual timers.
struct Program {
    explicit Program(int questions)
        : store("quon09.mdb", 3), context(app::quonProfile(), store.dir(), services.services(), [] {})
    {
        store.addQuestions(1, 1, questions, 7);
        context.windows.setManualTimers(true);
        context.setDrawRandom(std::make_unique<norvane::store::FixedSeedRandom>(11));
        norvane::exam::registerExamWindows(context);
        context.windows.add("Plain", [this] { return std::make_unique<PlainWindow>(context.windows); });
    }
    FixtureStore store;
    ui::testing::ScriptedServices services;
    app::AppContext context;
};

Program& programWith(int questions)
{
    static std::map<int, std::unique_ptr<Program>> programs;
    auto& slot = programs[questions];
    if (!slot)
        slot = std::make_unique<Program>(questions);
    return *slot;
}

void openPaintRelease(Program& p, const char* name)
{
    p.context.run.examCode = 1;
    p.context.run.questionNumber = 0;
    norvane::bench::openPaintRelease(p.context.windows, name);
}

void BM_PlainWindow30Controls(benchmark::State& state)
{
    Program& p = programWith(80);
    for (auto _ : state)
        openPaintRelease(p, "Plain");
}
BENCHMARK(BM_PlainWindow30Controls)->Unit(benchmark::kMillisecond);

void BM_OpenExamWindow(benchmark::State& state)
{
    Program& p = programWith(80);
    for (auto _ : state)
        openPaintRelease(p, "Form211");
}
BENCHMARK(BM_OpenExamWindow)->Unit(benchmark::kMillisecond);

// Next and Previous in turn; with range(1) set, every move first changes a mark.
void BM_MoveQuestion(benchmark::State& state)
{
    Program& p = programWith(static_cast<int>(state.range(0)));
    const bool changeMark = state.range(1) != 0;
    p.context.run.examCode = 1;
    p.context.run.questionNumber = 0;
    p.context.windows.show("Form211");
    auto& exam = p.context.windows.instanceAs<norvane::exam::Form211>("Form211");
    QCheckBox* check = exam.control<QCheckBox>(QStringLiteral("Check1"));
    bool forward = true;
    for (auto _ : state) {
        if (changeMark)
            check->setChecked(!check->isChecked());
        if (forward)
            exam.nextQuestion();
        else
            exam.previousQuestion();
        forward = !forward;
    }
    p.context.windows.release("Form211");
    p.context.windows.destroyReleased();
}
BENCHMARK(BM_MoveQuestion)
    ->ArgNames({"bank", "changed"})
    ->Args({80, 0})
    ->Args({10000, 0})
    ->Args({80, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    const auto s = norvane::bench::runWindowBenchmarks(argc, argv);
    if (const auto ratio = norvane::bench::ratioToFloor(s, "BM_OpenExamWindow"))
        std::printf("\nOpening the exam window (80 questions) / plain window of 30 controls: %.2f (target at most 3)\n",
                    *ratio);
    for (const auto& [name, secs] : s)
        if (name.rfind("BM_MoveQuestion", 0) == 0)
            std::printf("%s: %.3f ms per move, %.4f of a 16 ms frame\n", name.c_str(), secs * 1e3, secs / 0.016);
    return 0;
}
