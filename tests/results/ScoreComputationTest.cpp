/*
 * Checks computeScore and categoryPercent on fixture stores of an edition. ScoreFixture builds a
 * store with four updatable views on its file, the third and fourth already bound to the category
 * and category-score tables; a test adds answered questions to a bank, calls compute and then
 * compares the ScoreResult, the cat_scores rows and those views. The worked examples tie counts of
 * right rows to scores and verdicts per edition; the others cover categories that are left out, a
 * cat_scores write that fails, and a store file that is gone.
 */
#include "results/ScoreComputation.h"

#include "store/BoundView.h"
#include "store/Catalogue.h"
#include "store/StoreError.h"
#include "tests/results/AnsweredQuestions.h"

#include <gtest/gtest.h>

#include <memory>

namespace norvane::results {
namespace {

using testing::FixtureStore;

// A store of one edition and the score sheet's four views on it.
struct ScoreFixture {
    // The store is made with the edition's file name and count of banks.
    explicit ScoreFixture(const app::EditionProfile& p) : profile(p), store(p.storeFileName, p.bankCount)
    {
        for (auto& view : views)
            view = std::make_unique<store::BoundView>(store.dir(), store.fileName(), store::BoundView::Mode::Updatable);
        // Views 0 and 1 are given no source here; computeScore sets view 0's, as the worked
        // examples check.
        views[2]->setRecordSource(store::catalogue::categoryTable());
        views[3]->setRecordSource(store::catalogue::categoryScoreTable());
    }

    void addBank(int bank, long firstId, int count, int right, int catid = 0)
    {
        testing::addAnsweredQuestions(store, bank, firstId, count, right, catid);
    }

    ScoreResult compute(int bank) { return computeScore(profile, bank, {*views[0], *views[1], *views[2], *views[3]}); }

    std::vector<std::string> catScores()
    {
        // Each cat_scores row as "total,correct,percent", in row_no order.
        return store.column("SELECT total || ',' || Cat_correct || ',' || cat_scores FROM cat_scores ORDER BY row_no");
    }

