// Opening files in each mode, and the engine's failures told apart.
#include "sqlite/Connection.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <fstream>

namespace norvane::sqlite {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs f and returns the sqlite::Error it throws. If nothing throws, it records a non-fatal
// failure and returns Error(0, ""), so the caller's checks fail on code 0. Exceptions of other
// types are not caught and fail the test.
template <class F>
Error failureOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    ADD_FAILURE() << "nothing failed";
    return Error(0, "");
}

// ReadOnly and ReadWrite both fail with SQLITE_CANTOPEN on a missing path and leave no file
// behind; only ReadWriteCreate makes one.
TEST(Connection, OnlyCreatingModeMakesAMissingFile)
{
    TempDir dir;
    const fs::path file = dir.path() / "missing.sqlite";
    for (OpenMode mode : {OpenMode::ReadOnly, OpenMode::ReadWrite}) {
        const Error e = failureOf([&] { Connection db(file, mode); });
        EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
        EXPECT_FALSE(fs::exists(file));
    }
    Connection db(file, OpenMode::ReadWriteCreate);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(db.isReadOnly());
    EXPECT_EQ(db.file(), file);
}

TEST(Connection, APrivateFileIsTheUsersAlone)
{
    TempDir dir;
    const fs::path file = dir.path() / "private.sqlite";
    Connection db(file, OpenMode::ReadWriteCreate, {.privateFile = true});
    db.exec("CREATE TABLE t (x)");
    // Masking with perms::all keeps only the nine permission bits, which must be exactly owner
    // read and write.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Connection, AReadOnlyConnectionSaysSoAndRefusesWrites)
{
    TempDir dir;
    const fs::path file = dir.path() / "ro.sqlite";
    // The temporary connection is destroyed at the end of this statement, so the file is closed
    // before the read-only open.
    Connection(file, OpenMode::ReadWriteCreate).exec("CREATE TABLE t (x)");
    Connection db(file, OpenMode::ReadOnly);
    EXPECT_TRUE(db.isReadOnly());
    const Error e = failureOf([&] { db.exec("INSERT INTO t VALUES (1)"); });
    EXPECT_TRUE(e.readOnly());
    EXPECT_EQ(e.failure(), FileFailure::ReadOnly);
}

// The error keeps the system errno, and failure() classifies from it: a folder at the file's path
// gives EISDIR and so IsFolder.
TEST(Connection, AFolderInTheFilesPlaceIsToldByWhatTheSystemSaid)
{
    TempDir dir;
    const Error e = failureOf([&] { Connection db(dir.path(), OpenMode::ReadWriteCreate); });
    EXPECT_EQ(e.code(), SQLITE_CANTOPEN);
    EXPECT_EQ(e.systemErrno(), EISDIR);
    EXPECT_EQ(e.failure(), FileFailure::IsFolder);
}

// Opening does not read the file's header, so the read-only open succeeds and SQLITE_NOTADB
// appears only at the first query.
TEST(Connection, AFileThatIsNoDatabaseIsDamaged)
{
    TempDir dir;
    const fs::path file = dir.path() / "text.sqlite";
    std::ofstream(file) << std::string(4096, 'x');
    Connection db(file, OpenMode::ReadOnly);
    const Error e = failureOf([&] { db.number("SELECT count(*) FROM sqlite_master"); });
    EXPECT_TRUE(e.damaged());
    EXPECT_EQ(e.code(), SQLITE_NOTADB);
    EXPECT_EQ(e.failure(), FileFailure::Damaged);
}

// holder keeps a write transaction open because BEGIN IMMEDIATE is never committed. With a busy
// timeout of 0, the other connection's insert fails at once instead of waiting, and it is left
// with no transaction.
TEST(Connection, ALockHeldPastTheBusyTimeoutIsLocked)
{
    TempDir dir;
    const fs::path file = dir.path() / "busy.sqlite";
    Connection holder(file, OpenMode::ReadWriteCreate);
    holder.exec("CREATE TABLE t (x); BEGIN IMMEDIATE; INSERT INTO t VALUES (1)");
    Connection other(file, OpenMode::ReadWrite);
    other.setBusyTimeout(0);
    const Error e = failureOf([&] { other.exec("INSERT INTO t VALUES (2)"); });
    EXPECT_TRUE(e.locked());
    EXPECT_EQ(e.failure(), FileFailure::Locked);
    EXPECT_TRUE(holder.inTransaction());
    EXPECT_FALSE(other.inTransaction());
}

TEST(Connection, ExecRunsEveryStatementAndReportsTheEnginesMessage)
{
    TempDir dir;
    Connection db(dir.path() / "exec.sqlite", OpenMode::ReadWriteCreate);
    // lastInsertRowid is then 2, and changes is 1 because it counts only the last statement's
    // rows.
    db.exec("CREATE TABLE t (x UNIQUE); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)");
    EXPECT_EQ(db.number("SELECT count(*) FROM t"), 2);
    EXPECT_EQ(db.lastInsertRowid(), 2);
    EXPECT_EQ(db.changes(), 1);
    EXPECT_TRUE(db.hasTable("t"));
    EXPECT_FALSE(db.hasTable("u"));
    EXPECT_EQ(db.number("SELECT x FROM t WHERE x > 5"), 0) << "no row reads as 0";
    // The duplicate 1 breaks UNIQUE. The error carries both the primary and the extended code, and
    // what() includes the engine's message.
    const Error e = failureOf([&] { db.exec("INSERT INTO t VALUES (1)"); });
    EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_UNIQUE);
    EXPECT_NE(std::string(e.what()).find("UNIQUE"), std::string::npos) << e.what();
}

