#pragma once
// Every statement and record source the program gives the store, as exact texts in the banks'
// dialect. Banks are 1, 2, 3; a category number k is appended as decimal digits.
#include <string>

namespace norvane::store {

// The editions spell a few table names differently; the store ignores letter case, so the
// spellings matter only to keep the texts as the editions have always sent them.
enum class CatalogueStyle { QuonThreeBank, VeskoThreeBank, SingleBank };

namespace catalogue {

// The draw.
std::string clearDrawn();                 // "delete * from tblrandom;"
std::string drawWorkingTable(int bank);   // "rav_exam1"
std::string drawnTable();                 // "tblrandom"
std::string drawnCriterion(long id);      // "ID =17"

// The exam window and Show Answer.
std::string examQuestions(int bank);
std::string showAnswerTable();            // "showans"
std::string clearShowAnswer();            // "delete * from showans;"
std::string shownAnswer(int bank);

// The score sheet.
std::string clearCategoryScores();        // "delete * from cat_scores;"
std::string scoreRows(CatalogueStyle style, int bank); // wrong rows (three-bank) or right rows (single-bank)
std::string categoryTotal(CatalogueStyle style, int bank, int category);
std::string categoryCorrect(CatalogueStyle style, int bank, int category);
std::string categoryTable();              // "cat"
std::string categoryScoreTable();         // "cat_scores"
std::string resetAnswers(int bank);

// The wrong-answers review, the bank review and the test-information screen.
std::string wrongAnswers(CatalogueStyle style, int bank);
// A score or review statement narrowed to the drawn questions: a practice set holds only some
// of the bank, and the rows it did not draw are no part of its score or its wrong answers.
std::string drawnOnly(const std::string& statement, int bank);
std::string reviewTable(int bank);        // "RAV_Exam11"
std::string testInformationTable();       // "Test Information"

// The candidate's marks for review (a table of its own beside the specified ones): one row per
// drawn question, its sl_no and ID and whether it is marked.
std::string itemMarksTable();             // "item_marks"
std::string clearItemMarks();             // "delete * from item_marks;"
std::string fillItemMarks();              // every drawn question, unmarked
std::string itemMarkCriterion(long id);   // "ID =17"
std::string itemMarksColumns();           // the table's columns as it stands: name, pk
std::string dropItemMarks();              // "DROP TABLE IF EXISTS item_marks;"

} // namespace catalogue
} // namespace norvane::store
