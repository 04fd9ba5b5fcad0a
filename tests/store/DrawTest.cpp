#include "store/Draw.h"
#include "store/StoreError.h"

#include "tests/support/FixtureStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace norvane::store {
namespace {

using testing::FixtureStore;

class DrawTest : public ::testing::Test {
protected:
    DrawOutcome draw(int n, int bank = 1) { return DrawQuestions(n, {fixture.dir(), fixture.fileName(), bank}, random); }
    std::vector<long> drawnIds() const
    {
        std::vector<long> ids;
        for (const auto& s : fixture.column("SELECT ID FROM tblRandom ORDER BY sl_no"))
            ids.push_back(std::stol(s));
        return ids;
    }
    // Each bank's rows holding any mark.
    std::vector<std::string> markedRows() const
    {
        std::vector<std::string> out;
        for (int bank = 1; bank <= 3; ++bank) {
            const std::string w = "RAV_Exam" + std::to_string(bank);
            for (const auto& id : fixture.column("SELECT ID FROM " + w + " WHERE correctanswer1 OR correctanswer2"
                                                 " OR correctanswer3 OR correctanswer4 ORDER BY ID"))
                out.push_back(std::to_string(bank) + ":" + id);
        }
        return out;
    }
    std::vector<std::string> slNumbers() const { return fixture.column("SELECT sl_no FROM tblRandom ORDER BY sl_no"); }
    static std::vector<std::string> oneTo(int n)
    {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i)
            out.push_back(std::to_string(i));
        return out;
    }

    FixtureStore fixture{"quon09.mdb", 3};
    FixedSeedRandom random{1234};
};

TEST_F(DrawTest, WholeBankComesOnceEachInRandomOrder)
{
    fixture.addQuestions(2, 1, 15);
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 99)"); // left from an earlier exam
    EXPECT_EQ(draw(15, 2), DrawOutcome::Drawn);
    const auto ids = drawnIds();
    EXPECT_EQ(slNumbers(), oneTo(15));
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), 15u);
    EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 1);
    EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 15);
    EXPECT_FALSE(std::is_sorted(ids.begin(), ids.end()));
}

// Marks left in the bank by an exam that never reached Exit (a killed program) must not count in
// the next exam: the draw clears that bank's marks, and only that bank's, whether it draws or
// refuses.
TEST_F(DrawTest, TheDrawClearsTheMarksOfItsBankOnly)
{
    for (int bank = 1; bank <= 3; ++bank)
        fixture.addQuestions(bank, 1, bank == 3 ? 10 : 20);
    fixture.exec("UPDATE RAV_Exam1 SET correctanswer1 = 1 WHERE ID <= 2;"
                 "UPDATE RAV_Exam2 SET correctanswer3 = 1, correctanswer4 = 1 WHERE ID % 5 = 0;"
                 "UPDATE RAV_Exam3 SET correctanswer2 = 1 WHERE ID = 7;");
    fixture.exec("INSERT INTO item_marks (sl_no, ID, marked) VALUES (1, 99, -1)"); // an earlier exam's
    EXPECT_EQ(draw(15, 2), DrawOutcome::Drawn);
    EXPECT_EQ(markedRows(), (std::vector<std::string>{"1:1", "1:2", "3:7"}));
    // Each drawn question has its row for review, unmarked, written with the draw.
    EXPECT_EQ(fixture.count("SELECT count(*) FROM item_marks JOIN tblRandom USING (ID, sl_no)"), 15);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM item_marks"), 15);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM item_marks WHERE marked <> 0"), 0);
    // Refused: the bank is too small, and its exam starts without marks all the same.
    EXPECT_EQ(draw(15, 3), DrawOutcome::BankTooSmall);
    EXPECT_EQ(markedRows(), (std::vector<std::string>{"1:1", "1:2"}));
    EXPECT_EQ(fixture.count("SELECT count(*) FROM item_marks"), 0);
}

