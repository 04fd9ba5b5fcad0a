// A second copy of a program on the same store: it says so in one message and ends without
// touching the store; a copy that was killed leaves no lock that blocks the next start.
#include "app/AppContext.h"
#include "app/EditionProfile.h"
#include "app/SingleCopy.h"
#include "tests/support/FixtureStore.h"
#include "ui/testing/ScriptedServices.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real program, started in the store's folder as a child process.
class RunningCopy {
public:
    explicit RunningCopy(const fs::path& dir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(QString::fromStdString(dir.string()));
        process_.start(QStringLiteral(NORVANE_PROGRAM_QUON), {});
        process_.waitForStarted();
    }
    ~RunningCopy() { kill(); }
    void kill()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill(); // SIGKILL: no chance to clean up
            process_.waitForFinished();
        }
    }

private:
    QProcess process_;
};

bool waitFor(const fs::path& file)
{
    for (int i = 0; i < 200 && !fs::exists(file); ++i)
        QThread::msleep(50);
    return fs::exists(file);
}

TEST(SingleCopy, ASecondCopySaysSoOnceAndLeavesTheStoreAlone)
{
    FixtureStore store("quon09.mdb");
    store.addQuestions(1, 1, 80);
    RunningCopy first(store.dir());
    ASSERT_TRUE(waitFor(app::SingleCopyLock::lockFile(store.dir(), "quon09.mdb")));
    const std::string bytes = bytesOf(store.file());
    const auto modified = fs::last_write_time(store.file());

    ui::testing::ScriptedServices services;
    app::AppContext context(app::quonProfile(), store.dir(), services.services(), [] {});
    const app::SingleCopyLock second(store.dir(), "quon09.mdb");
    EXPECT_TRUE(second.anotherCopyRuns());
    EXPECT_FALSE(second.held());
    EXPECT_FALSE(app::mayStart(context, second));

    ASSERT_EQ(services.messages.calls.size(), 1u);
    EXPECT_EQ(services.messages.calls[0].text, "Norvane is already running with the question bank file \"quon09.mdb\".");
    EXPECT_EQ(services.messages.calls[0].buttons, ui::MessageButtons::Ok);
    EXPECT_EQ(bytesOf(store.file()), bytes);
    EXPECT_EQ(fs::last_write_time(store.file()), modified);
}

TEST(SingleCopy, AKilledCopyLeavesNoLockThatBlocksTheNextStart)
{
    FixtureStore store("quon09.mdb");
    const fs::path lockFile = app::SingleCopyLock::lockFile(store.dir(), "quon09.mdb");
    {
        RunningCopy first(store.dir());
        ASSERT_TRUE(waitFor(lockFile));
        first.kill();
    }
    ASSERT_TRUE(fs::exists(lockFile)) << "a killed copy cannot remove its lock file";

    ui::testing::ScriptedServices services;
    app::AppContext context(app::quonProfile(), store.dir(), services.services(), [] {});
    {
        const app::SingleCopyLock next(store.dir(), "quon09.mdb");
        EXPECT_FALSE(next.anotherCopyRuns());
        EXPECT_TRUE(next.held());
        EXPECT_TRUE(app::mayStart(context, next));
        EXPECT_TRUE(services.messages.calls.empty());
    }
    EXPECT_FALSE(fs::exists(lockFile)) << "a copy that ends removes its lock";
}

TEST(SingleCopy, EachStoreHasItsOwnLock)
{
    FixtureStore store("quon09.mdb");
    const app::SingleCopyLock quon(store.dir(), "quon09.mdb");
    const app::SingleCopyLock vesko(store.dir(), "vesko09.mdb");
    EXPECT_TRUE(quon.held());
    EXPECT_TRUE(vesko.held());
}

} // namespace
} // namespace norvane::testing
