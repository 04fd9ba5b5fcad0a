// The per-user copy of an installed run folder: made once, private, kept, completed, and replaced
// (the newest old one kept beside it) only when the installed store carries another bank stamp
// and no program runs in the copy.
#include "app/StoreLock.h"
#include "launcher/BankStamp.h"
#include "launcher/LaunchPaths.h"
#include "launcher/UserCopy.h"
#include "tests/install/StampedStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using launcher::UserCopyAction;

// Missing parent folders are made first; an existing file is overwritten.
void writeText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// symlink_status reports a link itself rather than its target, and the mask keeps only the
// permission bits, so the result compares directly with fs::perms values.
fs::perms modeOf(const fs::path& path)
{
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

// A process that holds the one-copy lock of a store folder until it is killed, as a running
// program does.
class LockHolder {
public:
    // The pipe makes the constructor wait until the child has tried the lock, so held() is settled
    // before the test goes on.
    LockHolder(const fs::path& folder, const std::string& store)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            // The lock lives in the child, which pauses forever, so it is held until end() kills
            // the child.
            const app::StoreLock lock(folder, store);
            const char held = lock.state() == app::StoreLock::State::Held ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        // If the child dies before writing, the read gets nothing and held stays false.
        char held = 'n';
        (void)!::read(ready[0], &held, 1);
        ::close(ready[0]);
        held_ = held == 'y';
    }
    ~LockHolder() { end(); }
    bool held() const { return held_; }
    // Killing and then reaping the child releases its lock; pid_ is reset, so later calls and the
    // destructor do nothing.
    void end()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

class UserCopyTest : public ::testing::Test {
protected:
    // Each test gets an installed folder holding a store stamped 100, two content files and a
    // running program's leftovers, all read-only, and a user folder that does not exist yet.
    UserCopyTest()
    {
        request_.installedFolder = temp_.path() / "usr" / "share" / "norvane" / "quon";
        request_.userFolder = temp_.path() / "home" / ".local" / "share" / "norvane" / "quon";
        // Only home is made here; the folders under it are left for the launcher to create, which
        // the permission tests rely on.
        fs::create_directories(temp_.path() / "home");
        request_.storeFileName = "quon09.mdb";
        fs::create_directories(request_.installedFolder);
        writeStampedStore(installedStore(), 100);
        writeText(request_.installedFolder / "exhibits" / "q1.png", "picture");
        writeText(request_.installedFolder / "help" / "index.html", "<p>help</p>");
        // What a program run in the installed folder would leave: never part of a copy.
        writeText(request_.installedFolder / "quon09.mdb.lock", "");
        writeText(request_.installedFolder / "quon09.mdb-journal", "");
        // Installed files are read-only; the user's copy must not be.
        for (const auto& entry : fs::recursive_directory_iterator(request_.installedFolder))
            if (entry.is_regular_file())
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    fs::path installedStore() const { return request_.installedFolder / request_.storeFileName; }
    fs::path copyStore() const { return request_.userFolder / request_.storeFileName; }
    // Paths in the folder that holds the copy, where backups and staging folders appear.
    fs::path beside(const std::string& name) const { return request_.userFolder.parent_path() / name; }
    // What lies beside the copy, but for the file the launchers take turns on.
    std::vector<std::string> siblings() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(request_.userFolder.parent_path()))
            if (entry.path().filename() != ".quon.turn")
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir temp_;
    launcher::UserCopyRequest request_;
};

TEST_F(UserCopyTest, FirstStartMakesAPrivateCopyWithoutTheFilesOfARunningProgram)
{
    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Created);
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
    EXPECT_EQ(readText(request_.userFolder / "exhibits" / "q1.png"), "picture");
    EXPECT_EQ(readText(request_.userFolder / "help" / "index.html"), "<p>help</p>");
    EXPECT_FALSE(fs::exists(request_.userFolder / "quon09.mdb.lock"));
    EXPECT_FALSE(fs::exists(request_.userFolder / "quon09.mdb-journal"));
    // Others on the machine may not read a candidate's answers and name.
    const fs::path home = temp_.path() / "home";
    // Every folder the launcher created, from .local down to exhibits, must be 0700.
    for (const fs::path& folder : {home / ".local", home / ".local" / "share", home / ".local" / "share" / "norvane",
                                   request_.userFolder, request_.userFolder / "exhibits"})
        EXPECT_EQ(modeOf(folder), fs::perms::owner_all) << folder;
    // Copied files lose the installed read-only mode and become 0600.
    for (const fs::path& file : {copyStore(), request_.userFolder / "exhibits" / "q1.png"})
        EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write) << file;
    EXPECT_EQ(siblings(), std::vector<std::string>{"quon"}); // no staging folder left behind
}