// The marks-for-review table is the program's own: in any other shape (left by an older build
// or made by hand) the draw makes it again, so exams are never blocked by it; in its own shape,
// or when the draw fails, it stays as it was.
TEST_F(DrawTest, AMarksTableOfAnotherShapeIsMadeAgainByTheDraw)
{
    fixture.addQuestions(1, 1, 20);
    const char* shapes[] = {
        "CREATE TABLE item_marks (position INTEGER, question INTEGER)",
        "CREATE TABLE item_marks (sl_no INTEGER, ID INTEGER)",
        "CREATE TABLE item_marks (sl_no INTEGER, ID INTEGER, marked INTEGER)", // ID not its key
        "CREATE TABLE item_marks (sl_no INTEGER, ID INTEGER PRIMARY KEY, marked INTEGER, note TEXT)",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        fixture.exec(std::string("DROP TABLE item_marks; ") + shape);
        EXPECT_EQ(draw(15), DrawOutcome::Drawn);
        EXPECT_EQ(fixture.count("SELECT count(*) FROM item_marks JOIN tblRandom USING (ID, sl_no) WHERE marked = 0"), 15);
        EXPECT_EQ(fixture.count("SELECT count(*) FROM pragma_table_info('item_marks')"), 3);
        EXPECT_EQ(fixture.count("SELECT pk FROM pragma_table_info('item_marks') WHERE name = 'ID'"), 1);
    }
    // A draw that fails keeps the table in the shape it found.
    fixture.exec("DROP TABLE item_marks; CREATE TABLE item_marks (sl_no INTEGER, ID INTEGER);"
                 "CREATE TRIGGER refuse BEFORE INSERT ON tblRandom BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW((void)draw(15), StoreError);
    EXPECT_EQ(fixture.count("SELECT count(*) FROM pragma_table_info('item_marks')"), 2);
}

TEST_F(DrawTest, GapsAndStoredOrderDoNotMatter)
{
    // IDs with gaps, stored out of order: the draw still ends with existing IDs only.
    for (long id : {40L, 7L, 1000L, 3L, 512L, 8L, 9L})
        {
        testing::FixtureQuestion q;
        q.id = id;
        fixture.addQuestion(1, q);
    }
    EXPECT_EQ(draw(7), DrawOutcome::Drawn);
    auto ids = drawnIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<long>{3, 7, 8, 9, 40, 512, 1000}));

    EXPECT_EQ(draw(3), DrawOutcome::Drawn);
    EXPECT_EQ(slNumbers(), oneTo(3)) << "each draw starts from an empty table";
}

TEST_F(DrawTest, TooSmallBankIsRefusedAndLeavesNothingDrawn)
{
    fixture.addQuestions(1, 1, 14);
    fixture.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 3)");
    EXPECT_EQ(draw(15), DrawOutcome::BankTooSmall);
    EXPECT_TRUE(drawnIds().empty());

    EXPECT_EQ(draw(15, 3), DrawOutcome::BankTooSmall); // an empty bank is just as small
}

TEST_F(DrawTest, DrawingFewerChangesWithTheClock)
{
    fixture.addQuestions(1, 1, 80);
    ClockSeededRandom clock;
    std::set<std::vector<long>> draws;
    for (int i = 0; i < 5; ++i) {
        (void)DrawQuestions(10, {fixture.dir(), fixture.fileName(), 1}, clock);
        draws.insert(drawnIds());
    }
    EXPECT_GT(draws.size(), 1u);
}

// IDs may span far more than a fraction's 24 bits: the draw asks for the whole range, and the
// sources reach every number in it, not only a grid of 2^24 points.
TEST_F(DrawTest, WideIdRangesAreDrawnToTheEnd)
{
    for (long id : {1L, 3000000000L}) {
        testing::FixtureQuestion q;
        q.id = id;
        fixture.addQuestion(1, q);
    }
    // Answers the ends of whatever it is asked for, and gives up when the draw would not end.
    struct Extremes : RandomSource {
        int calls = 0;
        void reseed() override {}
        float nextFraction() override
        {
            count();
            return calls % 2 ? std::nextafter(1.0f, 0.0f) : 0.0f;
        }
        std::int64_t nextBetween(std::int64_t least, std::int64_t greatest) override
        {
            count();
            return calls % 2 ? greatest : least;
        }
        void count()
        {
            if (++calls > 100)
                throw std::runtime_error("the draw never reaches the greatest ID");
        }
    } extremes;
    EXPECT_EQ(DrawQuestions(2, {fixture.dir(), fixture.fileName(), 1}, extremes), DrawOutcome::Drawn);
    auto ids = drawnIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<long>{1, 3000000000}));

    struct FractionsOnly : RandomSource {
        FixedSeedRandom inner{5};
        void reseed() override { inner.reseed(); }
        float nextFraction() override { return inner.nextFraction(); }
    } fractionsOnly;
    for (RandomSource* source : std::initializer_list<RandomSource*>{&random, &fractionsOnly}) {
        bool odd = false, upperHalf = false;
        for (int i = 0; i < 64; ++i) {
            const std::int64_t v = source->nextBetween(0, std::int64_t{1} << 40);
            odd = odd || v % 2 != 0;
            upperHalf = upperHalf || v > (std::int64_t{1} << 39);
        }
        EXPECT_TRUE(odd && upperHalf);
        std::set<std::int64_t> ends;
        for (int i = 0; i < 200; ++i)
            ends.insert(source->nextBetween(7, 8));
        EXPECT_EQ(ends, (std::set<std::int64_t>{7, 8}));
    }
}

