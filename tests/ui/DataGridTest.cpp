/*
 * Checks that a DataGrid shows the rows of the BoundView it is given, formats each cell by its
 * column's settings, and takes no edits itself. The fixture binds a grid at 96 dpi to an updatable
 * view of cat_scores. Its first column is 1440 twips wide and shown; its second is hidden and
 * formatted as Percent. Rows and edits go in through the view and must appear in the grid.
 */
#include "store/BoundView.h"
#include "tests/support/FixtureStore.h"
#include "ui/DataGrid.h"

#include <QHeaderView>
#include <QLocale>

#include <gtest/gtest.h>

namespace norvane::ui {
namespace {

struct GridFixture {
    // store is declared before scores, so it already exists when scores is built from its folder
    // and file name.
    GridFixture() : scores(store.dir(), store.fileName(), store::BoundView::Mode::Updatable), grid(nullptr, TwipScale(96), {})
    {
        scores.setRecordSource("cat_scores");
        grid.setSource(scores, {{"cat_scores", 1440, false, ""}, {"Cat_correct", 720, true, "Percent"}});
    }
    norvane::testing::FixtureStore store{"quon09.mdb", 1};
    store::BoundView scores;
    DataGrid grid;
};

TEST(DataGrid, FollowsRowsAddedThroughItsViewWithColumnsAsConfigured)
{
    GridFixture f;
    EXPECT_EQ(f.grid.model()->rowCount(), 0) << "a closed view shows no rows";
    f.scores.refresh();
    // Fields go by column number; column 4 is the one the grid's first column shows, as the 77 in
    // cell (0,0) bears out.
    f.scores.addRow({{2, store::Value("9")}, {3, store::Value("7")}, {4, store::Value("77")}});
    f.scores.addRows({{{4, store::Value("57")}}, {{4, store::Value("0")}}});
    ASSERT_EQ(f.grid.model()->rowCount(), 3);
    EXPECT_EQ(f.grid.cellText(0, 0), "77");
    EXPECT_EQ(f.grid.cellText(2, 0), "0");
    // Cat_correct in row 0 is 7, shown as 7 × 100 = 700.00% in the system locale.
    EXPECT_EQ(f.grid.cellText(0, 1), QLocale::system().toString(700.0, 'f', 2) + "%");
    EXPECT_EQ(f.grid.cellText(1, 1), "") << "null shows empty, whatever the format";
    EXPECT_TRUE(f.grid.isColumnHidden(1));
    // 1440 twips at 96 dpi is exactly 96 px.
    EXPECT_EQ(f.grid.columnWidth(0), 96);
    EXPECT_FALSE(f.grid.horizontalHeader()->isVisible());
    EXPECT_FALSE(f.grid.verticalHeader()->isVisible());
    EXPECT_EQ(f.store.count("SELECT count(*) FROM cat_scores"), 3);
}

TEST(DataGrid, ShowsAnEditWrittenThroughTheViewAndTakesNoneItself)
{
    GridFixture f;
    f.store.exec("INSERT INTO cat_scores (cat_scores) VALUES (10)");
    f.scores.refresh();
    f.scores.editField("cat_scores", store::Value(20));
    f.scores.update();
    EXPECT_EQ(f.grid.cellText(0, 0), "20");
    EXPECT_FALSE(f.grid.model()->flags(f.grid.model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(f.grid.editTriggers(), QAbstractItemView::NoEditTriggers);

    f.grid.clearSource();
    EXPECT_EQ(f.grid.model()->rowCount(), 0);
    f.scores.close(); // no listener of the grid is left to call
}

TEST(DataGrid, PercentFormatMultipliesByAHundred)
{
    // 0.5 shows as 50.00%, an empty format prints the value plainly, and a null prints nothing.
    EXPECT_EQ(formatGridValue(store::Value(0.5), "Percent"), QLocale::system().toString(50.0, 'f', 2) + "%");
    EXPECT_EQ(formatGridValue(store::Value(3), ""), "3");
    EXPECT_EQ(formatGridValue(store::Value(), "Percent"), "");
}

} // namespace
} // namespace norvane::ui
