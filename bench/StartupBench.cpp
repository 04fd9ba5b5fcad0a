// What a candidate waits for at the start: the program's own start (the one-copy lock, the
// application context, every window registered, the main window shown and painted) beside the
// floor of an empty Qt window with the same menus, shown and painted, in the same run. The store
// sits in a folder on disk, as the user's copy does, so that a lock that syncs the disk shows.
#include "app/AppContext.h"
#include "app/SingleCopy.h"
#include "app/Startup.h"
#include "programs/AllWindows.h"
#include "ui/WindowNames.h"
#include "tests/support/FixtureStore.h"
#include "ui/Fonts.h"
#include "ui/Twips.h"
#include "ui/Window.h"
#include "ui/testing/ScriptedServices.h"

#include <QApplication>
#include <QLockFile>
#include <QMainWindow>
#include <QMenuBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace norvane;

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's four menus and their entries, on a bare main window.
std::unique_ptr<QMainWindow> emptyWindowWithTheSameMenus()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Norvane"));
    QMenu* exam = window->menuBar()->addMenu(QStringLiteral("&Exam"));
    for (const char* entry : {"Exam &1", "Exam &2", "Exam &3", "&Exit"})
        exam->addAction(QString::fromLatin1(entry));
    QMenu* review = window->menuBar()->addMenu(QStringLiteral("&Review"));
    for (const char* entry : {"Review &1", "Review &2", "Review &3", "Score &History..."})
        review->addAction(QString::fromLatin1(entry));
    window->menuBar()->addMenu(QStringLiteral("&Study"))->addAction(QStringLiteral("&Timing..."));
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("&Help"));
    for (const char* entry : {"&Navigation", "&Certification", "&Read Me", "&Ordering", "&About "})
        help->addAction(QString::fromLatin1(entry));
    return window;
}

// The empty window opens at the main window's size, so both paint as many pixels: the offscreen
// platform paints a window before it is maximised, and a window never sized is only 200 by 100.
void BM_EmptyWindowWithTheSameMenus(benchmark::State& state)
{
    // The main window's designed size; being resizable, it takes the menu bar's height only
    // when it is first restored.
    const QSize size = ui::TwipScale::forScreen().size(9600, 7200);
    for (auto _ : state) {
        auto window = emptyWindowWithTheSameMenus();
        window->resize(size);
        window->showMaximized();
        benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        window.reset();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmptyWindowWithTheSameMenus)->Unit(benchmark::kMillisecond);

// main() after the application object: the lock, the context, the windows, Form1 on screen.
// `takeLock` gives the one-copy lock's holder; the lock goes with it at the end of the start.
template <class TakeLock>
void startProgram(benchmark::State& state, TakeLock takeLock)
{
    testing::FixtureStore store("quon09.mdb", 3);
    store.addQuestions(1, 1, 80);
    ui::testing::ScriptedServices services;
    for (auto _ : state) {
        auto lock = takeLock(store);
        auto context = std::make_unique<app::AppContext>(app::quonProfile(), store.dir(), services.services(), [] {});
        programs::registerAllWindows(*context);
        app::Main(*context);
        benchmark::DoNotOptimize(context->windows.instance(ui::kMainWindow).form().grab());
        state.PauseTiming();
        context.reset();
        lock.reset();
        settle();
        state.ResumeTiming();
    }
}

void BM_ProgramStart(benchmark::State& state)
{
    startProgram(state, [&state](const testing::FixtureStore& store) {
        auto lock = std::make_unique<app::SingleCopyLock>(store.dir(), store.fileName());
        if (!lock->held())
            state.SkipWithError("the one-copy lock was not taken");
        return lock;
    });
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond);

// The same start with the lock the programs used to take: a pid file written and synced to the
// disk (QLockFile), for comparison.
void BM_ProgramStartWithASyncedPidFile(benchmark::State& state)
{
    startProgram(state, [&state](const testing::FixtureStore& store) {
        auto lock = std::make_unique<QLockFile>(
            QString::fromStdString(app::SingleCopyLock::lockFile(store.dir(), store.fileName()).string()));
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            state.SkipWithError("the pid lock file was not taken");
        return lock;
    });
}
BENCHMARK(BM_ProgramStartWithASyncedPidFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    // The offscreen platform warns that it cannot raise a window; on a desktop nothing is
    // written, so the warnings' writes stay out of the figures.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    norvane::ui::installFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
