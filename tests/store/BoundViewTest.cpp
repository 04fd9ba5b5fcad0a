/*
 * Tests a view bound to a record source in a store file. Refresh opens the source and notifies
 * listeners; setting the source alone notifies no one. An edit stays pending until a move, close,
 * destruction or update writes it, and a read-only view never writes it. A write that fails leaves
 * the edit pending, the view open and its position unchanged, yet listeners are still notified. A
 * source that fails to open leaves the view closed. An updatable view refuses a read-only file at
 * refresh, and adding rows writes all of them or none.
 */
#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/StoreError.h"
#include "tests/support/FixtureStore.h"
#include "tests/support/StoreLocks.h"

#include <gtest/gtest.h>

namespace norvane::store {
namespace {

TEST(BoundView, ShowsRowsAndWritesEditsOnlyWhenUpdatable)
{
    testing::FixtureStore fixture("quon09.mdb", 1);
    fixture.addQuestions(1, 1, 2);
    // The drawn table lists IDs 1 and 2 in that order, so the exam view's join yields both
    // questions, the first row being question 1.
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 1), (2, 2)");

    BoundView exam(fixture.dir(), fixture.fileName(), BoundView::Mode::Updatable);
    int notified = 0;
    exam.addListener([&] { ++notified; });
    EXPECT_TRUE(exam.fieldOrNull("question").isNull()) << "a closed view shows nothing";
    exam.setRecordSource(catalogue::examQuestions(1));
    exam.refresh();
    EXPECT_EQ(notified, 1);
    EXPECT_FALSE(exam.fieldOrNull("question").isNull());
    exam.editField("correctanswer2", Value(true));
    // Moving off the row writes the pending edit, so exactly one row is marked afterwards.
    exam.moveNext();
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer2 = 1"), 1);

    BoundView review(fixture.dir(), fixture.fileName(), BoundView::Mode::ReadOnly);
    review.setRecordSource(catalogue::reviewTable(1));
    review.refresh();
    review.editField("correctanswer3", Value(true)); // ignored: the review is read-only
    review.moveNext();
    // reviewTable(1) is RAV_Exam11, and a count of zero there shows that the read-only view's edit
    // was never written.
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam11 WHERE correctanswer3 = 1"), 0);

