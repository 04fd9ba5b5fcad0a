// What the candidate waits for when an exam ends: from EndExam to the painted score sheet, at
// 80 questions and 10 categories, beside the floor of any window (thirty plain controls shown
// and painted) measured in the same run.
#include "app/AppContext.h"
#include "results/ResultsWindows.h"
#include "results/ScoreComputation.h"
#include "store/BoundView.h"
#include "tests/support/FixtureStore.h"
#include "ui/FormBuilder.h"
#include "ui/Fonts.h"
#include "ui/Window.h"
#include "ui/testing/ScriptedServices.h"

#include <QApplication>
#include <QLabel>

#include <benchmark/benchmark.h>

namespace {

using namespace norvane;

// Thirty labels and buttons on a form: what showing and painting any window costs.
class ThirtyControls : public ui::Window {
public:
    explicit ThirtyControls(ui::WindowRegistry& registry) : ui::Window(registry, "Floor") {}

protected:
    ui::FormLook formLook() const override
    {
        return {.caption = "Floor", .style = ui::WindowStyle::Maximised, .clientWidthTwips = 12000, .clientHeightTwips = 8000};
    }
    void createControls(ui::FormBuilder& b) override
    {
        for (int i = 0; i < 27; ++i)
            b.label({"Label", i}, QStringLiteral("Label %1").arg(i), {120 + (i % 3) * 3000, 120 + (i / 3) * 400, 2800, 345});
        for (int i = 0; i < 3; ++i)
            b.commandButton({"Command", i}, QStringLiteral("Button"), {9500, 120 + i * 600, 2000, 495}, {});
    }
};

struct Program {
    Program()
        : store("quon09.mdb", 3), context(app::quonProfile(), store.dir(), services.services(), [] {})
    {
        context.windows.setManualTimers(true);
        store.addCategories({"Installing", "Upgrading", "Booting", "Disks", "Files", "Networking", "Printing",
                             "Security", "Recovery", "Troubleshooting"});
        store.addQuestions(1, 1, 80, 10);
        store.exec("UPDATE RAV_Exam1 SET correctanswer1 = 1 WHERE ID % 4 <> 0");
        results::registerResultsWindows(context);
        context.windows.add("Floor", [this] { return std::make_unique<ThirtyControls>(context.windows); });
        context.run.examCode = 1;
        context.run.candidateName = "Bench Candidate";
    }

    // Shown and painted (timed), then gone again as the next exam would find it (not timed).
    void showAndPaint(benchmark::State& state, const char* window)
    {
        context.windows.show(window);
        benchmark::DoNotOptimize(context.windows.instance(window).form().grab());
        state.PauseTiming();
        context.windows.release(window);
        context.windows.destroyReleased();
        // What the event loop does next: pending events are handled, the unloaded form goes.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }

    testing::FixtureStore store;
    ui::testing::ScriptedServices services;
    app::AppContext context;
};

Program* running = nullptr; // made in main, after the application object

Program& program()
{
    return *running;
}

void BM_ThirtyControlFloor(benchmark::State& state)
{
    for (auto _ : state)
        program().showAndPaint(state, "Floor");
}
BENCHMARK(BM_ThirtyControlFloor)->Unit(benchmark::kMillisecond);

void BM_ScoreSheetPainted(benchmark::State& state)
{
    for (auto _ : state)
        program().showAndPaint(state, "Form3");
}
BENCHMARK(BM_ScoreSheetPainted)->Unit(benchmark::kMillisecond);

// The store work alone: the counts and the cat_scores rows, without the window.
void BM_ScoreComputationOnly(benchmark::State& state)
{
    Program& p = program();
    auto view = [&p] {
        return std::make_unique<store::BoundView>(p.store.dir(), p.store.fileName(), store::BoundView::Mode::Updatable);
    };
    auto d1 = view(), d2 = view(), d3 = view(), d4 = view();
    d3->setRecordSource("cat");
    d4->setRecordSource("cat_scores");
    for (auto _ : state)
        benchmark::DoNotOptimize(results::computeScore(app::quonProfile(), 1, {*d1, *d2, *d3, *d4}));
}
BENCHMARK(BM_ScoreComputationOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    norvane::ui::installFonts();
    Program p;
    running = &p;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
