/*
 * Tests translateStatement, which rewrites statements in the banks' dialect into text the engine
 * reads. It drops the star of "delete * from", turns Yes, No, True and False into 1 and 0, and
 * strips table qualifiers from the SET targets of an outer UPDATE. It also turns double-quoted
 * strings into single-quoted ones, and leaves literals, bracketed or backquoted names, qualified
 * names and comments untouched. The other tests run statements through Database on a fixture store
 * to show the translation keeps their meaning, including every catalogue statement for each bank
 * and style.
 */
#include "store/Catalogue.h"
#include "store/Database.h"
#include "store/Dialect.h"
#include "tests/support/FixtureStore.h"

#include <gtest/gtest.h>

namespace norvane::store {
namespace {

struct Case {
    std::string input;
    std::string expected;
};

// Each case pairs an input with the exact text translateStatement must produce from it.
TEST(Dialect, TranslatesOnlyWhatTheEngineReadsDifferently)
{
    // Traced example: "it's ""quoted""" becomes 'it''s "quoted"'. The apostrophe is doubled for
    // the single-quoted form, and each doubled double quote becomes one plain double quote.
    const Case cases[] = {
        {"delete * from tblrandom;", "delete from tblrandom;"},
        {"DELETE  *  FROM [cat_scores]", "DELETE FROM [cat_scores]"},
        {"UPDATE RAV_Exam2 SET RAV_Exam2.correctanswer1 = No,  [rav_exam2].[correctanswer2] = Yes WHERE RAV_Exam2.ID = 3;",
         "UPDATE RAV_Exam2 SET correctanswer1 = 0,  [correctanswer2] = 1 WHERE RAV_Exam2.ID = 3;"},
        {"UPDATE [Test Information] SET [Test Information].test_name = 'RAV_Exam2.x'",
         "UPDATE [Test Information] SET test_name = 'RAV_Exam2.x'"},
        {"delete*from showans", "delete from showans"},
        {"UPDATE T SET a = No, b = YES, c = false, d = True;", "UPDATE T SET a = 0, b = 1, c = 0, d = 1;"},
        // Literals and bracketed names are left alone, and so are names that merely contain the words.
        {"SELECT 'No', [No] FROM T WHERE note = 'it''s Yes' AND Nothing = No", "SELECT 'No', [No] FROM T WHERE note = 'it''s Yes' AND Nothing = 0"},
        {"SELECT T.No, No.x FROM T", "SELECT T.No, No.x FROM T"},
        {"SELECT [RAV_Exam1].[id] FROM RAV_Exam1 WHERE a<>b ;", "SELECT [RAV_Exam1].[id] FROM RAV_Exam1 WHERE a<>b ;"},
        {"select * from t", "select * from t"},
        {"delete from t where x = 'delete * from'", "delete from t where x = 'delete * from'"},
        // Double quotes make a string in the banks' dialect; comments are left alone.
        {"UPDATE T SET note = \"Yes, No or True\" WHERE a = No", "UPDATE T SET note = 'Yes, No or True' WHERE a = 0"},
        {"UPDATE T SET note = \"it's \"\"quoted\"\"\"", "UPDATE T SET note = 'it''s \"quoted\"'"},
        {"SELECT a FROM T -- No more\nWHERE b = No", "SELECT a FROM T -- No more\nWHERE b = 0"},
        {"SELECT a /* Yes, it's */ FROM T WHERE `No` = Yes", "SELECT a /* Yes, it's */ FROM T WHERE `No` = 1"},
        // Only the SET targets of the outer UPDATE lose their qualifier: a subquery keeps its correlation.
        {"UPDATE T SET T.a = (SELECT max(U.a) FROM U WHERE U.id = T.id), [T].b = No WHERE T.c = Yes",
         "UPDATE T SET a = (SELECT max(U.a) FROM U WHERE U.id = T.id), b = 0 WHERE T.c = 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(translateStatement(c.input), c.expected) << c.input;
}

// Translated statements keep their meaning when they run.
TEST(Dialect, TranslatedStatementsMeanWhatTheySay)
{
    testing::FixtureStore fixture("quon09.mdb", 1);
    fixture.addQuestions(1, 1, 3);
    // The comparison stores 1 for ID 2 and 0 for every other ID, so the answer table holds the
    // pattern 0, 1, 0.
    fixture.exec("UPDATE RAV_Exam11 SET correctanswer1 = (ID = 2)");
    Database db = Database::open(fixture.dir(), fixture.fileName());

    // Only the SET target loses its qualifier, and the subquery's RAV_Exam1.ID stays correlated to
    // the outer row, which copies the 0, 1, 0 pattern across.
    db.execute("UPDATE RAV_Exam1 SET RAV_Exam1.correctanswer1 = (SELECT RAV_Exam11.correctanswer1 FROM RAV_Exam11 "
               "WHERE RAV_Exam11.ID = RAV_Exam1.ID)");
    EXPECT_EQ(fixture.column("SELECT correctanswer1 FROM RAV_Exam1 ORDER BY ID"),
              (std::vector<std::string>{"0", "1", "0"}));

    // The double-quoted text is stored as a string, and the words Yes, No and True inside it and
    // inside the comment are left unchanged.
    db.execute("UPDATE RAV_Exam1 SET explanation = \"Yes, No or True\" -- No comment\n WHERE ID = 1");
    EXPECT_EQ(fixture.column("SELECT explanation FROM RAV_Exam1 WHERE ID = 1"),
              std::vector<std::string>{"Yes, No or True"});
}

// Every statement the programs send, for every bank and for the first and last category
// numbers, must translate as expected and run on a store of the programs' layout.
TEST(Dialect, EveryCatalogueStatementRuns)
{
    // Three banks, so that each bank number 1 to 3 has tables to run against.
    testing::FixtureStore fixture("quon09.mdb", 3);
    for (int bank = 1; bank <= 3; ++bank)
        fixture.addQuestions(bank, 1, 4, 2);
    Database db = Database::open(fixture.dir(), fixture.fileName());

    std::vector<Case> actions = {
        {catalogue::clearDrawn(), "delete from tblrandom;"},
        {catalogue::clearShowAnswer(), "delete from showans;"},
        {catalogue::clearCategoryScores(), "delete from cat_scores;"},
    };
    std::vector<std::string> queries;
    for (int bank = 1; bank <= 3; ++bank) {
        const std::string w = "RAV_Exam" + std::to_string(bank);
        actions.push_back({catalogue::resetAnswers(bank), "UPDATE " + w
                               + " SET correctanswer1 = 0,  correctanswer2 = 0,  correctanswer3 = 0,  correctanswer4 = 0;"});
        queries.push_back(catalogue::examQuestions(bank));
        queries.push_back(catalogue::shownAnswer(bank));
        for (auto style : {CatalogueStyle::QuonThreeBank, CatalogueStyle::VeskoThreeBank, CatalogueStyle::SingleBank}) {
            // The single-bank style has only bank 1, so its texts are built for no other bank.
            if (style == CatalogueStyle::SingleBank && bank != 1)
                continue;
            queries.push_back(catalogue::scoreRows(style, bank));
            queries.push_back(catalogue::wrongAnswers(style, bank));
            // 0 and 9 are the first and last category numbers.
            for (int category : {0, 9}) {
                queries.push_back(catalogue::categoryTotal(style, bank, category));
                queries.push_back(catalogue::categoryCorrect(style, bank, category));
            }
        }
    }
    for (const Case& c : actions) {
        EXPECT_EQ(translateStatement(c.input), c.expected);
        EXPECT_NO_THROW(db.execute(c.input)) << c.input;
    }
    for (const std::string& q : queries) {
        // The queries need no translation at all, so each must come back unchanged.
        EXPECT_EQ(translateStatement(q), q) << "nothing in it needs translating";
        // Each query is opened as a snapshot record set on the fixture store, which must not
        // throw.
        EXPECT_NO_THROW(db.openRecordSet(q, RecordSetKind::Snapshot)) << q;
    }
}

} // namespace
} // namespace norvane::store