    BoundView broken(fixture.dir(), fixture.fileName(), BoundView::Mode::ReadOnly);
    broken.setRecordSource("no such table");
    EXPECT_THROW(broken.refresh(), StoreError);
    // The failed refresh leaves the view closed rather than half open.
    EXPECT_FALSE(broken.isOpen());
}

// The fixture is declared before exam, so the view is constructed with the fixture's directory.
// SetUp only sets the source, and each test refreshes for itself.
class BoundViewWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.addQuestions(1, 1, 2);
        fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 1), (2, 2)");
        exam.setRecordSource(catalogue::examQuestions(1));
    }
    long marked() const { return fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer2 = 1"); }
    void refuseWrites() const
    {
        // The trigger aborts every update of the bank table, which makes any write of a pending
        // edit fail.
        fixture.exec("CREATE TRIGGER refuse BEFORE UPDATE ON RAV_Exam1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    testing::FixtureStore fixture{"quon09.mdb", 1};
    BoundView exam{fixture.dir(), fixture.fileName(), BoundView::Mode::Updatable};
};

TEST_F(BoundViewWriteTest, ClosingOrDestroyingWritesThePendingEdit)
{
    exam.refresh();
    exam.editField("correctanswer2", Value(true));
    exam.close();
    EXPECT_EQ(marked(), 1);

    {
        BoundView other(fixture.dir(), fixture.fileName(), BoundView::Mode::Updatable);
        other.setRecordSource(catalogue::examQuestions(1));
        other.refresh();
        // Moving to the second question before editing means the write on destruction marks a
        // different row, which brings the count to 2.
        other.moveNext();
        other.editField("correctanswer2", Value(true));
    }
    EXPECT_EQ(marked(), 2);
}

TEST_F(BoundViewWriteTest, AFailedCloseKeepsTheViewOpenWithItsEdit)
{
    exam.refresh();
    refuseWrites();
    exam.editField("correctanswer2", Value(true));
    EXPECT_THROW(exam.close(), StoreError);
    // A close that fails leaves the view open, with its edit still pending, so a later close can
    // write it.
    EXPECT_TRUE(exam.isOpen());
    EXPECT_TRUE(exam.records().hasPendingEdit());
    fixture.exec("DROP TRIGGER refuse");
    exam.close();
    EXPECT_FALSE(exam.isOpen());
    EXPECT_EQ(marked(), 1);
}

TEST_F(BoundViewWriteTest, AFailedMoveShowsTheRowAsItStands)
{
    exam.refresh();
    std::vector<Value> shown;
    exam.addListener([&] { shown.push_back(exam.fieldOrNull("correctanswer2")); });
    refuseWrites();
    exam.editField("correctanswer2", Value(true));
    EXPECT_THROW(exam.moveNext(), StoreError);
    ASSERT_EQ(shown.size(), 1u) << "the controls are told even though the move failed";
    EXPECT_TRUE(shown.back().toBool()) << "the mark stays on screen because it is still pending";
    // The failed move leaves the view on its first row.
    EXPECT_EQ(exam.records().position(), 0);

    fixture.exec("DROP TRIGGER refuse");
    exam.moveNext();
    EXPECT_EQ(marked(), 1);
}

TEST_F(BoundViewWriteTest, AnUpdatableViewOnAReadOnlyFileIsRefusedAtOpen)
{
    testing::makeReadOnly(fixture.file());
    testing::ObeyFilePermissions asAnyUser;
    try {
        exam.refresh();
        FAIL() << "the marks could never be saved";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.cause(), StoreCause::ReadOnly);
        // The refusal is reported as a failure to write, raised at refresh before any edit is
        // made.
        EXPECT_EQ(e.action(), StoreAction::Write);
    }
    BoundView review(fixture.dir(), fixture.fileName(), BoundView::Mode::ReadOnly);
    review.setRecordSource(catalogue::reviewTable(1));
    EXPECT_NO_THROW(review.refresh()) << "a read-only view reads a read-only file";
}

} // namespace
} // namespace norvane::store

namespace norvane::store {
namespace {

TEST(BoundView, TellsListenersOfRowsAddedOrWrittenAndAddsAllOrNone)
{
    testing::FixtureStore fixture("quon09.mdb", 1);
    BoundView scores(fixture.dir(), fixture.fileName(), BoundView::Mode::Updatable);
    scores.setRecordSource(catalogue::categoryScoreTable());
    scores.refresh();
    int notified = 0;
    scores.addListener([&] { ++notified; });

    // Two rows, each given as column index and value pairs. The first sets columns 2, 3 and 4, the
    // second only column 4, so the query shows the unset columns of the second row as empty,
    // giving ",,77". The whole batch sends a single notification.
    scores.addRows({{{2, Value("50")}, {3, Value("29")}, {4, Value("57")}}, {{4, Value("77")}}});
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(scores.records().recordCount(), 2);
    EXPECT_EQ(fixture.column("SELECT ifnull(total, '') || ',' || ifnull(Cat_correct, '') || ',' || cat_scores FROM cat_scores ORDER BY row_no"),
              (std::vector<std::string>{"50,29,57", ",,77"}));

    scores.update(); // nothing pending: nobody is told
    EXPECT_EQ(notified, 1);
    scores.editField("cat_scores", Value(58));
    scores.update();
    EXPECT_EQ(notified, 2);

    // The trigger refuses only a row whose cat_scores is 0, which makes the second row of the next
    // batch fail.
    fixture.exec("CREATE TRIGGER refuse BEFORE INSERT ON cat_scores WHEN NEW.cat_scores = 0 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(scores.addRows({{{4, Value("1")}}, {{4, Value("0")}}}), StoreError);
    // Still 2 rows: the first row of the failed batch, which broke no rule, was not kept either.
    EXPECT_EQ(fixture.count("SELECT count(*) FROM cat_scores"), 2);
    EXPECT_EQ(scores.records().recordCount(), 2) << "the view shows the table as it is";
    // Listeners are notified once more even though the batch failed.
    EXPECT_EQ(notified, 3);
}

} // namespace
} // namespace norvane::store
