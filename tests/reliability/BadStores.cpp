/*
 * Provides the bad-store cases and the tools they use. Each case's make turns the sound store file
 * in BadStoreSetup's folder into a missing, empty, damaged, foreign, stripped, read-only or locked
 * one, by rewriting bytes, running SQL through sqlite3, changing permissions alongside the
 * FaultyVfs read-only setting, or starting a StoreLockHolder. The holder forks a child that takes
 * an exclusive lock and reports over a pipe. The lock lasts until the holder is destroyed.
 * folderImage takes a sorted name-and-bytes snapshot of a folder, so a test can see that nothing
 * changed or appeared.
 */
#include "tests/reliability/BadStores.h"

#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace norvane::testing {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, because the iterator range is then empty.
std::string readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The text may hold several statements, which sqlite3_exec runs in order. The handle is closed
// before any throw, so a failed setup leaves no connection open on the file.
void runSql(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied first because the next line frees the memory it points into.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot prepare the bad store: " + message);
}

std::string randomBytes(size_t n)
{
    // A fixed seed gives the same bytes on every run, so a failure of the RandomBytes case can be
    // reproduced.
    std::mt19937 engine(20261212);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(engine() & 0xFF);
    return bytes;
}

} // namespace

StoreLockHolder::StoreLockHolder(const fs::path& file)
{
    // The parent blocks on this pipe until the child writes one byte: 1 if the lock was taken, 0
    // if not.
    int ready[2];
    if (::pipe(ready) != 0)
        throw std::runtime_error("no pipe for the lock holder");
    // If fork fails, child_ is -1. The parent then closes the only write end, read returns 0, and
    // the constructor throws without a child to kill.
    child_ = ::fork();
    if (child_ == 0) {
        // The child: takes the exclusive lock, says so, and waits to be killed.
        ::close(ready[0]);
        sqlite3* db = nullptr;
        char ok = 0;
        // BEGIN EXCLUSIVE keeps its transaction open, so the lock stays held for as long as the
        // child lives.
        if (sqlite3_open(file.string().c_str(), &db) == SQLITE_OK
            && sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK)
            ok = 1;
        (void)!::write(ready[1], &ok, 1);
        // The child never leaves this loop. It ends only by the destructor's SIGKILL, so the lock
        // is never let go early.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char ok = 0;
    // If the child dies before writing, every write end is closed and read returns 0, so told is
    // false.
    const bool told = ::read(ready[0], &ok, 1) == 1;
    ::close(ready[0]);
    if (!told || !ok)
        throw std::runtime_error("the lock holder could not lock " + file.string());
}

StoreLockHolder::~StoreLockHolder()
{
    // waitpid reaps the killed child, so no zombie is left and the kernel releases its lock before
    // the destructor returns.
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
}

const std::vector<BadStoreCase>& badStoreCases()
{
    static const std::vector<BadStoreCase> cases = {
        {"Missing", [](BadStoreSetup& s) { fs::remove(s.file()); }, "there is no such file"},
        {"ZeroBytes", [](BadStoreSetup& s) { writeAll(s.file(), ""); }, "the file is empty"},
        {"RandomBytes", [](BadStoreSetup& s) { writeAll(s.file(), randomBytes(8192)); },
         "it is not a question bank file"},
        {"TruncatedToHalf",
         [](BadStoreSetup& s) {
             // Keeping the first half of the bytes cuts, for example, an 8192-byte store to its
             // first 4096 bytes.
             const std::string bytes = readAll(s.file());
             writeAll(s.file(), bytes.substr(0, bytes.size() / 2));
         },
         "the file is damaged"},
        {"OtherProgramsFile",
         [](BadStoreSetup& s) {
             // The file is removed first, so sqlite3 creates a fresh database that holds only the
             // contacts table.
             fs::remove(s.file());
             runSql(s.file(), "CREATE TABLE contacts (name TEXT, phone TEXT);"
                              "INSERT INTO contacts VALUES ('Ada', '555-0100');");
         },
         "is missing"},
        // Each point reads its own tables: one of each goes.
        {"MissingTable", [](BadStoreSetup& s) { runSql(s.file(), "DROP TABLE \"Test Information\";"
                                                                 "DROP TABLE tblRandom; DROP TABLE RAV_Exam11;"
                                                                 "DROP TABLE RAV_Exam1;"); },
         "is missing"},
        {"MissingColumn",
         [](BadStoreSetup& s) {
             runSql(s.file(), "ALTER TABLE \"Test Information\" DROP COLUMN test_description;"
                              "ALTER TABLE tblRandom DROP COLUMN sl_no;"
                              "ALTER TABLE RAV_Exam11 DROP COLUMN explanation;"
                              "ALTER TABLE RAV_Exam1 DROP COLUMN correctanswer4;");
         },
         "is missing"},
        {"ReadOnlyFile",
         [](BadStoreSetup& s) {
             // Both the file's permission bits and the FaultyVfs setting mark the store read-only.
             fs::permissions(s.file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             s.vfs.setReadOnly(FaultyVfs::ReadOnly::File, s.file());
         },
         "read-only", true},
        {"ReadOnlyFolder",
         [](BadStoreSetup& s) {
             // Read and execute on the folder still allow opening the store, but no new file, such
             // as a journal, can be created in it.
             fs::permissions(s.dir, fs::perms::owner_read | fs::perms::owner_exec);
             s.vfs.setReadOnly(FaultyVfs::ReadOnly::Folder, s.dir);
         },
         "read-only", true},
        {"LockedByAnotherProcess",
         [](BadStoreSetup& s) { s.holder = std::make_unique<StoreLockHolder>(s.file()); },
         "is in use by another program"},
    };
    return cases;
}

// Only the name orders entries, while the defaulted == compares the bytes too.
bool FolderEntry::operator<(const FolderEntry& other) const { return name < other.name; }

std::ostream& operator<<(std::ostream& out, const FolderEntry& entry)
{
    return out << entry.name << " (" << entry.bytes.size() << " bytes, hash " << std::hash<std::string>{}(entry.bytes)
               << ")";
}

FolderImage folderImage(const fs::path& dir)
{
    FolderImage image;
    // The listing is not recursive, and a subfolder appears as an entry with empty bytes.
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The one-copy lock's file stays once made, empty: the lock itself lives in the kernel.
        if (entry.path().extension() == ".lock" && entry.is_regular_file() && entry.file_size() == 0)
            continue;
        image.push_back({entry.path().filename().string(), entry.is_regular_file() ? readAll(entry.path()) : ""});
    }
    // directory_iterator gives no fixed order, so sorting lets two images be compared entry by
    // entry.
    std::sort(image.begin(), image.end());
    return image;
}

} // namespace norvane::testing
