/*
 * Builds large score histories for tests in one transaction: seedHistory appends a single attempt
 * through HistoryFile so the file exists with its tables, then opens it with SQLite directly and
 * fills in the remaining attempts with recursive SELECTs. Those attempts get their category and
 * question rows, and the most-missed counts and category totals are rebuilt from them. run
 * executes one statement and turns any failure into an exception. writeJunk and writeDatabase make
 * files that are not a usable history.
 */
#include "tests/history/HistorySeed.h"

#include <sqlite3.h>

#include <ctime>
#include <fstream>
#include <stdexcept>

namespace norvane::testing {

namespace {
// Runs one statement. On failure the SQLite message, or "?" when none is given, is freed and
// thrown together with the SQL text, so a failing seed query names itself.
void run(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string why = message ? message : "?";
        sqlite3_free(message);
        throw std::runtime_error(why + " in " + sql);
    }
}
} // namespace

void seedHistory(const std::filesystem::path& workDir, const std::string& program, int count, int questions,
                 int categories, int passMark)
{
    // One real append makes the file with its layout; the rest goes in by SQL.
    history::Attempt first;
    first.program = program;
    // Dated count hours back, which is one hour before the oldest SQL row (now minus count - 2
    // hours), so it stays the oldest attempt and comes last in a newest-first list.
    first.takenUtc = std::time(nullptr) - count * 3600L;
    first.exam = 1;
    first.candidate = "Seed";
    first.passMark = passMark;
    first.questions = questions;
    history::HistoryFile file(workDir);
    file.append(first);
    // With a single attempt, the appended row is the whole history.
    if (count <= 1)
        return;

    sqlite3* db = nullptr;
    sqlite3_open((workDir / history::kHistoryFileName).c_str(), &db);
    const std::string n = std::to_string(count - 1);
    const std::string now = std::to_string(std::time(nullptr));
    const std::string step = std::to_string(count > 1 ? 3600 : 0);
    try {
        // Every insert shares one transaction, so the file is synced once however large count is.
        run(db, "BEGIN");
        // seq holds 1..n, one row per generated attempt; the last one, a = n, is dated now and
        // each earlier one an hour before.
        run(db, "CREATE TEMP TABLE seq AS WITH RECURSIVE s(a) AS (SELECT 1 UNION ALL SELECT a + 1 FROM s WHERE a < " + n
                    + ") SELECT a FROM s");
        // qs holds 1..questions and also serves as the list of category numbers below.
        run(db, "CREATE TEMP TABLE qs AS WITH RECURSIVE s(q) AS (SELECT 1 UNION ALL SELECT q + 1 FROM s WHERE q < "
                    + std::to_string(questions) + ") SELECT q FROM s");
        // Example for a = 1: exam 2, candidate 'Candidate 1', score 537, passed when 537 >=
        // passMark, 601 seconds. Scores stay within 500..999.
        run(db, "INSERT INTO attempts (taken_utc, program, exam, candidate, score, pass_mark, passed, questions,"
                " seconds_used) SELECT strftime('%Y-%m-%dT%H:%M:%SZ', " + now + " - (" + n + " - a) * " + step
                    + ", 'unixepoch'), '" + program + "', 1 + a % 3, 'Candidate ' || a, 500 + (a * 37) % 500, "
                    + std::to_string(passMark) + ", (500 + (a * 37) % 500) >= " + std::to_string(passMark) + ", "
                    + std::to_string(questions) + ", 600 + a % 3000 FROM seq");
        // Ids of the generated attempts only; the Seed row keeps what append wrote for it.
        run(db, "CREATE TEMP TABLE ids AS SELECT id FROM attempts WHERE program = '" + program + "' AND candidate <> 'Seed'");
        // Category numbers are drawn from qs, so there are at most `questions` of them. Example:
        // id 5 with category 1 gives 6 of 10 correct, 60 percent.
        run(db, "INSERT INTO attempt_categories (attempt_id, category, description, questions, correct, percent)"
                " SELECT i.id, c.q - 1, 'Category ' || c.q, 10, (i.id + c.q) % 11, ((i.id + c.q) % 11) * 10"
                " FROM ids i JOIN qs c ON c.q <= " + std::to_string(categories));
        // Every question of every generated attempt; right is false when (id + question) % 4 == 0,
        // and the category is question % categories.
        run(db, "INSERT INTO attempt_questions (attempt_id, question_id, category, answer, right)"
                " SELECT i.id, q.q, q.q % " + std::to_string(categories) + ", '2', (i.id + q.q) % 4 <> 0 FROM ids i, qs q");
        // Counts wrong answers per exam and question across the program's attempts; a row already
        // present takes the new count rather than a sum.
        run(db, "INSERT INTO missed_questions (program, exam, question_id, category, times_wrong)"
                " SELECT '" + program + "', a.exam, q.question_id, 'Category ' || (q.category + 1), count(*)"
                " FROM attempt_questions q JOIN attempts a ON a.id = q.attempt_id"
                " WHERE q.right = 0 AND a.program = '" + program + "' GROUP BY a.exam, q.question_id"
                " ON CONFLICT (program, exam, question_id) DO UPDATE SET times_wrong = excluded.times_wrong");
        // Totals are rebuilt rather than added to, from every category row of the program,
        // including the Seed attempt's.
        run(db, "DELETE FROM category_totals WHERE program = '" + program + "'");
        run(db, "INSERT INTO category_totals (program, category, questions, correct) SELECT a.program, c.category,"
                " sum(c.questions), sum(c.correct) FROM attempt_categories c JOIN attempts a ON a.id = c.attempt_id"
                " WHERE a.program = '" + program + "' GROUP BY c.category");
        run(db, "COMMIT");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

} // namespace norvane::testing

namespace norvane::testing {

void writeJunk(const std::filesystem::path& file, std::size_t size, char byte)
{
    // Creates or overwrites the file with size copies of byte.
    std::ofstream(file, std::ios::binary) << std::string(size, byte);
}

void writeDatabase(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Creates the file if it does not exist, then runs sql as one batch.
    sqlite3_open(file.c_str(), &db);
    run(db, sql);
    sqlite3_close(db);
}

} // namespace norvane::testing
