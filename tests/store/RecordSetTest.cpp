/*
 * Exercises Database and RecordSet against a fixture store. The tests cover opening that refuses
 * missing or non-store files, cursor moves and their bof/eof flags, and field lookup by plain,
 * qualified or positional name. They also cover seek and findFirst misses, adding rows, join edits
 * written to their own table, read-only snapshots, cross-connection visibility, and errors that
 * carry file and statement. SetUp seeds each test with three questions and two categories before
 * open() attaches a connection. fixture.exec writes straight to the same file, so tests use it
 * both to prepare data before open() and to act as another writer afterwards.
 */
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/StoreError.h"
#include "tests/support/FixtureStore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace norvane::store {
namespace {

using testing::FixtureQuestion;
using testing::FixtureStore;

class RecordSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests below rely on RAV_Exam1 then holding three rows with IDs 1 to 3: the count is
        // 3 and moveLast lands on ID 3.
        fixture.addQuestions(1, 1, 3);
        fixture.addCategories({"First", "Second"});
    }
    // Each call opens a separate connection to the fixture file; the cross-connection test calls
    // it twice.
    Database open() { return Database::open(fixture.dir(), fixture.fileName()); }
    FixtureStore fixture{"quon09.mdb", 1};
};

TEST_F(RecordSetTest, OpeningNeverCreatesAStore)
{
    testing::TempDir empty;
    try {
        Database::open(empty.path(), "quon09.mdb");
        // Reaching this line means open accepted a file that is not there, so the test fails
        // explicitly instead of passing silently.
        FAIL() << "a missing store must not open";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("quon09.mdb"), std::string::npos);
        EXPECT_NE(e.storeMessage().find("does not exist"), std::string::npos);
    }
    // Opening must not leave an empty store behind as a side effect of the failed attempt.
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "quon09.mdb"));

    // A file of plain text under a store name must be rejected when opened, not discovered later
    // at the first query.
    std::ofstream(empty.path() / "junk.mdb") << "this is no store, just text that goes on for a while";
    EXPECT_THROW(Database::open(empty.path(), "junk.mdb"), StoreError);
}

TEST_F(RecordSetTest, MovesRaiseEndFlagsAndLeaveNoCurrentRecord)
{
    Database db = open();
    RecordSet rs = db.openRecordSet("RAV_Exam1", RecordSetKind::Table);
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.field("ID").toInt(), 1);

    rs.moveLast();
    // Field names match regardless of case: "id" finds the column read as "ID" above.
    EXPECT_EQ(rs.field("id").toInt(), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.hasCurrent());
    // Past the last row there is no current record, so both reading a field and moving further
    // forward throw StoreError.
    EXPECT_THROW(rs.field("ID"), StoreError) << "reading with no current record is an error, not a crash";
    EXPECT_THROW(rs.moveNext(), StoreError);
    // From eof, movePrevious returns to the last row, ID 3.
    rs.movePrevious();
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(rs.field("ID").toInt(), 3);

    rs.moveFirst();
    // The same holds at the front: before the first row, bof is set and moveNext comes back to ID
    // 1.
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.hasCurrent());
    rs.moveNext();
    EXPECT_EQ(rs.field("ID").toInt(), 1);

    // tblRandom starts empty, so the set is at bof and eof together and moveFirst has nowhere to
    // go and throws.
    RecordSet empty = db.openRecordSet("tblRandom", RecordSetKind::Dynaset);
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_THROW(empty.moveFirst(), StoreError);
}

