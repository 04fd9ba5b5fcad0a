#include "history/PastAnswers.h"

#include "history/HistoryFile.h"
#include "history/detail/Sqlite.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

namespace norvane::history {

using detail::Connection;
using detail::Statement;

PastAnswers readPastAnswers(const std::filesystem::path& historyFile, const std::string& program, int exam)
{
    PastAnswers past;
    std::error_code missing;
    if (!std::filesystem::exists(historyFile, missing))
        return past;
    try {
        Connection db(historyFile, Connection::Mode::ReadOnly);
        // One read transaction: the attempts and their answers agree even while a program
        // appends beside us.
        db.run("BEGIN");
        if (!db.hasTable("attempts") || !db.hasTable("attempt_questions"))
            return past;
        // The attempts' times once each, then their answers in the order kept: ten thousand
        // attempts of eighty questions are read without converting a time per answer.
        std::unordered_map<std::int64_t, std::int64_t> taken;
        std::int64_t latest = 0;
        Statement attempts(db, "SELECT id, CAST(strftime('%s', taken_utc) AS INTEGER) FROM attempts"
                               " WHERE program = ?1 AND exam = ?2");
        attempts.bind(1, program).bind(2, exam);
        while (attempts.step()) {
            taken.emplace(attempts.integer(0), attempts.integer(1));
            latest = std::max(latest, attempts.integer(0));
        }
        if (taken.empty())
            return past;
        Statement answers(db, "SELECT q.attempt_id, q.question_id, q.category, q.right FROM attempt_questions q"
                              " JOIN attempts a ON a.id = q.attempt_id WHERE a.program = ?1 AND a.exam = ?2"
                              " ORDER BY q.attempt_id");
        answers.bind(1, program).bind(2, exam);
        past.answers.reserve(taken.size() * 80);
        while (answers.step()) {
            const std::int64_t attempt = answers.integer(0);
            past.answers.push_back({attempt, taken[attempt], answers.integer(1), static_cast<int>(answers.integer(2)),
                                    answers.integer(3) != 0});
        }
        // A file kept before the review marks were recorded has none to offer.
        if (db.hasTable("question_marks")) {
            Statement marks(db, "SELECT question_id FROM question_marks WHERE attempt_id = ?1 ORDER BY question_id");
            marks.bind(1, latest);
            while (marks.step())
                past.lastMarked.push_back(marks.integer(0));
        }
    } catch (const detail::SqliteError& error) {
        throw HistoryError(historyFile, error.what(),
                           store::classifyFileFailure(error.code(), error.systemErrno(), error.what()));
    }
    return past;
}

} // namespace norvane::history
