// The statement texts are part of what the editions send: they must stay exactly as written,
// blanks and letter case included.
#include "store/Catalogue.h"

#include <gtest/gtest.h>

namespace norvane::store {
namespace {

using catalogue::categoryCorrect;
using catalogue::categoryTotal;
using catalogue::scoreRows;
using catalogue::wrongAnswers;

// In the cases below, this style names the bank table RAV_Exam1 in scoreRows but RAV_exam1 in the
// category texts. Its wrongAnswers text mixes RAV_exam1 and RAV_Exam11 inside one statement.
constexpr auto Quon = CatalogueStyle::QuonThreeBank;
// This style writes RAV_exam2 and RAV_exam22 in scoreRows for bank 2 and RAV_exam3 in
// categoryCorrect for bank 3. Its bank-1 wrongAnswers text uses RAV_Exam1 and RAV_Exam11
// throughout, and that spelling is the only difference from the first style's bank-1 text.
constexpr auto Vesko = CatalogueStyle::VeskoThreeBank;
// In this style, scoreRows selects the rows whose four marks all equal the answer table's, with =
// joined by and. The three-bank styles select rows where the marks are compared with <> and joined
// by OR. Its categoryTotal names the table rav_exam1, all in lower case.
constexpr auto Single = CatalogueStyle::SingleBank;

// One expected text for each catalogue call; name is printed beside any mismatch so the failing
// case can be found in the list.
struct Case {
    const char* name;
    // Each text is computed while the array is built, so a catalogue call that throws fails the
    // whole test before any comparison is made.
    std::string actual;
    std::string expected;
};

// The bank number fills in the table names. drawWorkingTable(2) gives rav_exam2, and the answer or
// review table repeats the digit: reviewTable(3) gives RAV_Exam33, and shownAnswer(2) joins
// rav_exam22 to showans. drawnCriterion(17) gives "ID =17", with no blank after the equals sign.
TEST(Catalogue, TextsAreExact)
{
    // Category numbers 0 and 9 are written straight after "catid=". resetAnswers sets all four
    // marks to No, a word the Dialect tests show being turned into 0 before it runs. The delete
    // texts keep "delete *", which is likewise stripped only when translated.
    const Case cases[] = {
        {"clear drawn", catalogue::clearDrawn(), "delete * from tblrandom;"},
        {"draw table", catalogue::drawWorkingTable(2), "rav_exam2"},
        {"drawn table", catalogue::drawnTable(), "tblrandom"},
        {"criterion", catalogue::drawnCriterion(17), "ID =17"},
        {"exam 1", catalogue::examQuestions(1),
         "SELECT tblRandom.id, rav_exam1.* FROM rav_exam1 INNER JOIN tblRandom ON tblRandom.ID = rav_exam1.ID ;"},
        {"exam 3", catalogue::examQuestions(3),
         "SELECT tblRandom.id, rav_exam3.* FROM rav_exam3 INNER JOIN tblRandom ON tblRandom.ID = rav_exam3.ID ;"},
        {"clear showans", catalogue::clearShowAnswer(), "delete * from showans;"},
        {"show answer 1", catalogue::shownAnswer(1),
         "SELECT rav_exam11.* FROM rav_exam11 INNER JOIN showans ON rav_exam11.ID = showans.id;"},
        {"show answer 2", catalogue::shownAnswer(2),
         "SELECT rav_exam22.* FROM rav_exam22 INNER JOIN showans ON rav_exam22.ID = showans.id;"},
        {"clear cat_scores", catalogue::clearCategoryScores(), "delete * from cat_scores;"},
        {"wrong rows bank 1", scoreRows(Quon, 1),
         "SELECT RAV_Exam1.ID, RAV_Exam1.correctanswer1,  RAV_Exam1.correctanswer2, RAV_Exam1.correctanswer3,  "
         "RAV_Exam1.correctanswer4, RAV_Exam1.question,  RAV_Exam1.answer1, RAV_Exam1.answer2, RAV_Exam1.answer3,  "
         "RAV_Exam1.answer4, RAV_Exam1.explanation  FROM RAV_Exam1 INNER JOIN RAV_Exam11  ON RAV_Exam1.ID = "
         "RAV_Exam11.ID  WHERE (([RAV_Exam1].[id]=[RAV_Exam11].[id]) AND  "
         "([RAV_Exam1].[correctanswer1]<>[RAV_Exam11].[correctanswer1])  OR "
         "([RAV_Exam1].[correctanswer2]<>[RAV_Exam11].[correctanswer2])  OR "
         "([RAV_Exam1].[correctanswer3]<>[RAV_Exam11].[correctanswer3])  OR "
         "([RAV_Exam1].[correctanswer4]<>[RAV_Exam11].[correctanswer4]));"},
        {"wrong rows bank 2", scoreRows(Vesko, 2),
         "SELECT RAV_exam2.ID, RAV_exam2.correctanswer1,  RAV_exam2.correctanswer2, RAV_exam2.correctanswer3,  "
         "RAV_exam2.correctanswer4, RAV_exam2.question,  RAV_exam2.answer1, RAV_exam2.answer2, RAV_exam2.answer3,  "
         "RAV_exam2.answer4, RAV_exam2.explanation  FROM RAV_exam2 INNER JOIN RAV_exam22  ON RAV_exam2.ID = "
         "RAV_exam22.ID  WHERE (([RAV_exam2].[id]=[RAV_exam22].[id]) AND  "
         "([RAV_exam2].[correctanswer1]<>[RAV_exam22].[correctanswer1])  OR "
         "([RAV_exam2].[correctanswer2]<>[RAV_exam22].[correctanswer2])  OR "
         "([RAV_exam2].[correctanswer3]<>[RAV_exam22].[correctanswer3])  OR "
         "([RAV_exam2].[correctanswer4]<>[RAV_exam22].[correctanswer4]));"},
        {"right rows single bank", scoreRows(Single, 1),
         "SELECT RAV_Exam1.ID, RAV_Exam1.correctanswer1,  RAV_Exam1.correctanswer2, RAV_Exam1.correctanswer3,  "
         "RAV_Exam1.correctanswer4, RAV_Exam1.question,  RAV_Exam1.answer1, RAV_Exam1.answer2, RAV_Exam1.answer3,  "
         "RAV_Exam1.answer4, RAV_Exam1.explanation  FROM RAV_Exam1 INNER JOIN RAV_Exam11  ON RAV_Exam1.ID = "
         "RAV_Exam11.ID  WHERE (([RAV_Exam1].[id]=[RAV_Exam11].[id]) AND  "
         "([RAV_Exam1].[correctanswer1]=[RAV_Exam11].[correctanswer1])  and "
         "([RAV_Exam1].[correctanswer2]=[RAV_Exam11].[correctanswer2])  and "
         "([RAV_Exam1].[correctanswer3]=[RAV_Exam11].[correctanswer3])  and "
         "([RAV_Exam1].[correctanswer4]=[RAV_Exam11].[correctanswer4]));"},
        {"category total 3", categoryTotal(Quon, 1, 3), "Select catid From RAV_exam1 WHERE catid=3"},
        {"category total bank 2 cat 0", categoryTotal(Vesko, 2, 0), "Select catid From RAV_exam2 WHERE catid=0"},
        {"category total single 9", categoryTotal(Single, 1, 9), "Select catid From rav_exam1 WHERE catid=9"},
        {"category correct bank 1 cat 0", categoryCorrect(Quon, 1, 0),
         "SELECT RAV_exam1.catID  FROM RAV_exam1 INNER JOIN RAV_exam11  ON RAV_exam1.ID = RAV_exam11.ID  WHERE "
         "(([RAV_exam1].[id]=[RAV_exam11].[id]) AND  ([RAV_exam1].[correctanswer1]=[RAV_exam11].[correctanswer1])  "
         "and ([RAV_exam1].[correctanswer2]=[RAV_exam11].[correctanswer2])  and "
         "([RAV_exam1].[correctanswer3]=[RAV_exam11].[correctanswer3])  and "
         "([RAV_exam1].[correctanswer4]=[RAV_exam11].[correctanswer4])) and  [RAV_exam1].[catid]=0"},
        {"category correct bank 3 cat 9", categoryCorrect(Vesko, 3, 9),
         "SELECT RAV_exam3.catID  FROM RAV_exam3 INNER JOIN RAV_exam33  ON RAV_exam3.ID = RAV_exam33.ID  WHERE "
         "(([RAV_exam3].[id]=[RAV_exam33].[id]) AND  ([RAV_exam3].[correctanswer1]=[RAV_exam33].[correctanswer1])  "
         "and ([RAV_exam3].[correctanswer2]=[RAV_exam33].[correctanswer2])  and "
         "([RAV_exam3].[correctanswer3]=[RAV_exam33].[correctanswer3])  and "
         "([RAV_exam3].[correctanswer4]=[RAV_exam33].[correctanswer4])) and  [RAV_exam3].[catid]=9"},
        {"category correct single", categoryCorrect(Single, 1, 4),
         "SELECT RAV_Exam1.catID  FROM RAV_Exam1 INNER JOIN RAV_Exam11  ON RAV_Exam1.ID = RAV_Exam11.ID  WHERE "
         "(([RAV_Exam1].[id]=[RAV_Exam11].[id]) AND  ([RAV_Exam1].[correctanswer1]=[RAV_Exam11].[correctanswer1])  "
         "and ([RAV_Exam1].[correctanswer2]=[RAV_Exam11].[correctanswer2])  and "
         "([RAV_Exam1].[correctanswer3]=[RAV_Exam11].[correctanswer3])  and "
         "([RAV_Exam1].[correctanswer4]=[RAV_Exam11].[correctanswer4])) and  [RAV_Exam1].[catid]=4"},
        {"reset bank 1", catalogue::resetAnswers(1),
         "UPDATE RAV_Exam1 SET RAV_Exam1.correctanswer1 = No,  RAV_Exam1.correctanswer2 = No,  "
         "RAV_Exam1.correctanswer3 = No,  RAV_Exam1.correctanswer4 = No;"},
        {"reset bank 3", catalogue::resetAnswers(3),
         "UPDATE RAV_Exam3 SET RAV_Exam3.correctanswer1 = No,  RAV_Exam3.correctanswer2 = No,  "
         "RAV_Exam3.correctanswer3 = No,  RAV_Exam3.correctanswer4 = No;"},
        {"wrong answers quon bank 1", wrongAnswers(Quon, 1),
         "SELECT RAV_exam1.ID, RAV_exam11.correctanswer1,  RAV_exam11.correctanswer2, RAV_exam11.correctanswer3,  "
         "RAV_exam11.correctanswer4, RAV_Exam11.question,  RAV_Exam11.answer1, RAV_Exam11.answer2, "
         "RAV_Exam11.answer3,  RAV_Exam11.answer4, RAV_Exam11.explanation, RAV_Exam11.diagram1,  "
         "RAV_Exam1.correctanswer1, RAV_Exam1.correctanswer2,  RAV_Exam1.correctanswer3, RAV_Exam1.correctanswer4, "
         "RAV_exam1.cat_desc  FROM RAV_Exam1 INNER JOIN RAV_Exam11  ON RAV_Exam1.ID = RAV_Exam11.ID  WHERE "
         "(([RAV_Exam1].[id]=[RAV_Exam11].[id]) AND  ([RAV_Exam1].[correctanswer1]<>[RAV_Exam11].[correctanswer1])  "
         "OR ([RAV_Exam1].[correctanswer2]<>[RAV_Exam11].[correctanswer2])  OR "
         "([RAV_Exam1].[correctanswer3]<>[RAV_Exam11].[correctanswer3])  OR "
         "([RAV_Exam1].[correctanswer4]<>[RAV_Exam11].[correctanswer4]));"},
        {"wrong answers vesko bank 1", wrongAnswers(Vesko, 1),
         "SELECT RAV_Exam1.ID, RAV_Exam11.correctanswer1,  RAV_Exam11.correctanswer2, RAV_Exam11.correctanswer3,  "
         "RAV_Exam11.correctanswer4, RAV_Exam11.question,  RAV_Exam11.answer1, RAV_Exam11.answer2, "
         "RAV_Exam11.answer3,  RAV_Exam11.answer4, RAV_Exam11.explanation, RAV_Exam11.diagram1,  "
         "RAV_Exam1.correctanswer1, RAV_Exam1.correctanswer2,  RAV_Exam1.correctanswer3, RAV_Exam1.correctanswer4, "
         "RAV_Exam1.cat_desc  FROM RAV_Exam1 INNER JOIN RAV_Exam11  ON RAV_Exam1.ID = RAV_Exam11.ID  WHERE "
         "(([RAV_Exam1].[id]=[RAV_Exam11].[id]) AND  ([RAV_Exam1].[correctanswer1]<>[RAV_Exam11].[correctanswer1])  "
         "OR ([RAV_Exam1].[correctanswer2]<>[RAV_Exam11].[correctanswer2])  OR "
         "([RAV_Exam1].[correctanswer3]<>[RAV_Exam11].[correctanswer3])  OR "
         "([RAV_Exam1].[correctanswer4]<>[RAV_Exam11].[correctanswer4]));"},
        {"wrong answers bank 2", wrongAnswers(Quon, 2),
         "SELECT RAV_exam2.ID, RAV_exam22.correctanswer1,  RAV_exam22.correctanswer2, RAV_exam22.correctanswer3,  "
         "RAV_exam22.correctanswer4, RAV_exam22.question,  RAV_exam22.answer1, RAV_exam22.answer2, "
         "RAV_exam22.answer3,  RAV_exam22.answer4, RAV_exam22.explanation, RAV_exam22.diagram1,  "
         "RAV_exam2.correctanswer1, RAV_exam2.correctanswer2,  RAV_exam2.correctanswer3, RAV_exam2.correctanswer4, "
         "RAV_exam2.cat_desc  FROM RAV_exam2 INNER JOIN RAV_exam22  ON RAV_exam2.ID = RAV_exam22.ID  WHERE "
         "(([RAV_exam2].[id]=[RAV_exam22].[id]) AND  ([RAV_exam2].[correctanswer1]<>[RAV_exam22].[correctanswer1])  "
         "OR ([RAV_exam2].[correctanswer2]<>[RAV_exam22].[correctanswer2])  OR "
         "([RAV_exam2].[correctanswer3]<>[RAV_exam22].[correctanswer3])  OR "
         "([RAV_exam2].[correctanswer4]<>[RAV_exam22].[correctanswer4]));"},
        {"review table", catalogue::reviewTable(3), "RAV_Exam33"},
        {"test information", catalogue::testInformationTable(), "Test Information"},
    };
    // EXPECT rather than ASSERT, so every mismatching text is reported in a single run.
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

} // namespace
} // namespace norvane::store