TEST_F(UserCopyTest, TheLaunchersFolderIsMadePrivateAlsoWhenAnEarlierOneLeftItOpen)
{
    // The launcher's folder exists beforehand with mode 0755 and must come out 0700.
    fs::create_directories(request_.userFolder.parent_path());
    fs::permissions(request_.userFolder.parent_path(), fs::perms::owner_all | fs::perms::group_read
                        | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    launcher::prepareUserCopy(request_);
    EXPECT_EQ(modeOf(request_.userFolder.parent_path()), fs::perms::owner_all);
    // home was made by the test, so its mode must match the temporary folder's, untouched by the
    // launcher.
    EXPECT_EQ(modeOf(temp_.path() / "home"), modeOf(temp_.path())) << "a folder the launcher did not make is left alone";
}

TEST_F(UserCopyTest, LaterStartsKeepTheCopyAndOnlyAddWhatItLacks)
{
    launcher::prepareUserCopy(request_);
    setBankStamp(copyStore(), 100); // the user's copy is written to by the program
    writeText(request_.userFolder / "exhibits" / "q1.png", "the user's own");
    fs::remove_all(request_.userFolder / "help");
    // Now the copy has a user-changed picture, lacks the whole help folder, and the install has
    // gained a page.
    writeText(request_.installedFolder / "help" / "new-page.html", "new");

    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Reused);
    EXPECT_EQ(readText(request_.userFolder / "exhibits" / "q1.png"), "the user's own");
    EXPECT_EQ(readText(request_.userFolder / "help" / "new-page.html"), "new");
    // Only the help folder was missing, and its two pages are what comes back; the changed picture
    // stays as the user left it.
    EXPECT_EQ(result.restored.size(), 2u);
    EXPECT_FALSE(fs::exists(request_.userFolder / "quon09.mdb.lock")) << "a lock is never restored";
    EXPECT_EQ(siblings(), std::vector<std::string>{"quon"});
}

TEST_F(UserCopyTest, AStoreTheUserDeletedComesBack)
{
    launcher::prepareUserCopy(request_);
    fs::remove(copyStore());
    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Reused);
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
}

TEST_F(UserCopyTest, OnlyAnotherInstalledStampReplacesTheCopy)
{
    struct Case {
        int installed;
        int copy;
        UserCopyAction expected;
    };
    // The stamp is a digest of the content: any other one means other banks, older or newer.
    for (const Case c : {Case{100, 100, UserCopyAction::Reused}, Case{99, 100, UserCopyAction::Replaced},
                         Case{101, 100, UserCopyAction::Replaced}}) {
        // Removing the whole parent folder makes every case start from a fresh first copy.
        fs::remove_all(request_.userFolder.parent_path());
        launcher::prepareUserCopy(request_);
        // Cases: installed 100 over copy 100 is reused; 99 or 101 over 100 both replace.
        setBankStamp(copyStore(), c.copy);
        setBankStamp(installedStore(), c.installed);
        const auto result = launcher::prepareUserCopy(request_);
        EXPECT_EQ(result.action, c.expected) << c.installed << " over " << c.copy;
        // No kCarriedFile was ever written in these copies, so none is reported carried.
        EXPECT_FALSE(result.historyCarried) << "there was no history to carry";
    }
}

