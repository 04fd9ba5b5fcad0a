// The stores the build delivers (build/run/<edition>/) against what the programs rely on: each
// bank the size of an exam, working and key tables pairing up, flags clear, a key for every
// question, every category used, every exhibit beside the store. An edition whose store has not
// been built is skipped.
#include "app/EditionProfile.h"
#include "store/Schema.h"
#include "tests/banks/StoreRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace norvane::testing {
namespace {

namespace fs = std::filesystem;

// SetUp runs before every test body. It resolves the edition named by the parameter, checks that
// its store has been built under the run directory, and opens the store through StoreRows. The
// tests then read only profile_, runDir_ and store_.
class DeliveredStore : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        profile_ = app::findEditionProfile(GetParam());
        // ASSERT_NE returns from SetUp on a null profile. gtest then skips the body, so nothing
        // below dereferences profile_.
        ASSERT_NE(profile_, nullptr);
        runDir_ = fs::path(NORVANE_RUN_DIR) / profile_->edition;
        // GTEST_SKIP here marks the test as skipped and leaves store_ null. The body never runs,
        // so the tests need no null check of their own.
        if (!fs::is_regular_file(runDir_ / profile_->storeFileName))
            GTEST_SKIP() << "the store of " << profile_->edition << " has not been built";
        store_ = std::make_unique<StoreRows>(runDir_ / profile_->storeFileName);
    }

    const app::EditionProfile* profile_ = nullptr;
    fs::path runDir_;
    std::unique_ptr<StoreRows> store_;
};

TEST_P(DeliveredStore, EachBankHoldsOneExamOfUniqueIdsInBothTablesInAscendingStoredOrder)
{
    for (int bank = 1; bank <= profile_->bankCount; ++bank) {
        SCOPED_TRACE("bank " + std::to_string(bank));
        const std::string working = store::workingTableName(bank);
        const std::string key = store::keyTableName(bank);
        // ORDER BY rowid reads the IDs in the order they were stored. "Ascending" is then judged
        // by that order, not by the values.
        const std::vector<std::string> ids = store_->column("SELECT ID FROM " + working + " ORDER BY rowid");
        EXPECT_EQ(static_cast<int>(ids.size()), profile_->questionsPerExam);
        // An empty bank stops the loop here. Without this stop, numbers.front() on an empty vector
        // and the dereference of the end iterator from minmax_element would be undefined.
        ASSERT_FALSE(ids.empty());

        std::vector<long long> numbers;
        // std::stoll throws on an ID that is not a number, and gtest reports the throw as a
        // failure of this test.
        for (const std::string& id : ids)
            numbers.push_back(std::stoll(id));
        const auto [lowest, highest] = std::minmax_element(numbers.begin(), numbers.end());
        // The first stored ID must be the lowest and the last the highest. For example, stored 5,
        // 9, 12 passes, and 9, 5, 12 fails.
        EXPECT_EQ(numbers.front(), *lowest);
        EXPECT_EQ(numbers.back(), *highest);
        EXPECT_EQ(std::set<long long>(numbers.begin(), numbers.end()).size(), numbers.size());

        // The two NOT IN queries compare the ID sets in both directions. The DISTINCT count below
        // catches a duplicated key row, which both set checks would miss.
        EXPECT_EQ(store_->column("SELECT ID FROM " + working + " WHERE ID NOT IN (SELECT ID FROM " + key + ")"),
                  std::vector<std::string>{})
            << "questions missing from the key table";
        EXPECT_EQ(store_->column("SELECT ID FROM " + key + " WHERE ID NOT IN (SELECT ID FROM " + working + ")"),
                  std::vector<std::string>{})
            << "key rows of no question of the working table";
        EXPECT_EQ(store_->number("SELECT count(DISTINCT ID) FROM " + key), store_->number("SELECT count(*) FROM " + key));
    }
}

