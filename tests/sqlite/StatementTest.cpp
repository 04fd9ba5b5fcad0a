// Binding by type, stepping, reading columns back, and the one-statement rule.
#include "sqlite/Connection.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace norvane::sqlite {
namespace {

using testing::TempDir;

// Each test gets a fresh database in its own temporary directory. Members are built in declaration
// order, so dir exists before db opens a file inside it. The last column has no declared type, so
// it keeps whatever storage class is bound to it.
class StatementTest : public ::testing::Test {
protected:
    TempDir dir;
    Connection db{dir.path() / "s.sqlite", OpenMode::ReadWriteCreate};
    void SetUp() override { db.exec("CREATE TABLE t (i INTEGER, r REAL, s TEXT, n)"); }
};

TEST_F(StatementTest, ValuesComeBackAsBoundWithTheirTypes)
{
    Statement insert(db, "INSERT INTO t VALUES (?, ?, ?, ?)", true);
    // The explicit length keeps the embedded NUL, so the round trip shows that text is bound and
    // read back by length rather than up to the first zero byte.
    const std::string withNul("a\0b", 3);
    // Two to the fortieth does not fit in 32 bits, so reading it back intact proves the 64-bit
    // bind and read.
    insert.bind(1, std::int64_t{1} << 40).bind(2, 2.5).bind(3, withNul).bindNull(4);
    EXPECT_FALSE(insert.step());
    insert.reset();
    insert.bind(1, 7).bind(3, "seven");
    EXPECT_FALSE(insert.step()) << "reset clears the bindings: r and n are null";

    // Column 4 is computed, so it has a name but no origin table or column.
    Statement select(db, "SELECT i, r, s, n, i + 1 AS next FROM t ORDER BY rowid");
    ASSERT_EQ(select.columnCount(), 5);
    EXPECT_EQ(select.columnName(4), "next");
    EXPECT_EQ(select.originTable(0), "t");
    EXPECT_EQ(select.originColumn(2), "s");
    EXPECT_EQ(select.originTable(4), "") << "a computed column has no origin";
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.type(0), ColumnType::Integer);
    EXPECT_EQ(select.integer(0), std::int64_t{1} << 40);
    EXPECT_EQ(select.type(1), ColumnType::Real);
    EXPECT_DOUBLE_EQ(select.real(1), 2.5);
    EXPECT_EQ(select.type(2), ColumnType::Text);
    EXPECT_EQ(select.text(2), withNul);
    EXPECT_EQ(select.textView(2), withNul);
    EXPECT_EQ(select.type(3), ColumnType::Null);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.integer(0), 7);
    EXPECT_EQ(select.type(1), ColumnType::Null);
    EXPECT_EQ(select.text(2), "seven");
    EXPECT_FALSE(select.step());
}

TEST_F(StatementTest, OnlyOneStatementIsPrepared)
{
    // The empty text and the text holding only a semicolon contain no statement at all, and they
    // are refused with the same code as a text holding two statements.
    const char* refused[] = {"INSERT INTO t (i) VALUES (1); INSERT INTO t (i) VALUES (2)", "SELECT 1; SELECT 2", "", "  ;  "};
    for (const char* sql : refused) {
        try {
            Statement s(db, sql);
            ADD_FAILURE() << "prepared: " << sql;
        } catch (const Error& e) {
            EXPECT_EQ(e.code(), SQLITE_MISUSE) << sql;
        }
    }
    // A count of zero shows that the first INSERT of the refused pair did not run either.
    EXPECT_EQ(db.number("SELECT count(*) FROM t"), 0) << "nothing ran";
    // A trailing semicolon, comments after it, or an unclosed block comment add no second
    // statement, so each of these still prepares.
    for (const char* sql : {"SELECT 1;", "SELECT 1 -- why\n ; /* done */", "SELECT 1 /* open comment"})
        EXPECT_NO_THROW({ Statement s(db, sql); }) << sql;
}

TEST_F(StatementTest, FailuresCarryTheEnginesCodeAndMessage)
{
    try {
        Statement s(db, "SELECT x FROM nowhere");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), SQLITE_ERROR);
        // The message is the engine's own text, passed on with nothing added.
        EXPECT_STREQ(e.what(), "no such table: nowhere");
    }
    db.exec("CREATE TABLE k (x NOT NULL)");
    Statement insert(db, "INSERT INTO k VALUES (?)");
    try {
        insert.bindNull(1).step();
        ADD_FAILURE();
    } catch (const Error& e) {
        // The extended code names the exact constraint that failed, which the primary code alone
        // would report only as a constraint failure.
        EXPECT_EQ(e.extendedCode(), SQLITE_CONSTRAINT_NOTNULL);
    }
    insert.reset();
    EXPECT_FALSE(insert.bind(1, 1).step()) << "usable again after a reset";
    EXPECT_EQ(insert.sql(), "INSERT INTO k VALUES (?)");
}

} // namespace
} // namespace norvane::sqlite