TEST_F(UserCopyTest, ReplacingKeepsOnlyTheNewestBackupAndCarriesTheHistoryOver)
{
    launcher::prepareUserCopy(request_);
    writeText(request_.userFolder / "notes.txt", "first copy");
    writeText(request_.userFolder / launcher::kCarriedFile, "history 1");
    writeText(request_.userFolder / "timing-quon.conf", "limit=1.5\n");
    // Besides the history, the copy holds a timing file and a damaged timing file; a backup with
    // another name lies beside it.
    writeText(request_.userFolder / "timing-quon-damaged-20261213-101010.conf", "limit=?\n");
    writeText(beside("quon.backup-2"), "left by an earlier launcher");

    setBankStamp(installedStore(), 200);
    const auto first = launcher::prepareUserCopy(request_);
    EXPECT_EQ(first.action, UserCopyAction::Replaced);
    // The old copy becomes quon.backup, and the carried history and timing file are copied into
    // the new copy as 0600 while also staying in the backup; the damaged timing file is not
    // carried.
    EXPECT_EQ(first.backup, beside("quon.backup"));
    EXPECT_TRUE(first.historyCarried);
    EXPECT_EQ(readText(beside("quon.backup") / "notes.txt"), "first copy");
    EXPECT_EQ(launcher::readBankStamp(beside("quon.backup") / "quon09.mdb"), 100);
    EXPECT_FALSE(fs::exists(request_.userFolder / "notes.txt"));
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 200);
    EXPECT_EQ(readText(request_.userFolder / launcher::kCarriedFile), "history 1");
    EXPECT_EQ(modeOf(request_.userFolder / launcher::kCarriedFile), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readText(beside("quon.backup") / launcher::kCarriedFile), "history 1");
    EXPECT_EQ(readText(request_.userFolder / "timing-quon.conf"), "limit=1.5\n") << "the timing goes along";
    EXPECT_EQ(modeOf(request_.userFolder / "timing-quon.conf"), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(request_.userFolder / "timing-quon-damaged-20261213-101010.conf"));

    writeText(request_.userFolder / "notes.txt", "second copy");
    writeText(request_.userFolder / launcher::kCarriedFile, "history 2");
    setBankStamp(installedStore(), 300);
    const auto second = launcher::prepareUserCopy(request_);
    // A second replacement reuses the same backup name: the backup now holds the second copy, and
    // quon.backup-2 is gone.
    EXPECT_EQ(second.backup, beside("quon.backup"));
    EXPECT_EQ(readText(beside("quon.backup") / "notes.txt"), "second copy");
    EXPECT_EQ(readText(request_.userFolder / launcher::kCarriedFile), "history 2");
    EXPECT_EQ(siblings(), (std::vector<std::string>{"quon", "quon.backup"}));
}

TEST_F(UserCopyTest, ACopyAProgramRunsInIsNeitherMovedNorReplaced)
{
    launcher::prepareUserCopy(request_);
    writeText(request_.userFolder / "notes.txt", "mine");
    setBankStamp(installedStore(), 200);
    // The inode of the folder shows below that it was neither renamed nor swapped for a new one.
    struct stat before {};
    ASSERT_EQ(::stat(request_.userFolder.c_str(), &before), 0);
    {
        LockHolder program(request_.userFolder, request_.storeFileName);
        ASSERT_TRUE(program.held());
        const auto result = launcher::prepareUserCopy(request_);
        EXPECT_EQ(result.action, UserCopyAction::Reused);
        // The copy is kept as it is, stamp 100 included, and the result says the replacement
        // waits.
        EXPECT_TRUE(result.replacementPostponed);
        struct stat after {};
        ASSERT_EQ(::stat(request_.userFolder.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(readText(request_.userFolder / "notes.txt"), "mine");
        EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
        EXPECT_FALSE(fs::exists(beside("quon.backup")));
    }
    // The program ended (killed, even): the next start replaces the copy.
    const auto later = launcher::prepareUserCopy(request_);
    EXPECT_EQ(later.action, UserCopyAction::Replaced);
    EXPECT_FALSE(later.replacementPostponed);
    EXPECT_EQ(readText(beside("quon.backup") / "notes.txt"), "mine");

    // Nor is a backup a program runs in removed to make room for the next one.
    setBankStamp(installedStore(), 300);
    // A program holding the lock in the backup stops the next replacement too, so the backup's
    // content survives.
    LockHolder inBackup(beside("quon.backup"), request_.storeFileName);
    ASSERT_TRUE(inBackup.held());
    EXPECT_TRUE(launcher::prepareUserCopy(request_).replacementPostponed);
    EXPECT_EQ(readText(beside("quon.backup") / "notes.txt"), "mine");
}

TEST_F(UserCopyTest, LeftoversOfLaunchersThatDiedAreRemovedAtTheNextStart)
{
    launcher::prepareUserCopy(request_);
    // Staging folders named like .quon.new-<pid> and .quon.old-<pid>, as a launcher that died
    // would leave them.
    writeText(beside(".quon.new-4242") / "quon09.mdb", "half a copy");
    writeText(beside(".quon.old-4243") / "quon09.mdb", "an old backup on its way out");
    writeText(beside(".vesko.new-4244") / "vesko09.mdb", "another program's");
    launcher::prepareUserCopy(request_);
    // Only this program's leftovers go; the one belonging to vesko stays.
    EXPECT_EQ(siblings(), (std::vector<std::string>{".vesko.new-4244", "quon"}));
}

// Several launchers of one program at once, as real processes: each starts on the one copy.
TEST_F(UserCopyTest, FirstStartsAtOnceAllUseTheOneCopy)
{
    std::vector<pid_t> launchers;
    // Six forked children each run the launcher at once; an exception becomes exit code 1, and
    // _exit keeps a child from running the parent's test machinery on the way out.
    for (int i = 0; i < 6; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                launcher::prepareUserCopy(request_);
                ::_exit(0);
            } catch (...) {
                ::_exit(1);
            }
        }
        launchers.push_back(pid);
    }
    for (pid_t pid : launchers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All six succeeded and left one copy with the installed stamp and no staging folder beside
    // it.
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
    EXPECT_EQ(siblings(), std::vector<std::string>{"quon"});
}

TEST_F(UserCopyTest, AnUnreadableStoreInTheCopyIsReplacedAndKept)
{
    launcher::prepareUserCopy(request_);
    // Text that is not a SQLite file gives no readable stamp, which counts as another stamp.
    writeText(copyStore(), "not a store at all, just some text that is long enough to have a header");
    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Replaced);
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
    // The unreadable store is not lost: it is in the backup the result names.
    EXPECT_EQ(readText(result.backup / "quon09.mdb").substr(0, 10), "not a stor");
}