// Over many draws of 10 from 50, each question should come about equally often.
TEST_F(DrawTest, DrawIsUniformOverTheBank)
{
    fixture.addQuestions(1, 101, 50);
    std::map<long, int> seen;
    const int rounds = 200;
    FixedSeedRandom seeded(7);
    struct Continuing : RandomSource {
        RandomSource& inner;
        explicit Continuing(RandomSource& r) : inner(r) {}
        void reseed() override {} // keep the stream going across draws
        float nextFraction() override { return inner.nextFraction(); }
    } source(seeded);
    for (int i = 0; i < rounds; ++i) {
        (void)DrawQuestions(10, {fixture.dir(), fixture.fileName(), 1}, source);
        for (long id : drawnIds())
            ++seen[id];
    }
    ASSERT_EQ(seen.size(), 50u);
    const double expected = rounds * 10.0 / 50.0; // 40
    double chiSquare = 0;
    for (const auto& [id, count] : seen)
        chiSquare += (count - expected) * (count - expected) / expected;
    // 49 degrees of freedom: the 99.9th percentile is about 85.4.
    EXPECT_LT(chiSquare, 85.4);
}

// A damaged bank that could never give the questions asked for is refused in words, and the
// earlier draw and the bank's marks stay; before, these drew forever.
TEST_F(DrawTest, ADamagedBankIsRefusedAndTheEarlierDrawStays)
{
    const std::pair<const char*, const char*> damaged[] = {
        {"repeated IDs", "DROP INDEX RAV_Exam1_primaryKey; CREATE INDEX RAV_Exam1_primaryKey ON RAV_Exam1 (ID);"
                         "UPDATE RAV_Exam1 SET ID = 5;"},
        {"IDs that are no numbers", "UPDATE RAV_Exam1 SET ID = 'x' || ID;"},
    };
    for (const auto& [what, sql] : damaged) {
        SCOPED_TRACE(what);
        FixtureStore store{"quon09.mdb", 1};
        store.addQuestions(1, 1, 5);
        store.exec("INSERT INTO tblRandom (sl_no, ID) VALUES (1, 4)");
        store.exec("UPDATE RAV_Exam1 SET correctanswer2 = 1");
        store.exec(sql);
        EXPECT_THROW((void)DrawQuestions(3, {store.dir(), store.fileName(), 1}, random), StoreError);
        EXPECT_EQ(store.column("SELECT ID FROM tblRandom"), std::vector<std::string>{"4"});
        EXPECT_EQ(store.count("SELECT count(*) FROM RAV_Exam1 WHERE correctanswer2"), 5) << "the marks stay";
    }
}

// A chosen set (a practice) is drawn as given, numbered 1..n; a question the bank no longer
// holds, or one given twice, refuses the whole draw and leaves the earlier one and the marks.
TEST_F(DrawTest, AChosenSetIsDrawnAsGivenOrRefusedWhole)
{
    fixture.addQuestions(1, 1, 10);
    const DrawSource source{fixture.dir(), fixture.fileName(), 1};
    DrawChosenQuestions({7, 2, 9}, source);
    EXPECT_EQ(drawnIds(), (std::vector<long>{7, 2, 9}));
    EXPECT_EQ(slNumbers(), oneTo(3));
    EXPECT_EQ(fixture.count("SELECT count(*) FROM item_marks"), 3);

    fixture.exec("UPDATE RAV_Exam1 SET correctanswer2 = 1 WHERE ID = 2");
    for (const std::vector<std::int64_t>& bad : {std::vector<std::int64_t>{1, 11}, std::vector<std::int64_t>{1, 1}}) {
        EXPECT_THROW(DrawChosenQuestions(bad, source), StoreError);
        EXPECT_EQ(drawnIds(), (std::vector<long>{7, 2, 9}));
        EXPECT_EQ(markedRows(), std::vector<std::string>{"1:2"});
    }
}

// IDs at the very ends of the 64-bit range are drawn like any others, without overflow.
TEST_F(DrawTest, IdsAtTheEndsOfTheRangeAreDrawn)
{
    FixtureStore store{"quon09.mdb", 1};
    store.addQuestions(1, 1, 5);
    store.exec("UPDATE RAV_Exam1 SET ID = -9223372036854775807 - 1 WHERE ID = 1;"
               "UPDATE RAV_Exam1 SET ID = 9223372036854775807 WHERE ID = 2;");
    EXPECT_EQ(DrawQuestions(5, {store.dir(), store.fileName(), 1}, random), DrawOutcome::Drawn);
    EXPECT_EQ(store.column("SELECT ID FROM tblRandom ORDER BY ID"),
              (std::vector<std::string>{"-9223372036854775808", "3", "4", "5", "9223372036854775807"}));
}

} // namespace
} // namespace norvane::store
