// The per-user copy of an installed run folder: made once, kept, completed, and replaced (the
// old one kept beside it) only when the installed store carries a newer bank stamp.
#include "launcher/BankStamp.h"
#include "launcher/LaunchPaths.h"
#include "launcher/UserCopy.h"
#include "tests/install/StampedStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;
using launcher::UserCopyAction;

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

class UserCopyTest : public ::testing::Test {
protected:
    UserCopyTest()
    {
        request_.installedFolder = temp_.path() / "usr" / "share" / "norvane" / "quon";
        request_.userFolder = temp_.path() / "home" / "norvane" / "quon";
        request_.storeFileName = "quon09.mdb";
        fs::create_directories(request_.installedFolder);
        writeStampedStore(installedStore(), 100);
        writeText(request_.installedFolder / "exhibits" / "q1.png", "picture");
        writeText(request_.installedFolder / "help" / "index.html", "<p>help</p>");
        // Installed files are read-only; the user's copy must not be.
        for (const auto& entry : fs::recursive_directory_iterator(request_.installedFolder))
            if (entry.is_regular_file())
                fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    fs::path installedStore() const { return request_.installedFolder / request_.storeFileName; }
    fs::path copyStore() const { return request_.userFolder / request_.storeFileName; }
    fs::path beside(const std::string& name) const { return request_.userFolder.parent_path() / name; }
    std::vector<std::string> siblings() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(request_.userFolder.parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir temp_;
    launcher::UserCopyRequest request_;
};

TEST_F(UserCopyTest, FirstStartCopiesTheWholeFolderWritable)
{
    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Created);
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
    EXPECT_EQ(readText(request_.userFolder / "exhibits" / "q1.png"), "picture");
    EXPECT_EQ(readText(request_.userFolder / "help" / "index.html"), "<p>help</p>");
    for (const fs::path& file : {copyStore(), request_.userFolder / "exhibits" / "q1.png"})
        EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none) << file;
    EXPECT_EQ(siblings(), std::vector<std::string>{"quon"}); // no staging folder left behind
}

TEST_F(UserCopyTest, LaterStartsKeepTheCopyAndOnlyAddWhatItLacks)
{
    launcher::prepareUserCopy(request_);
    setBankStamp(copyStore(), 100); // the user's copy is written to by the program
    writeText(request_.userFolder / "exhibits" / "q1.png", "the user's own");
    fs::remove_all(request_.userFolder / "help");
    writeText(request_.installedFolder / "help" / "new-page.html", "new");

    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Reused);
    EXPECT_EQ(readText(request_.userFolder / "exhibits" / "q1.png"), "the user's own");
    EXPECT_EQ(readText(request_.userFolder / "help" / "new-page.html"), "new");
    EXPECT_EQ(result.restored.size(), 2u);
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

TEST_F(UserCopyTest, OnlyANewerInstalledStoreReplacesTheCopy)
{
    struct Case {
        int installed;
        int copy;
        UserCopyAction expected;
    };
    for (const Case c : {Case{100, 100, UserCopyAction::Reused}, Case{99, 100, UserCopyAction::Reused},
                         Case{101, 100, UserCopyAction::Replaced}}) {
        fs::remove_all(request_.userFolder.parent_path());
        launcher::prepareUserCopy(request_);
        setBankStamp(copyStore(), c.copy);
        setBankStamp(installedStore(), c.installed);
        EXPECT_EQ(launcher::prepareUserCopy(request_).action, c.expected) << c.installed << " over " << c.copy;
    }
}

