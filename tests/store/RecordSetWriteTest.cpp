// The write path of record sets under failure: every failed write leaves the connection in
// autocommit with the edit still pending, every edit lands on the row it was made on or
// nowhere, and edits that could never be written are refused when they are made.
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "tests/support/FixtureStore.h"
#include "tests/support/StoreLocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace norvane::store {
namespace {

using namespace std::chrono_literals;
using testing::FixtureStore;

class RecordSetWriteTest : public ::testing::Test {
protected:
    void SetUp() override { fixture.addQuestions(1, 1, 3); }
    Database open() { return Database::open(fixture.dir(), fixture.fileName()); }
    // Both helpers read the file through the fixture, not through the Database under test, so they
    // see only what was committed.
    long flagged(int flag) const
    {
        return fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer" + std::to_string(flag) + " = 1");
    }
    // count returns the selected flag itself; 1 gives true, while 0 or NULL gives false.
    bool flagOf(long id, int flag) const
    {
        return fixture.count("SELECT correctanswer" + std::to_string(flag) + " FROM RAV_Exam1 WHERE ID = "
                             + std::to_string(id))
            == 1;
    }
    FixtureStore fixture{"quon09.mdb", 1};
};

TEST_F(RecordSetWriteTest, FailedCommitEndsTheTransactionKeepsTheEditAndSaysTheFileIsInUse)
{
    Database db = open();
    // A short busy timeout makes the blocked commit fail quickly instead of waiting.
    db.setBusyTimeout(50ms);
    RecordSet rs = db.openRecordSet("RAV_Exam1", RecordSetKind::Dynaset);
    // The edit is made on the first row, position 0, which is question 1.
    rs.setField("correctanswer2", Value(true));
    {
        // The read lock lasts until this block ends, so the commit triggered by moveNext fails as
        // Busy.
        testing::HeldReadLock reader(fixture.file());
        try {
            rs.moveNext();
            FAIL() << "the commit cannot succeed while another program reads";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.action(), StoreAction::Write);
            EXPECT_EQ(e.cause(), StoreCause::Busy);
        }
        EXPECT_TRUE(rs.hasPendingEdit()) << "the mark is neither stored nor dropped";
        EXPECT_EQ(rs.position(), 0) << "the pointer stays on the row whose edit is pending";
    }
    // Back in autocommit: another program can write at once, and the retry reaches the file.
    EXPECT_NO_THROW(fixture.exec("UPDATE RAV_Exam1 SET correctanswer3 = 1 WHERE ID = 3"));
    // The retry commits the pending edit to question 1 and only then moves to position 1.
    rs.moveNext();
    EXPECT_EQ(rs.position(), 1);
    EXPECT_TRUE(flagOf(1, 2));
    // Written by update while on position 1, question 2.
    rs.setField("correctanswer4", Value(true));
    rs.update();
    EXPECT_TRUE(flagOf(2, 4)) << "a later edit is stored at once, not held in a forgotten transaction";

    // The same for a caller's transaction whose commit fails.
    {
        // Transaction is scoped: its commit fails under the read lock, and leaving the block must
        // roll the reset back.
        Database::Transaction transaction(db);
        db.execute(catalogue::resetAnswers(1));
        testing::HeldReadLock reader(fixture.file());
        EXPECT_THROW(transaction.commit(), StoreError);
    }
    // Succeeds only if the failed transaction left this connection holding no lock.
    EXPECT_NO_THROW(fixture.exec("UPDATE RAV_Exam1 SET correctanswer3 = 1 WHERE ID = 1"));
    // The reset was rolled back, so the earlier mark on question 2 is still stored.
    EXPECT_TRUE(flagOf(2, 4)) << "the failed transaction left nothing behind";
}

TEST_F(RecordSetWriteTest, FailedWriteKeepsTheEditUntilARetrySucceeds)
{
    // The trigger aborts every UPDATE on RAV_Exam1, so each write attempt fails until it is
    // dropped.
    fixture.exec("CREATE TRIGGER refuse BEFORE UPDATE ON RAV_Exam1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Draws questions 1 and 2, so the exam set has a second row to move to.
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 1), (2, 2)");
    Database db = open();
    RecordSet exam = db.openRecordSet(catalogue::examQuestions(1), RecordSetKind::Dynaset);
    exam.setField("correctanswer2", Value(true));
    try {
        exam.moveNext();
        FAIL() << "the write was refused";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.action(), StoreAction::Write);
    }
    EXPECT_EQ(exam.position(), 0);
    EXPECT_TRUE(exam.field("correctanswer2").toBool()) << "the mark on screen is still pending";
    EXPECT_EQ(flagged(2), 0);

    // With the trigger gone, the same moveNext retries and stores the edit on question 1.
    fixture.exec("DROP TRIGGER refuse");
    exam.moveNext();
    EXPECT_TRUE(flagOf(1, 2));
    // Moving back rereads question 1 from the file, where the stored mark now shows.
    exam.movePrevious();
    EXPECT_TRUE(exam.field("correctanswer2").toBool());

    exam.setField("correctanswer3", Value(true));
    exam.cancelUpdate();
    exam.moveNext();
    EXPECT_EQ(flagged(3), 0) << "only cancelUpdate drops an edit";
}

