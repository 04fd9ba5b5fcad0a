/*
 * Reads what the exam just left in the store, with each read opening its own read-only connection.
 * It reads the category names in row order, the drawn questions in draw order with the options the
 * candidate marked and whether they match the key, and the ids marked for review.
 */
#include "history/StoreAnswers.h"

#include "sqlite/Connection.h"
#include "sqlite/Statement.h"
#include "store/Schema.h"

namespace norvane::history {

std::vector<std::string> readCategoryNames(const std::filesystem::path& storeFile)
{
    sqlite::Connection db(storeFile, sqlite::OpenMode::ReadOnly);
    sqlite::Statement rows(db, "SELECT cat_desc FROM cat ORDER BY rowid");
    std::vector<std::string> names;
    while (rows.step())
        names.push_back(rows.text(0));
    return names;
}

std::vector<QuestionResult> readDrawnAnswers(const std::filesystem::path& storeFile, int bank)
{
    const std::string working = store::workingTableName(bank);
    const std::string key = store::keyTableName(bank);
    // The columns come out as the id, the category, the four options as marked (2 to 5), and the
    // four options in the key (6 to 9). They are ordered by the draw's row order.
    std::string sql = "SELECT r.ID, w.catid";
    for (int i = 1; i <= 4; ++i)
        sql += ", w.correctanswer" + std::to_string(i) + " <> 0";
    for (int i = 1; i <= 4; ++i)
        sql += ", k.correctanswer" + std::to_string(i) + " <> 0";
    sql += " FROM tblRandom r JOIN " + working + " w ON w.ID = r.ID JOIN " + key + " k ON k.ID = w.ID ORDER BY r.rowid";

    sqlite::Connection db(storeFile, sqlite::OpenMode::ReadOnly);
    sqlite::Statement rows(db, sql);
    std::vector<QuestionResult> answers;
    while (rows.step()) {
        QuestionResult q;
        q.questionId = rows.integer(0);
        q.category = static_cast<int>(rows.integer(1));
        q.right = true;
        for (int i = 0; i < 4; ++i) {
            const bool marked = rows.integer(2 + i) != 0;
            // Worked case: marks on options 1 and 3 give the answer "1,3". right stays true only
            // if every option agrees with the key, so marking only 1 against a key of 1 and 3 is
            // wrong.
            if (marked)
                q.answer += (q.answer.empty() ? "" : ",") + std::to_string(i + 1);
            if (marked != (rows.integer(6 + i) != 0))
                q.right = false;
        }
        answers.push_back(std::move(q));
    }
    return answers;
}

std::vector<std::int64_t> readReviewMarks(const std::filesystem::path& storeFile)
{
    sqlite::Connection db(storeFile, sqlite::OpenMode::ReadOnly);
    std::vector<std::int64_t> marked;
    // A store without the item_marks table has no marks and yields an empty list rather than an
    // error.
    if (!db.hasTable("item_marks"))
        return marked;
    sqlite::Statement rows(db, "SELECT ID FROM item_marks WHERE marked <> 0");
    while (rows.step())
        marked.push_back(rows.integer(0));
    return marked;
}

} // namespace norvane::history