// A named pipe cannot be copied, which makes the copy fail part-way through.
TEST_F(UserCopyTest, ACopyThatCannotBeMadeLeavesNothingHalfMade)
{
    // The pipe sits among the installed files, so the copy reaches it only after other files have
    // been written.
    ASSERT_EQ(::mkfifo((request_.installedFolder / "zz-pipe").c_str(), 0644), 0);
    EXPECT_THROW(launcher::prepareUserCopy(request_), launcher::LaunchError);
    // The launcher's folder remains, but nothing in it besides the turn file.
    EXPECT_TRUE(siblings().empty());
}

TEST_F(UserCopyTest, AFailedReplacementKeepsTheOldCopyAndSaysSo)
{
    launcher::prepareUserCopy(request_);
    writeText(request_.userFolder / "notes.txt", "mine");
    setBankStamp(installedStore(), 200);
    ASSERT_EQ(::mkfifo((request_.installedFolder / "zz-pipe").c_str(), 0644), 0);

    // The new copy cannot be made, so the old one stays in use, untouched, with the stamp 100, and
    // a warning explains why.
    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Reused);
    EXPECT_NE(result.warning.find("could not be brought in"), std::string::npos) << result.warning;
    EXPECT_EQ(readText(request_.userFolder / "notes.txt"), "mine");
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
    EXPECT_EQ(siblings(), std::vector<std::string>{"quon"});
}

TEST_F(UserCopyTest, RefusalsNameTheFileAndTheProblem)
{
    // A plain file stands where the copy's folder belongs.
    writeText(request_.userFolder, "a file where the copy belongs");
    try {
        launcher::prepareUserCopy(request_);
        FAIL() << "a file in the copy's place was accepted";
    } catch (const launcher::LaunchError& e) {
        // The message quotes the path and then says it is in the way.
        EXPECT_NE(std::string(e.what()).find(request_.userFolder.string() + "' is in the way"), std::string::npos)
            << e.what();
    }

    // The file is still in the copy's place; this time the error must name the missing installed
    // store.
    fs::remove(installedStore());
    try {
        launcher::prepareUserCopy(request_);
        FAIL() << "an install without its store was accepted";
    } catch (const launcher::LaunchError& e) {
        EXPECT_NE(std::string(e.what()).find(installedStore().string()), std::string::npos) << e.what();
    }
}

TEST(LaunchPaths, UserDataHomeFollowsTheXdgRules)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME is used as it is; an empty, unset or relative one falls back to
    // home/.local/share.
    for (const Case c : {Case{"/data", "/home/a", "/data"}, Case{"", "/home/a", "/home/a/.local/share"},
                         Case{nullptr, "/home/a", "/home/a/.local/share"},
                         Case{"relative/data", "/home/a", "/home/a/.local/share"}})
        EXPECT_EQ(launcher::userDataHome(c.xdg, c.home), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    // With no usable XDG_DATA_HOME, a missing or relative home leaves no answer, so an error is
    // thrown.
    EXPECT_THROW(launcher::userDataHome(nullptr, nullptr), launcher::LaunchError);
    EXPECT_THROW(launcher::userDataHome("", "relative"), launcher::LaunchError);
}

TEST(LaunchPaths, RunFoldersAreFoundFromTheLauncherWhereverItIsInstalled)
{
    // The run folders are the relative path taken from the launcher's folder: /opt/norvane/bin
    // with ../share/norvane gives /opt/norvane/share/norvane.
    const auto layout = launcher::installedLayout("/opt/norvane/bin/norvane", "../share/norvane");
    EXPECT_EQ(layout.programs, fs::path("/opt/norvane/bin"));
    EXPECT_EQ(layout.runFolders, fs::path("/opt/norvane/share/norvane"));
}

} // namespace
} // namespace norvane::testing
