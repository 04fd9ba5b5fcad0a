// What a candidate waits for in the exam window: its opening (the draw, the view and the first
// question painted) against a plain window of 30 controls, and a move to the next or previous
// question with and without a changed mark; the item-review list opened and a jump from it, at
// 80 and at 10,000 drawn questions. The ratios are printed after the run.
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

#include <cstdint>
#include <map>
#include <memory>

namespace {

namespace app = norvane::app;
namespace ui = norvane::ui;
using norvane::testing::FixtureStore;

using norvane::bench::PlainWindow;

app::EditionProfile drawing(int drawn)
{
    app::EditionProfile profile = app::quonProfile();
    profile.questionsPerExam = drawn;
    return profile;
}

// An edition's program with a bank of `questions` rows and manual timers; its exams draw
// `drawn` questions.
struct Program {
    explicit Program(int questions, int drawn = 80)
        : profile(drawing(drawn)), store("quon09.mdb", 3), context(profile, store.dir(), services.services(), [] {})
    {
        store.addQuestions(1, 1, questions, 7);
        context.windows.setManualTimers(true);
        context.setDrawRandom(std::make_unique<norvane::store::FixedSeedRandom>(11));
        norvane::exam::registerExamWindows(context);
        context.windows.add("Plain", [this] { return std::make_unique<PlainWindow>(context.windows); });
    }
    app::EditionProfile profile;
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

// Item review: an exam of `drawn` questions from a bank of as many, open.
struct DrawnProgram : Program {
    explicit DrawnProgram(int drawn) : Program(drawn, drawn)
    {
        context.run.examCode = 1;
        context.windows.show("Form211");
    }
    norvane::exam::Form211& exam() { return context.windows.instanceAs<norvane::exam::Form211>("Form211"); }
};

// Their exam windows stay open between benchmarks; main drops them before the application goes.
std::map<int, std::unique_ptr<DrawnProgram>>& drawnPrograms()
{
    static std::map<int, std::unique_ptr<DrawnProgram>> programs;
    return programs;
}

DrawnProgram& drawnProgram(int drawn)
{
    auto& slot = drawnPrograms()[drawn];
    if (!slot)
        slot = std::make_unique<DrawnProgram>(drawn);
    return *slot;
}

// "Review Items": the list read from the exam, shown and painted, then closed.
void BM_OpenItemReview(benchmark::State& state)
{
    DrawnProgram& p = drawnProgram(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        p.exam().reviewItems();
        benchmark::DoNotOptimize(p.context.windows.instance("frmItemReview").form().grab());
        p.context.windows.unload("frmItemReview");
        // Every posted event delivered, as the event loop would (see openPaintRelease).
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_OpenItemReview)->ArgNames({"drawn"})->Arg(80)->Arg(10000)->Unit(benchmark::kMillisecond);

// A jump between the first and the last question with nothing changed: the controls follow,
// nothing is written (the store's change counter is reported as "writes").
void BM_JumpNoChange(benchmark::State& state)
{
    DrawnProgram& p = drawnProgram(static_cast<int>(state.range(0)));
    const int last = static_cast<int>(state.range(0));
    const std::uint32_t before = p.store.changeCounter();
    bool far = true;
    for (auto _ : state) {
        p.exam().jumpTo(far ? last : 1);
        far = !far;
    }
    state.counters["writes"] = static_cast<double>(p.store.changeCounter() - before);
}
BENCHMARK(BM_JumpNoChange)->ArgNames({"drawn"})->Arg(80)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same jump after ticking the mark of the question on show: one transaction per jump.
void BM_JumpWithMarkChanged(benchmark::State& state)
{
    DrawnProgram& p = drawnProgram(static_cast<int>(state.range(0)));
    const int last = static_cast<int>(state.range(0));
    QCheckBox* mark = p.exam().control<QCheckBox>(QStringLiteral("CheckMark"));
    bool far = true;
    for (auto _ : state) {
        mark->setChecked(!mark->isChecked());
        p.exam().jumpTo(far ? last : 1);
        far = !far;
    }
}
BENCHMARK(BM_JumpWithMarkChanged)->ArgNames({"drawn"})->Arg(80)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The exam windows kept between benchmarks go before the application does.
    const auto s = norvane::bench::runWindowBenchmarks(argc, argv, [] { drawnPrograms().clear(); });
    if (const auto ratio = norvane::bench::ratioToFloor(s, "BM_OpenExamWindow"))
        std::printf("\nOpening the exam window (80 questions) / plain window of 30 controls: %.2f (target at most 3)\n",
                    *ratio);
    for (const auto& [name, secs] : s)
        if (name.rfind("BM_OpenItemReview", 0) == 0)
            if (const auto ratio = norvane::bench::ratioToFloor(s, name))
                std::printf("%s: opening the list / plain window of 30 controls: %.2f (target at most 3)\n",
                            name.c_str(), *ratio);
    for (const auto& [name, secs] : s)
        if (name.rfind("BM_Jump", 0) == 0)
            std::printf("%s: %.3f ms per jump%s\n", name.c_str(), secs * 1e3,
                        name.rfind("BM_JumpNoChange", 0) == 0 ? " (target at most 16 ms, no write)"
                                                                : " (one transaction, its sync included)");
    for (const auto& [name, secs] : s)
        if (name.rfind("BM_MoveQuestion", 0) == 0)
            std::printf("%s: %.3f ms per move, %.4f of a 16 ms frame\n", name.c_str(), secs * 1e3, secs / 0.016);
    return 0;
}