TEST(Connection, CloseReportsStatementsStillOpen)
{
    TempDir dir;
    Connection db(dir.path() / "close.sqlite", OpenMode::ReadWriteCreate);
    {
        // While this statement is alive, close fails with SQLITE_BUSY; once the scope ends, close
        // succeeds.
        Statement open(db, "SELECT 1");
        EXPECT_EQ(failureOf([&] { db.close(); }).code(), SQLITE_BUSY);
    }
    db.close();
}

// The table of cases: the system's word first, then the engine's code, then its message.
TEST(FileFailure, IsToldBySystemThenCodeThenMessage)
{
    struct Case {
        int code;
        int systemErrno;
        const char* message;
        FileFailure expected;
    };
    // SQLITE_CANTOPEN yields three outcomes through its errno: EISDIR, ENOTDIR and EACCES. With
    // code 0 the message text decides, so "cut short" gives Damaged and "database or disk is full"
    // gives NoSpace. An unrelated SQLITE_ERROR gives Other.
    const Case cases[] = {
        {SQLITE_CANTOPEN, EISDIR, "unable to open database file", FileFailure::IsFolder},
        {SQLITE_CANTOPEN, ENOTDIR, "unable to open database file", FileFailure::NotADirectory},
        {SQLITE_IOERR_SHMSIZE, ENOSPC, "disk I/O error", FileFailure::NoSpace},
        {SQLITE_IOERR_WRITE, EDQUOT, "disk I/O error", FileFailure::NoSpace},
        {SQLITE_FULL, 0, "database or disk is full", FileFailure::NoSpace},
        {SQLITE_CANTOPEN, EACCES, "unable to open database file", FileFailure::ReadOnly},
        {SQLITE_READONLY_DBMOVED, 0, "attempt to write a readonly database", FileFailure::ReadOnly},
        {SQLITE_BUSY, 0, "database is locked", FileFailure::Locked},
        {SQLITE_LOCKED_SHAREDCACHE, 0, "database table is locked", FileFailure::Locked},
        {SQLITE_CORRUPT, 0, "database disk image is malformed", FileFailure::Damaged},
        {SQLITE_NOTADB, 0, "file is not a database", FileFailure::Damaged},
        {SQLITE_IOERR_READ, EIO, "disk I/O error", FileFailure::DiskError},
        {0, 0, "the store file is cut short", FileFailure::Damaged},
        {0, 0, "database or disk is full", FileFailure::NoSpace},
        {SQLITE_ERROR, 0, "no such table: t", FileFailure::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyFileFailure(c.code, c.systemErrno, c.message), c.expected) << c.message << " " << c.code;
}

} // namespace
} // namespace norvane::sqlite