TEST_F(RecordSetTest, FieldsByNameQualifiedNameAndPosition)
{
    // Draws question 2 alone with correctanswer2 set and diagram1 NULL, so the exam query yields
    // exactly that one row.
    fixture.exec("UPDATE RAV_Exam1 SET correctanswer2 = 1, diagram1 = NULL WHERE ID = 2");
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 2)");
    Database db = open();

    RecordSet exam = db.openRecordSet(catalogue::examQuestions(1), RecordSetKind::Dynaset);
    ASSERT_EQ(exam.recordCount(), 1);
    // A table-qualified name resolves regardless of case, here picking tblRandom's ID out of the
    // join.
    EXPECT_EQ(exam.field("tblrandom.ID").toInt(), 2);
    EXPECT_EQ(exam.field("QUESTION").toText(), "Question 2");
    EXPECT_TRUE(exam.field("correctanswer2").toBool());
    EXPECT_TRUE(exam.field("diagram1").isNull());
    // A NULL field reports isNull and reads as empty text.
    EXPECT_EQ(exam.field("diagram1").toText(), "");
    EXPECT_THROW(exam.field("nosuchfield"), StoreError);

    // The key marks answer 1 for question 2 while the bank marks answer 2, so question 2 is wrong;
    // questions 1 and 3 are unanswered.
    fixture.exec("UPDATE RAV_Exam11 SET correctanswer1 = 1, correctanswer2 = 0 WHERE ID = 2");
    RecordSet wrong = db.openRecordSet(catalogue::wrongAnswers(CatalogueStyle::QuonThreeBank, 1), RecordSetKind::Snapshot);
    ASSERT_EQ(wrong.recordCount(), 3) << "unanswered questions count as wrong";
    wrong.moveFirst();
    // The row order of the wrong-answer query is not assumed; the loop walks until it reaches
    // question 2.
    while (wrong.field("ID").toInt() != 2)
        wrong.moveNext();
    EXPECT_TRUE(wrong.field("RAV_Exam11.correctanswer1").toBool());
    EXPECT_FALSE(wrong.field("RAV_Exam1.correctanswer1").toBool());
    EXPECT_TRUE(wrong.field("rav_exam1.CORRECTANSWER2").toBool());
    // qualifiedFieldName gives the table's own spelling, not the casing a caller used in a lookup.
    EXPECT_EQ(wrong.qualifiedFieldName(1), "RAV_Exam11.correctanswer1");

    RecordSet cats = db.openRecordSet("cat", RecordSetKind::Dynaset);
    EXPECT_EQ(cats.fieldCount(), 2);
    // Position 1 is the category name; the first row holds "First".
    EXPECT_EQ(cats.field(1).toText(), "First");
}

TEST_F(RecordSetTest, SeekAndFindFirstReportMisses)
{
    // Removing question 2 gives the seek below a key that exists and one that does not.
    fixture.exec("DELETE FROM RAV_Exam1 WHERE ID = 2");
    Database db = open();
    RecordSet bank = db.openRecordSet("rav_exam1", RecordSetKind::Table);
    EXPECT_THROW(bank.setIndex("noSuchIndex"), StoreError);
    // seek requires an index set first; an unknown index name throws.
    bank.setIndex("primaryKey");
    bank.seek("=", Value(3));
    EXPECT_FALSE(bank.noMatch());
    EXPECT_EQ(bank.field("question").toText(), "Question 3");
    bank.seek("=", Value(2));
    EXPECT_TRUE(bank.noMatch());

    RecordSet drawn = db.openRecordSet("tblrandom", RecordSetKind::Dynaset);
    drawn.findFirst("ID =5");
    EXPECT_TRUE(drawn.noMatch());
    // The row added here through the set is found by the next findFirst without a requery.
    drawn.addNew();
    drawn.setField("sl_no", Value(1));
    drawn.setField("ID", Value(5));
    drawn.update();
    drawn.findFirst("ID =5");
    EXPECT_FALSE(drawn.noMatch()) << "a row added through the set is found by it";
    EXPECT_EQ(drawn.field("sl_no").toInt(), 1);
    // A criterion in the "ID > 5" form is refused with StoreError, while the "ID =5" form above is
    // accepted.
    EXPECT_THROW(drawn.findFirst("ID > 5"), StoreError);
}

TEST_F(RecordSetTest, AddsRowsByNameAndPositionWithTextConverted)
{
    Database db = open();
    RecordSet scores = db.openRecordSet("cat_scores", RecordSetKind::Dynaset);
    scores.addNew();
    // Fields set by position with text values; the typeof check below shows "75" stored as an
    // integer, not as text.
    scores.setField(2, Value("12"));
    scores.setField(3, Value("9"));
    scores.setField(4, Value("75"));
    scores.update();
    EXPECT_EQ(fixture.column("SELECT total || '/' || Cat_correct || '/' || cat_scores FROM cat_scores"),
              std::vector<std::string>{"12/9/75"});
    EXPECT_EQ(fixture.column("SELECT typeof(cat_scores) FROM cat_scores"), std::vector<std::string>{"integer"});
    EXPECT_EQ(fixture.column("SELECT catid IS NULL FROM cat_scores"), std::vector<std::string>{"1"})
        << "fields the caller does not set stay empty";
}