TEST_P(DeliveredStore, WorkingFlagsAreClearAndEveryKeyFitsItsType)
{
    for (int bank = 1; bank <= profile_->bankCount; ++bank) {
        SCOPED_TRACE("bank " + std::to_string(bank));
        // Sums the four correct-answer flags. The working table must have every sum at 0. The key
        // table needs a sum of at least 1, and exactly 1 for single_answer; flags 0,1,0,0 give 1.
        const std::string flagSum = "(correctanswer1 + correctanswer2 + correctanswer3 + correctanswer4)";
        EXPECT_EQ(store_->column("SELECT ID FROM " + store::workingTableName(bank) + " WHERE " + flagSum + " <> 0"),
                  std::vector<std::string>{});
        const std::string key = store::keyTableName(bank);
        EXPECT_EQ(store_->column("SELECT ID FROM " + key + " WHERE " + flagSum + " = 0"), std::vector<std::string>{})
            << "questions without a correct answer";
        EXPECT_EQ(store_->column("SELECT ID FROM " + key + " WHERE question_type = 'single_answer' AND " + flagSum
                                 + " <> 1"),
                  std::vector<std::string>{})
            << "single_answer questions without exactly one correct answer";
    }
}

// The bank source allows two to four answers; the delivered banks keep four to every question.
TEST_P(DeliveredStore, EveryDeliveredQuestionOffersFourAnswers)
{
    // trim(ifnull(...)) counts a NULL, empty or blank answer as missing. A stored value of "  "
    // fails just as NULL does.
    for (int bank = 1; bank <= profile_->bankCount; ++bank)
        for (const std::string& table : {store::workingTableName(bank), store::keyTableName(bank)})
            EXPECT_EQ(store_->column("SELECT ID FROM " + table + " WHERE trim(ifnull(answer1, '')) = ''"
                                     " OR trim(ifnull(answer2, '')) = '' OR trim(ifnull(answer3, '')) = ''"
                                     " OR trim(ifnull(answer4, '')) = ''"),
                      std::vector<std::string>{})
                << table << ": questions with fewer than four answers";
}

TEST_P(DeliveredStore, CategoriesNumberOneToTenAndEachHasAQuestionInEveryBank)
{
    // Category IDs are expected to run from 0 to count minus one. With 3 rows in cat, every bank
    // needs catid 0, 1 and 2, and no other value.
    const long long categories = store_->number("SELECT count(*) FROM cat");
    EXPECT_GE(categories, 1);
    EXPECT_LE(categories, 10);
    for (int bank = 1; bank <= profile_->bankCount; ++bank) {
        SCOPED_TRACE("bank " + std::to_string(bank));
        const std::string working = store::workingTableName(bank);
        for (long long k = 0; k < categories; ++k)
            EXPECT_GT(store_->number("SELECT count(*) FROM " + working + " WHERE catid = " + std::to_string(k)), 0)
                << "category " << k << " has no question";
        // The check needs IS NULL because catid < 0 and catid >= n yield NULL, not true, for a
        // NULL catid. Without it, such a row would slip through.
        EXPECT_EQ(store_->column("SELECT ID FROM " + working + " WHERE catid IS NULL OR catid < 0 OR catid >= "
                                 + std::to_string(categories)),
                  std::vector<std::string>{})
            << "questions whose category names no row of cat";
    }
}

TEST_P(DeliveredStore, EveryExhibitLiesBesideTheStore)
{
    // Each diagram1 value is a path relative to the edition's run directory. Both tables are
    // checked because each holds its own diagram column.
    for (int bank = 1; bank <= profile_->bankCount; ++bank)
        for (const std::string& table : {store::workingTableName(bank), store::keyTableName(bank)})
            for (const std::string& diagram :
                 store_->column("SELECT diagram1 FROM " + table + " WHERE diagram1 IS NOT NULL AND diagram1 <> ''"))
                EXPECT_TRUE(fs::is_regular_file(runDir_ / diagram)) << table << ": " << diagram;
}

TEST_P(DeliveredStore, TestInformationIsOneRowForThisEdition)
{
    // The table name needs double quotes because it contains a space.
    const auto rows = store_->rows("SELECT test_name, number_of_questions FROM \"Test Information\"");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_FALSE(rows[0][0].empty());
    // StoreRows returns every value as text, so the question count is compared as a string.
    EXPECT_EQ(rows[0][1], std::to_string(profile_->questionsPerExam));
}

// The name generator turns each edition into the test name suffix. An edition whose store is
// missing shows up as skipped, not failed.
INSTANTIATE_TEST_SUITE_P(Editions, DeliveredStore, ::testing::Values("quon", "vesko", "vesko_demo", "quon_demo"),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

} // namespace
} // namespace norvane::testing
