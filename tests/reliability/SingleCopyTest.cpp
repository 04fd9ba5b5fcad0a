// A second copy of a program on the same store: it says so in one message and ends without
// touching the store or its owner's lock; a copy that was killed, or a lock file left from
// anywhere, never blocks the next start.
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

// Until a live process holds the store's lock.
bool waitForTheLock(const fs::path& dir)
{
    for (int i = 0; i < 200 && !app::storeInUse(dir, "quon09.mdb"); ++i)
        QThread::msleep(50);
    return app::storeInUse(dir, "quon09.mdb");
}

TEST(SingleCopy, ASecondCopySaysSoOnceAndLeavesTheStoreAlone)
{
    FixtureStore store("quon09.mdb");
    store.addQuestions(1, 1, 80);
    RunningCopy first(store.dir());
    ASSERT_TRUE(waitForTheLock(store.dir()));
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

TEST(SingleCopy, OnlyItsOwnerLetsALockGo)
{
    FixtureStore store("quon09.mdb");
    store.addQuestions(1, 1, 80);
    RunningCopy first(store.dir());
    ASSERT_TRUE(waitForTheLock(store.dir()));
    {
        RunningCopy second(store.dir()); // says "already running" and waits for its OK
        QThread::msleep(500);
        second.kill();
    }
    { const app::SingleCopyLock refused(store.dir(), "quon09.mdb"); }
    EXPECT_TRUE(app::storeInUse(store.dir(), "quon09.mdb"));
    EXPECT_TRUE(app::SingleCopyLock(store.dir(), "quon09.mdb").anotherCopyRuns());
}

TEST(SingleCopy, AKilledCopyLeavesNoLockThatBlocksTheNextStart)
{
    FixtureStore store("quon09.mdb");
    {
        RunningCopy first(store.dir());
        ASSERT_TRUE(waitForTheLock(store.dir()));
        first.kill();
    }

    ui::testing::ScriptedServices services;
    app::AppContext context(app::quonProfile(), store.dir(), services.services(), [] {});
    {
        const app::SingleCopyLock next(store.dir(), "quon09.mdb");
        EXPECT_FALSE(next.anotherCopyRuns());
        EXPECT_TRUE(next.held());
        EXPECT_TRUE(app::mayStart(context, next));
        EXPECT_TRUE(services.messages.calls.empty());
    }
    EXPECT_FALSE(app::storeInUse(store.dir(), "quon09.mdb")) << "a copy that ends lets its lock go";
}

// A lock file copied from another folder, another machine or an earlier version of the program
// holds no lock: only a live process does.
TEST(SingleCopy, AStrayLockFileBlocksNothing)
{
    FixtureStore store("quon09.mdb");
    const fs::path lockFile = app::SingleCopyLock::lockFile(store.dir(), "quon09.mdb");
    for (const char* content : {"", "4242\nquon\nanother-machine\n", "1\nquon\n"}) {
        std::ofstream(lockFile, std::ios::trunc) << content;
        const app::SingleCopyLock lock(store.dir(), "quon09.mdb");
        EXPECT_TRUE(lock.held()) << content;
        EXPECT_FALSE(lock.anotherCopyRuns());
    }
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