    const app::EditionProfile& profile;
    FixtureStore store;
    std::array<std::unique_ptr<store::BoundView>, 4> views;
};

struct WorkedExample {
    const char* edition;
    int rightRows; // answered as the key says; the others of the exam's questions are wrong
    int score;
    bool passed;
};

class WorkedExamples : public ::testing::TestWithParam<WorkedExample> {};

TEST_P(WorkedExamples, GiveTheScoreAndVerdict)
{
    const WorkedExample& example = GetParam();
    const app::EditionProfile& profile = *app::findEditionProfile(example.edition);
    ScoreFixture f(profile);
    f.store.addCategories({"Only category"});
    // Single-bank editions have only bank 1; the others are tested on bank 2.
    const int bank = profile.isSingleBank() ? 1 : 2;
    f.addBank(bank, 1, profile.questionsPerExam, example.rightRows);

    const ScoreResult result = f.compute(bank);
    EXPECT_EQ(result.score, example.score);
    EXPECT_EQ(result.passed, example.passed);
    EXPECT_EQ(result.questionCount, profile.questionsPerExam);
    const long wrong = profile.questionsPerExam - example.rightRows;
    // Single-bank editions count their right rows, the others their wrong ones, e.g. quon with 56
    // right counts 24.
    EXPECT_EQ(result.counted, profile.isSingleBank() ? example.rightRows : wrong);
    // Counted through Data1 with the edition's own statement for the bank.
    EXPECT_EQ(f.views[0]->recordSource(), store::catalogue::scoreRows(profile.catalogueStyle, bank));
}

// Each score and verdict pair brackets a pass mark: quon passes 56 right of 80 (700) and fails 55
// (687); vesko passes 51 of 67 (761) and fails 50 (746). 11 and 12 right giving 733 and 800 put 15
// questions in each demo, and 733 passes quon_demo but fails vesko_demo.
INSTANTIATE_TEST_SUITE_P(
    Editions, WorkedExamples,
    ::testing::Values(WorkedExample{"quon", 80 - 24, 700, true}, WorkedExample{"quon", 80 - 25, 687, false},
                      WorkedExample{"quon", 80 - 3, 962, true}, WorkedExample{"quon", 80, 1000, true},
                      WorkedExample{"vesko", 67 - 16, 761, true}, WorkedExample{"vesko", 67 - 17, 746, false},
                      WorkedExample{"quon_demo", 11, 733, true}, WorkedExample{"vesko_demo", 11, 733, false},
                      WorkedExample{"quon_demo", 12, 800, true}, WorkedExample{"vesko_demo", 0, 0, false}),
    [](const auto& example) {
        return std::string(example.param.edition) + "_" + std::to_string(example.param.rightRows) + "_right";
    });

TEST(CategoryPercent, FormsTheQuotientFirstAndFloors)
{
    // The arguments are the total, then the right count.
    EXPECT_EQ(categoryPercent(50, 29), 57); // 0.58 * 100 is just under 58
    EXPECT_EQ(categoryPercent(9, 7), 77);
    EXPECT_EQ(categoryPercent(4, 4), 100);
    EXPECT_EQ(categoryPercent(0, 0), 0); // a category without questions
}

TEST(ScoreComputation, FillsTheSlotsAndCatScoresPerCategoryIncludingAnEmptyOne)
{
    ScoreFixture f(app::quonProfile());
    f.store.addCategories({"Installing", "Troubleshooting", "Security"});
    // Category 0 has 29 of 50 right, category 1 has 7 of 9, all in bank 1.
    f.addBank(1, 1, 50, 29, 0);
    f.addBank(1, 101, 9, 7, 1);
    // Category 2 has no question at all. Another bank's marks must not count.
    f.addBank(2, 1, 5, 5, 2);
    // The earlier sheet's row must be gone afterwards, as catScores shows.
    f.store.exec("INSERT INTO cat_scores (total, Cat_correct, cat_scores) VALUES (1, 1, 100)"); // an earlier sheet

    const ScoreResult result = f.compute(1);
    EXPECT_TRUE(result.categoriesShown);
    EXPECT_EQ(result.categoryCount, 3);
    // quon counts wrong rows: 50 - 29 = 21 and 9 - 7 = 2.
    EXPECT_EQ(result.counted, 21 + 2);
    // Slot 3 stays empty, as there are only three categories.
    EXPECT_EQ((std::vector<std::string>(result.totals.begin(), result.totals.begin() + 4)),
              (std::vector<std::string>{"50", "9", "0", ""}));
    EXPECT_EQ((std::vector<std::string>(result.correct.begin(), result.correct.begin() + 3)),
              (std::vector<std::string>{"29", "7", "0"}));
    EXPECT_EQ((std::vector<std::string>(result.percent.begin(), result.percent.begin() + 3)),
              (std::vector<std::string>{"57", "77", "0"}));
    EXPECT_EQ(f.catScores(), (std::vector<std::string>{"50,29,57", "9,7,77", "0,0,0"}));
    // The grid's view sees the new rows, and only those.
    EXPECT_EQ(f.views[3]->records().recordCount(), 3);
    // The candidate's marks stay where they are.
    EXPECT_EQ(f.store.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer2 = 1"), 36);
}

TEST(ScoreComputation, ScoresButLeavesCategoriesOutWhenCatHasNoneOrMoreThanTen)
{
    for (int categories : {0, 11}) {
        SCOPED_TRACE(categories);
        ScoreFixture f(app::quonProfile());
        std::vector<std::string> descriptions;
        for (int i = 0; i < categories; ++i)
            descriptions.push_back("Category " + std::to_string(i));
        f.store.addCategories(descriptions);
        // 77 of 80 right gives 962 whether or not the categories are shown.
        f.addBank(1, 1, 80, 77);
        f.store.exec("INSERT INTO cat_scores (total, Cat_correct, cat_scores) VALUES (1, 1, 100)");

        const ScoreResult result = f.compute(1);
        EXPECT_EQ(result.score, 962);
        EXPECT_FALSE(result.categoriesShown);
        EXPECT_EQ(result.categoryCount, categories);
        // The earlier row is cleared even when no categories are shown.
        EXPECT_TRUE(f.catScores().empty());
    }
}

TEST(ScoreComputation, AFailedCatScoresWriteLeavesTheEarlierRowsAndKeepsTheResultForTheCaller)
{
    ScoreFixture f(app::quonProfile());
    f.store.addCategories({"One", "Two", "Three"});
    f.addBank(1, 1, 3, 2, 0);
    f.addBank(1, 11, 3, 1, 1);
    f.addBank(1, 21, 3, 0, 2);
    // The trigger refuses any insert once cat_scores holds two rows, so the three categories' rows
    // cannot all go in, whether or not the earlier row is removed first.
    f.store.exec("CREATE TRIGGER full_disk BEFORE INSERT ON cat_scores WHEN (SELECT count(*) FROM cat_scores) >= 2 "
                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");

    f.store.exec("INSERT INTO cat_scores (total, Cat_correct, cat_scores) VALUES (1, 1, 100)"); // an earlier sheet
    // The result stands, worked out in memory; the caller learns that its rows were not kept.
    const ScoreResult result = f.compute(1);
    ASSERT_TRUE(result.rowsNotSaved.has_value());
    EXPECT_NE(result.rowsNotSaved->storeMessage().find("disk is full"), std::string::npos);
    EXPECT_EQ(result.totals[0], "3");
    EXPECT_FALSE(result.percent[2].empty());
    // The rows written before the refusal are undone with the rest, leaving the earlier sheet's
    // row alone.
    EXPECT_EQ(f.catScores(), std::vector<std::string>{"1,1,100"}) << "the earlier rows stay whole";
    EXPECT_EQ(f.views[3]->records().recordCount(), 1) << "the view shows the table as it is";
}

TEST(ScoreComputation, AMissingStoreIsAStoreErrorNamingTheFile)
{
    ScoreFixture f(app::quonProfile());
    // The store file is removed before compute opens it, so the error must come from the store
    // layer and name that file.
    std::filesystem::remove(f.store.file());
    try {
        f.compute(1);
        FAIL() << "no error";
    } catch (const store::StoreError& error) {
        EXPECT_NE(std::string(error.file()).find("quon09.mdb"), std::string::npos);
    }
}

} // namespace
} // namespace norvane::results