TEST_F(RecordSetWriteTest, EditsThatCouldNeverBeWrittenAreRefusedWhenMade)
{
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 1), (2, 2)");
    Database db = open();
    // Each case names a field that cannot be traced to one keyed row of one table.
    struct Case {
        std::string source;
        std::string field;
    };
    const Case cases[] = {
        {"SELECT ID, question || '!' AS shout FROM RAV_Exam1", "shout"},          // computed
        {"SELECT question FROM RAV_Exam1", "question"},                           // no key in the result
        {catalogue::examQuestions(1), "tblRandom.id"},                            // tblRandom has no key
        {"SELECT (a.question) AS q, a.ID, b.ID AS bID FROM RAV_Exam1 a, RAV_Exam1 b", "q"}, // which side?
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RecordSet rs = db.openRecordSet(c.source, RecordSetKind::Dynaset);
        // The refusal comes at setField, leaving no pending edit and the set still usable for
        // moves and requery.
        EXPECT_THROW(rs.setField(c.field, Value("edited")), StoreError);
        EXPECT_FALSE(rs.hasPendingEdit());
        EXPECT_NO_THROW(rs.moveNext()) << "the record set goes on working";
        EXPECT_NO_THROW(rs.requery());
    }
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE question LIKE '%edited%'"), 0);
}

TEST_F(RecordSetWriteTest, EachAliasWritesItsOwnRow)
{
    Database db = open();
    // A self-join pairing each question with the next gives two rows, (1,2) and (2,3).
    RecordSet pairs = db.openRecordSet(
        "SELECT a.ID, a.correctanswer1, b.ID AS nextID, b.correctanswer1 AS nextFlag "
        "FROM RAV_Exam1 AS a INNER JOIN RAV_Exam1 AS b ON b.ID = a.ID + 1 ORDER BY a.ID",
        RecordSetKind::Dynaset);
    ASSERT_EQ(pairs.recordCount(), 2);
    pairs.setField("nextFlag", Value(true)); // row 2, through alias b
    pairs.setField(1, Value(true));          // row 1, through alias a
    // One move writes both edits, each to the row its own alias read.
    pairs.moveNext();
    EXPECT_TRUE(flagOf(1, 1));
    EXPECT_TRUE(flagOf(2, 1));
    EXPECT_FALSE(flagOf(3, 1));

    pairs.setField(3, Value(true)); // b of the second pair: row 3
    pairs.update();
    EXPECT_TRUE(flagOf(3, 1));
    // Questions 1, 2 and 3 end up flagged, one write per alias.
    EXPECT_EQ(flagged(1), 3);
}

TEST_F(RecordSetWriteTest, AWriteThatFindsNoRowFailsAndChangesNothing)
{
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 1), (2, 2)");
    Database db = open();
    RecordSet exam = db.openRecordSet(catalogue::examQuestions(1), RecordSetKind::Dynaset);
    // The row the set is on is deleted behind it, so the update matches nothing.
    fixture.exec("DELETE FROM RAV_Exam1 WHERE ID = 1"); // another program removes the row
    exam.setField("correctanswer2", Value(true));
    // A write matching no row throws and keeps the edit pending.
    EXPECT_THROW(exam.update(), StoreError);
    EXPECT_TRUE(exam.hasPendingEdit());
    EXPECT_EQ(flagged(2), 0);
}

