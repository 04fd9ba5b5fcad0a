#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/StoreError.h"
#include "tests/support/FixtureStore.h"

#include <gtest/gtest.h>

namespace norvane::store {
namespace {

TEST(BoundView, ShowsRowsAndWritesEditsOnlyWhenUpdatable)
{
    testing::FixtureStore fixture("quon09.mdb", 1);
    fixture.addQuestions(1, 1, 2);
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
    exam.moveNext();
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer2 = 1"), 1);

    BoundView review(fixture.dir(), fixture.fileName(), BoundView::Mode::ReadOnly);
    review.setRecordSource(catalogue::reviewTable(1));
    review.refresh();
    review.editField("correctanswer3", Value(true)); // ignored: the review is read-only
    review.moveNext();
    EXPECT_EQ(fixture.count("SELECT count(*) FROM RAV_Exam11 WHERE correctanswer3 = 1"), 0);

    BoundView broken(fixture.dir(), fixture.fileName(), BoundView::Mode::ReadOnly);
    broken.setRecordSource("no such table");
    EXPECT_THROW(broken.refresh(), StoreError);
    EXPECT_FALSE(broken.isOpen());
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

    fixture.exec("CREATE TRIGGER refuse BEFORE INSERT ON cat_scores WHEN NEW.cat_scores = 0 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(scores.addRows({{{4, Value("1")}}, {{4, Value("0")}}}), StoreError);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM cat_scores"), 2);
    EXPECT_EQ(scores.records().recordCount(), 2) << "the view shows the table as it is";
    EXPECT_EQ(notified, 3);
}

} // namespace
} // namespace norvane::store