// Edits reach the store when the row pointer moves or on update, only for the edited fields,
// and through the table each field comes from.
TEST_F(RecordSetTest, JoinEditsAreWrittenOnMoveToTheirOwnTable)
{
    // Pairs each sl_no with an equal ID, so the final check "ID <> sl_no" counts 0 only if
    // tblRandom was left untouched.
    for (int sl = 1; sl <= 3; ++sl)
        fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (" + std::to_string(sl) + ", " + std::to_string(sl) + ")");
    Database db = open();
    RecordSet exam = db.openRecordSet(catalogue::examQuestions(1), RecordSetKind::Dynaset);
    exam.moveFirst();
    const auto id = exam.field("rav_exam1.ID").toInt();
    exam.setField("correctanswer3", Value(true));
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer3 = 1"), 0) << "nothing written before the move";
    EXPECT_TRUE(exam.field("correctanswer3").toBool()) << "the edit shows on the row at once";

    // Another writer changes a field we did not edit: our save must not overwrite it.
    fixture.exec("UPDATE RAV_Exam1 SET question = 'changed elsewhere' WHERE ID = " + std::to_string(id));
    // The move writes only correctanswer3, so the other writer's question text survives.
    exam.moveNext();
    EXPECT_EQ(fixture.column("SELECT ID FROM RAV_Exam1 WHERE correctanswer3 = 1"),
              std::vector<std::string>{std::to_string(id)});
    EXPECT_EQ(fixture.column("SELECT question FROM RAV_Exam1 WHERE ID = " + std::to_string(id)),
              std::vector<std::string>{"changed elsewhere"});

    // A move off a row with no edit writes nothing.
    fixture.exec("UPDATE RAV_Exam1 SET correctanswer4 = 1");
    exam.moveNext();
    exam.movePrevious();
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer4 = 1"), 3);

    exam.setField("correctanswer1", Value(true));
    // update writes the pending edit without moving off the row.
    exam.update();
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer1 = 1"), 1);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM tblRandom WHERE ID <> sl_no"), 0) << "the other table is untouched";
}

TEST_F(RecordSetTest, SnapshotNeverWrites)
{
    Database db = open();
    RecordSet key = db.openRecordSet("RAV_Exam11", RecordSetKind::Snapshot);
    EXPECT_THROW(key.setField("correctanswer2", Value(true)), StoreError);
    EXPECT_THROW(key.addNew(), StoreError);
    // Moving off a row of a snapshot must write nothing, since no edit could be made.
    key.moveNext();
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam11 WHERE correctanswer2 = 1"), 0);
}

TEST_F(RecordSetTest, WritesThroughOneConnectionAreSeenByTheNext)
{
    Database drawer = open();
    Database viewer = open();
    RecordSet before = viewer.openRecordSet(catalogue::examQuestions(1), RecordSetKind::Dynaset);
    // Nothing is drawn yet, so the join is empty on the viewer connection.
    EXPECT_EQ(before.recordCount(), 0);

    RecordSet drawn = drawer.openRecordSet("tblrandom", RecordSetKind::Dynaset);
    drawn.addNew();
    drawn.setField("sl_no", Value(1));
    drawn.setField("ID", Value(2));
    drawn.update();

    RecordSet after = viewer.openRecordSet(catalogue::examQuestions(1), RecordSetKind::Dynaset);
    EXPECT_EQ(after.recordCount(), 1);
    // requery re-runs the query, picking up the row the other connection added.
    before.requery();
    EXPECT_EQ(before.recordCount(), 1);

    // And the other way: marks saved by the view are seen by a reset through another connection.
    after.setField("correctanswer1", Value(true));
    after.update();
    // execute returns a count, here 3, matching the three questions in bank 1.
    EXPECT_EQ(drawer.execute(catalogue::resetAnswers(1)), 3);
    after.requery();
    EXPECT_FALSE(after.field("correctanswer1").toBool());
}

TEST_F(RecordSetTest, ErrorsNameTheFileAndStatement)
{
    Database db = open();
    try {
        db.execute("delete * from nosuchtable;");
        FAIL();
    } catch (const StoreError& e) {
        EXPECT_NE(e.file().find("quon09.mdb"), std::string::npos);
        // The statement comes back exactly as passed, including its trailing semicolon.
        EXPECT_EQ(e.statement(), "delete * from nosuchtable;");
        EXPECT_NE(e.storeMessage().find("no such table"), std::string::npos);
    }
    // A name one letter off the table "Test Information" fails, while the exact name opens.
    EXPECT_THROW(db.openRecordSet("Test Informations", RecordSetKind::Snapshot), StoreError);
    EXPECT_NO_THROW(db.openRecordSet("Test Information", RecordSetKind::Snapshot));
}

} // namespace
} // namespace norvane::store