TEST_F(RecordSetWriteTest, ARefilledTableIsAddressedByKeyOrNotAtAll)
{
    Database db = open();
    RecordSet bank = db.openRecordSet("RAV_Exam1", RecordSetKind::Dynaset);
    // Two drawn rows exist before the set opens, so the set reads IDs 10 and 20.
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 10), (2, 20)");
    RecordSet drawn = db.openRecordSet("tblRandom", RecordSetKind::Dynaset);

    // Another program empties and refills both tables: the row ids come back in another order.
    fixture.exec("DELETE FROM RAV_Exam1; INSERT INTO RAV_Exam1 (ID, question) VALUES (3, 'c'), (2, 'b'), (1, 'a');"
                 "DELETE FROM tblRandom; INSERT INTO tblRandom (sl_no, ID) VALUES (1, 30), (2, 40);");

    // The set still shows what it read before the refill: ID 1 first.
    ASSERT_EQ(bank.field("ID").toInt(), 1);
    bank.setField("correctanswer4", Value(true));
    // The write finds its row by the key ID 1, not by the row's former place, so question 3 stays
    // unflagged.
    bank.update();
    EXPECT_TRUE(flagOf(1, 4)) << "the question the edit was made on";
    EXPECT_FALSE(flagOf(3, 4));

    // tblRandom has no key: its row is the one read only if nothing in it changed.
    drawn.setField("ID", Value(11));
    // The file now holds 30 where the set read 10, so the unkeyed row no longer matches and
    // nothing is written.
    EXPECT_THROW(drawn.update(), StoreError);
    EXPECT_EQ(fixture.column("SELECT ID FROM tblRandom ORDER BY sl_no"), (std::vector<std::string>{"30", "40"}));
    // cancelUpdate drops the edit and requery rereads 30, so the next edit matches the row it was
    // made on.
    drawn.cancelUpdate();
    drawn.requery();
    drawn.setField("ID", Value(31));
    drawn.update();
    EXPECT_EQ(fixture.column("SELECT ID FROM tblRandom ORDER BY sl_no"), (std::vector<std::string>{"31", "40"}));
}

TEST_F(RecordSetWriteTest, OnlyOneStatementAtATimeAndEachKindWhereItBelongs)
{
    Database db = open();
    // Two statements in one call are refused before either runs.
    EXPECT_THROW(db.execute("UPDATE RAV_Exam1 SET correctanswer1 = Yes; UPDATE RAV_Exam1 SET correctanswer2 = Yes"),
                 StoreError);
    EXPECT_EQ(flagged(1) + flagged(2), 0) << "neither statement ran";
    EXPECT_THROW(db.execute("SELECT * FROM RAV_Exam1"), StoreError) << "a query is no action";
    // A query with a DELETE after it is refused, and the count check shows the DELETE never ran.
    EXPECT_THROW(db.openRecordSet("SELECT ID FROM RAV_Exam1; DELETE FROM RAV_Exam1", RecordSetKind::Snapshot),
                 StoreError);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1"), 3);

    // A trailing semicolon, spaces and a comment still count as one statement; one row changes.
    EXPECT_EQ(db.execute("UPDATE RAV_Exam1 SET correctanswer1 = Yes WHERE ID = 1 ;  -- done\n"), 1);
    // A WITH query is accepted as a record-set source.
    RecordSet with = db.openRecordSet("WITH marked AS (SELECT ID FROM RAV_Exam1 WHERE correctanswer1 = Yes) "
                                      "SELECT ID FROM marked",
                                      RecordSetKind::Snapshot);
    EXPECT_EQ(with.recordCount(), 1);
}

TEST_F(RecordSetWriteTest, AReadOnlyFileIsToldAtTheFirstWrite)
{
    testing::makeReadOnly(fixture.file());
    // Kept in scope for the whole test so the read-only permission applies to this connection.
    testing::ObeyFilePermissions asAnyUser;
    Database db = open();
    // Opening succeeds and reports read-only; only writes fail.
    EXPECT_TRUE(db.isReadOnly());
    RecordSet bank = db.openRecordSet("RAV_Exam1", RecordSetKind::Dynaset);
    EXPECT_EQ(bank.recordCount(), 3) << "reading works";
    bank.setField("correctanswer1", Value(true));
    try {
        bank.update();
        FAIL() << "a read-only file takes no write";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.action(), StoreAction::Write);
        EXPECT_EQ(e.cause(), StoreCause::ReadOnly);
        EXPECT_NE(std::string(e.what()).find(fixture.fileName()), std::string::npos);
    }
    try {
        db.execute(catalogue::clearDrawn());
        FAIL() << "a read-only file takes no write";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.cause(), StoreCause::ReadOnly);
    }
}

TEST(StoreValue, RealsBeyondTheWholeNumberRangeAreErrors)
{
    // toInt truncates toward zero: 3.9 gives 3 and -3.9 gives -3.
    EXPECT_EQ(Value(3.9).toInt(), 3);
    EXPECT_EQ(Value(-3.9).toInt(), -3);
    // -2^63 is exactly representable as a double and converts to INT64_MIN.
    EXPECT_EQ(Value(-9223372036854775808.0).toInt(), INT64_MIN);
    // 2^63 lies one past INT64_MAX; it, the far magnitudes, NaN and infinity all throw instead of
    // wrapping.
    for (double bad : {9223372036854775808.0, -1e300, 1e300, std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Value(bad).toInt(), StoreError) << bad;
}

} // namespace
} // namespace norvane::store