TEST_F(UserCopyTest, ReplacingKeepsEachOldCopyBesideTheNewOne)
{
    launcher::prepareUserCopy(request_);
    writeText(request_.userFolder / "notes.txt", "first copy");

    setBankStamp(installedStore(), 200);
    const auto first = launcher::prepareUserCopy(request_);
    EXPECT_EQ(first.action, UserCopyAction::Replaced);
    EXPECT_EQ(first.backup, beside("quon.backup"));
    EXPECT_EQ(readText(beside("quon.backup") / "notes.txt"), "first copy");
    EXPECT_EQ(launcher::readBankStamp(beside("quon.backup") / "quon09.mdb"), 100);
    EXPECT_FALSE(fs::exists(request_.userFolder / "notes.txt"));
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 200);

    writeText(request_.userFolder / "notes.txt", "second copy");
    setBankStamp(installedStore(), 300);
    const auto second = launcher::prepareUserCopy(request_);
    EXPECT_EQ(second.backup, beside("quon.backup-2"));
    EXPECT_EQ(readText(beside("quon.backup") / "notes.txt"), "first copy");
    EXPECT_EQ(readText(beside("quon.backup-2") / "notes.txt"), "second copy");
    EXPECT_EQ(siblings(), (std::vector<std::string>{"quon", "quon.backup", "quon.backup-2"}));
}

TEST_F(UserCopyTest, AnUnreadableStoreInTheCopyIsReplacedAndKept)
{
    launcher::prepareUserCopy(request_);
    writeText(copyStore(), "not a store at all, just some text that is long enough to have a header");
    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Replaced);
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
    EXPECT_EQ(readText(result.backup / "quon09.mdb").substr(0, 10), "not a stor");
}

// A named pipe cannot be copied, which makes the copy fail part-way through.
TEST_F(UserCopyTest, ACopyThatCannotBeMadeLeavesNothingHalfMade)
{
    ASSERT_EQ(::mkfifo((request_.installedFolder / "zz-pipe").c_str(), 0644), 0);
    EXPECT_THROW(launcher::prepareUserCopy(request_), launcher::LaunchError);
    EXPECT_TRUE(siblings().empty());
}

TEST_F(UserCopyTest, AFailedReplacementKeepsTheOldCopyAndSaysSo)
{
    launcher::prepareUserCopy(request_);
    writeText(request_.userFolder / "notes.txt", "mine");
    setBankStamp(installedStore(), 200);
    ASSERT_EQ(::mkfifo((request_.installedFolder / "zz-pipe").c_str(), 0644), 0);

    const auto result = launcher::prepareUserCopy(request_);
    EXPECT_EQ(result.action, UserCopyAction::Reused);
    EXPECT_NE(result.warning.find("could not be brought in"), std::string::npos) << result.warning;
    EXPECT_EQ(readText(request_.userFolder / "notes.txt"), "mine");
    EXPECT_EQ(launcher::readBankStamp(copyStore()), 100);
    EXPECT_EQ(siblings(), std::vector<std::string>{"quon"});
}

TEST_F(UserCopyTest, RefusalsNameTheFileAndTheProblem)
{
    writeText(request_.userFolder, "a file where the copy belongs");
    try {
        launcher::prepareUserCopy(request_);
        FAIL() << "a file in the copy's place was accepted";
    } catch (const launcher::LaunchError& e) {
        EXPECT_NE(std::string(e.what()).find(request_.userFolder.string() + "' is in the way"), std::string::npos)
            << e.what();
    }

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
    for (const Case c : {Case{"/data", "/home/a", "/data"}, Case{"", "/home/a", "/home/a/.local/share"},
                         Case{nullptr, "/home/a", "/home/a/.local/share"},
                         Case{"relative/data", "/home/a", "/home/a/.local/share"}})
        EXPECT_EQ(launcher::userDataHome(c.xdg, c.home), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    EXPECT_THROW(launcher::userDataHome(nullptr, nullptr), launcher::LaunchError);
    EXPECT_THROW(launcher::userDataHome("", "relative"), launcher::LaunchError);
}

TEST(LaunchPaths, RunFoldersAreFoundFromTheLauncherWhereverItIsInstalled)
{
    const auto layout = launcher::installedLayout("/opt/norvane/bin/norvane", "../share/norvane");
    EXPECT_EQ(layout.programs, fs::path("/opt/norvane/bin"));
    EXPECT_EQ(layout.runFolders, fs::path("/opt/norvane/share/norvane"));
}

} // namespace
} // namespace norvane::testing
