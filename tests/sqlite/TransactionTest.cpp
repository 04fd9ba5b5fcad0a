// The guards of a write: all of it or nothing, and the connection back where it was.
#include "sqlite/Connection.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"
#include "sqlite/Transaction.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace norvane::sqlite {
namespace {

using testing::TempDir;

// The fixture's table is created on the writing connection, and rows() counts it through that same
// connection.
class WriteGuardTest : public ::testing::Test {
protected:
    TempDir dir;
    Connection db{dir.path() / "w.sqlite", OpenMode::ReadWriteCreate};
    void SetUp() override { db.exec("CREATE TABLE t (x)"); }
    std::int64_t rows() { return db.number("SELECT count(*) FROM t"); }
    // Another connection that has read a row and holds its read lock while the statement lives.
    struct Reader {
        // The connection is declared before the statement, so the statement is destroyed first and
        // never outlives its connection.
        Connection connection;
        Statement reading;
        explicit Reader(const std::filesystem::path& file)
            : connection(file, OpenMode::ReadOnly), reading(connection, "SELECT x FROM t")
        {
            // One step leaves the statement in the middle of its result, and that keeps this
            // reader's lock on the file for as long as Reader lives.
            EXPECT_TRUE(reading.step());
        }
    };
};

TEST_F(WriteGuardTest, ATransactionCommitsOrRollsBackWhenDropped)
{
    {
        // When t is dropped without a commit, the insert is rolled back and the count below stays
        // 0.
        Transaction t(db);
        EXPECT_TRUE(db.inTransaction());
        db.exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), 0);
    Transaction t(db);
    db.exec("INSERT INTO t VALUES (1)");
    t.commit();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), 1);
}

TEST_F(WriteGuardTest, AFailedCommitLeavesTheConnectionInAutocommit)
{
    db.exec("INSERT INTO t VALUES (1)");
    Reader reader(db.file());
    // With no busy wait, the commit meets the reader's lock and fails at once instead of retrying.
    db.setBusyTimeout(0);
    Transaction t(db);
    db.exec("INSERT INTO t VALUES (2)");
    try {
        t.commit();
        FAIL() << "committed under another's read lock";
    } catch (const Error& e) {
        EXPECT_TRUE(e.locked());
    }
    EXPECT_FALSE(db.inTransaction());
    // Only the row inserted before the transaction remains, so the failed commit also rolled back
    // row 2.
    EXPECT_EQ(rows(), 1);
}

TEST_F(WriteGuardTest, AnOutermostSavepointIsAWholeWrite)
{
    {
        // With no transaction open, this outermost savepoint starts one itself and ends it when it
        // is dropped.
        Savepoint unit(db);
        db.exec("INSERT INTO t VALUES (1)");
        EXPECT_TRUE(db.inTransaction());
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), 0);
    Savepoint unit(db);
    db.exec("INSERT INTO t VALUES (1)");
    unit.commit();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), 1);
}

TEST_F(WriteGuardTest, ASavepointInsideATransactionUndoesOnlyItsOwnWrites)
{
    Transaction t(db);
    db.exec("INSERT INTO t VALUES (1)");
    {
        // Dropping this inner savepoint undoes row 2 only; row 1 belongs to the caller's
        // transaction and survives.
        Savepoint unit(db);
        db.exec("INSERT INTO t VALUES (2)");
    }
    EXPECT_TRUE(db.inTransaction()) << "the caller's transaction stays open";
    EXPECT_EQ(rows(), 1);
    {
        Savepoint unit(db);
        db.exec("INSERT INTO t VALUES (3)");
        unit.commit();
    }
    EXPECT_TRUE(db.inTransaction()) << "released into the caller's transaction, not committed";
    t.commit();
    // Rows 1 and 3 survive while row 2 was undone, so the sum is 1 + 3 = 4.
    EXPECT_EQ(db.number("SELECT sum(x) FROM t"), 4);
}

TEST_F(WriteGuardTest, AFailedReleaseRollsTheWholeWriteBack)
{
    db.exec("INSERT INTO t VALUES (1)");
    Reader reader(db.file());
    db.setBusyTimeout(0);
    // An outermost savepoint, so releasing it is a commit that meets the reader's lock.
    Savepoint unit(db);
    db.exec("INSERT INTO t VALUES (2)");
    try {
        unit.commit();
        FAIL() << "released under another's read lock";
    } catch (const Error& e) {
        EXPECT_TRUE(e.locked());
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rows(), 1);
}

} // namespace
} // namespace norvane::sqlite
