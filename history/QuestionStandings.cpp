#include "history/QuestionStandings.h"

#include "history/Attempt.h"
#include "sqlite/Connection.h"
#include "sqlite/Statement.h"

#include <unordered_map>

namespace norvane::history {

using sqlite::Connection;
using sqlite::Statement;

namespace {
// Beside layout version 1, made when missing (an older file takes them at its next append).
constexpr const char* kStandingsTables = R"(
CREATE TABLE IF NOT EXISTS question_standings (
  program TEXT NOT NULL,
  exam INTEGER NOT NULL,
  question_id INTEGER NOT NULL,
  right_in_a_row INTEGER NOT NULL,
  misses INTEGER NOT NULL,
  last_utc INTEGER NOT NULL,
  PRIMARY KEY (program, exam, question_id)
);
CREATE TABLE IF NOT EXISTS standings_kept (
  program TEXT NOT NULL,
  exam INTEGER NOT NULL,
  attempts INTEGER NOT NULL,
  through_attempt INTEGER NOT NULL,
  PRIMARY KEY (program, exam)
);
CREATE INDEX IF NOT EXISTS attempts_exam ON attempts (program, exam, id);
)";

struct Count {
    std::int64_t attempts = 0;
    std::int64_t latest = 0;
    bool operator==(const Count&) const = default;
};

// The bank's attempts, leaving out one (the attempt being folded in).
Count attemptsOn(Connection& db, const std::string& program, int exam, std::int64_t except = 0)
{
    Statement count(db, "SELECT count(*), coalesce(max(id), 0) FROM attempts WHERE program = ?1 AND exam = ?2"
                        " AND id <> ?3");
    count.bind(1, program).bind(2, exam).bind(3, except);
    count.step();
    return {count.integer(0), count.integer(1)};
}

// What the rows say they hold; nothing when no row says it.
std::optional<Count> kept(Connection& db, const std::string& program, int exam)
{
    Statement row(db, "SELECT attempts, through_attempt FROM standings_kept WHERE program = ?1 AND exam = ?2");
    row.bind(1, program).bind(2, exam);
    if (!row.step())
        return std::nullopt;
    return Count{row.integer(0), row.integer(1)};
}

void foldAgain(Connection& db, const std::string& program, int exam)
{
    Statement drop(db, "DELETE FROM question_standings WHERE program = ?1 AND exam = ?2");
    drop.bind(1, program).bind(2, exam);
    drop.step();
    Statement insert(db, "INSERT INTO question_standings (program, exam, question_id, right_in_a_row, misses,"
                         " last_utc) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const QuestionStanding& s : foldStandings(readEveryAnswer(db, program, exam))) {
        insert.bind(1, program).bind(2, exam).bind(3, s.questionId).bind(4, s.rightInARow);
        insert.bind(5, s.misses).bind(6, s.lastUtc);
        insert.step();
        insert.reset();
    }
}
} // namespace

std::vector<PastAnswer> readEveryAnswer(Connection& db, const std::string& program, int exam)
{
    // The attempts' times once each, then their answers in the order kept: ten thousand
    // attempts of eighty questions are read without converting a time per answer.
    std::unordered_map<std::int64_t, std::int64_t> taken;
    Statement attempts(db, "SELECT id, CAST(strftime('%s', taken_utc) AS INTEGER) FROM attempts"
                           " WHERE program = ?1 AND exam = ?2");
    attempts.bind(1, program).bind(2, exam);
    while (attempts.step())
        taken.emplace(attempts.integer(0), attempts.integer(1));
    std::vector<PastAnswer> answers;
    if (taken.empty())
        return answers;
    Statement rows(db, "SELECT q.attempt_id, q.question_id, q.category, q.right FROM attempt_questions q"
                       " JOIN attempts a ON a.id = q.attempt_id WHERE a.program = ?1 AND a.exam = ?2"
                       " ORDER BY q.attempt_id");
    rows.bind(1, program).bind(2, exam);
    answers.reserve(taken.size() * 80);
    while (rows.step()) {
        const std::int64_t attempt = rows.integer(0);
        answers.push_back({attempt, taken[attempt], rows.integer(1), static_cast<int>(rows.integer(2)),
                           rows.integer(3) != 0});
    }
    return answers;
}

void foldIntoStandings(Connection& db, const Attempt& attempt, std::int64_t attemptId)
{
    db.exec(kStandingsTables);
    const Count before = attemptsOn(db, attempt.program, attempt.exam, attemptId);
    const std::optional<Count> rows = kept(db, attempt.program, attempt.exam);
    const bool current = rows ? *rows == before : before.attempts == 0;
    if (current) {
        Statement fold(db, "INSERT INTO question_standings (program, exam, question_id, right_in_a_row, misses,"
                           " last_utc) VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (program, exam, question_id)"
                           " DO UPDATE SET right_in_a_row = CASE WHEN excluded.misses = 0 THEN right_in_a_row + 1"
                           " ELSE 0 END, misses = misses + excluded.misses, last_utc = excluded.last_utc");
        for (const QuestionResult& q : attempt.answers) {
            fold.bind(1, attempt.program).bind(2, attempt.exam).bind(3, q.questionId);
            fold.bind(4, q.right ? 1 : 0).bind(5, q.right ? 0 : 1).bind(6, attempt.takenUtc);
            fold.step();
            fold.reset();
        }
    } else {
        // Another program's appends or clearing went past the rows: fold every answer again,
        // the new attempt's included.
        foldAgain(db, attempt.program, attempt.exam);
    }
    Statement note(db, "INSERT INTO standings_kept (program, exam, attempts, through_attempt) VALUES (?1, ?2, ?3, ?4)"
                       " ON CONFLICT (program, exam) DO UPDATE SET attempts = excluded.attempts,"
                       " through_attempt = excluded.through_attempt");
    note.bind(1, attempt.program).bind(2, attempt.exam).bind(3, before.attempts + 1).bind(4, attemptId);
    note.step();
}

void clearStandings(Connection& db, const std::string& program)
{
    db.exec(kStandingsTables);
    for (const char* sql : {"DELETE FROM question_standings WHERE program = ?1",
                            "DELETE FROM standings_kept WHERE program = ?1"}) {
        Statement statement(db, sql);
        statement.bind(1, program);
        statement.step();
    }
}

std::optional<std::vector<QuestionStanding>> readStandings(Connection& db, const std::string& program, int exam)
{
    if (!db.hasTable("standings_kept") || !db.hasTable("question_standings"))
        return std::nullopt;
    const Count now = attemptsOn(db, program, exam);
    if (now.attempts == 0)
        return std::vector<QuestionStanding>{};
    if (kept(db, program, exam) != now)
        return std::nullopt;
    std::vector<QuestionStanding> standings;
    Statement rows(db, "SELECT question_id, right_in_a_row, misses, last_utc FROM question_standings"
                       " WHERE program = ?1 AND exam = ?2 ORDER BY question_id");
    rows.bind(1, program).bind(2, exam);
    while (rows.step())
        standings.push_back({rows.integer(0), static_cast<int>(rows.integer(1)), static_cast<int>(rows.integer(2)),
                             rows.integer(3)});
    return standings;
}

} // namespace norvane::history
