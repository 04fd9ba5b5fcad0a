/*
 * Keeps a table of each question's standing per bank (program and exam), folded from its answers,
 * beside a cover row recording how many attempts, and up to which id, the table reflects. After an
 * append, keepUp compares the cover with the bank's other attempts. When they match, it folds only
 * the answers after the covered id into the kept rows; otherwise it rebuilds the bank from every
 * answer. read trusts the table only when the cover equals the current count and latest id, and
 * otherwise returns nothing. No function here begins a transaction; each runs in the caller's.
 */
#include "history/QuestionStandings.h"

#include "history/detail/Sqlite.h"

#include <algorithm>
#include <map>
#include <utility>

namespace norvane::history {

using detail::Connection;
using detail::Statement;

void foldAnswer(QuestionStanding& standing, bool right, std::int64_t attempt, std::int64_t takenUtc)
{
    standing.lastAttempt = attempt;
    standing.lastUtc = takenUtc;
    if (right) {
        // A right answer climbs one box, up to kStandingBoxes, so from 3 another right stays at 3.
        // A wrong answer drops the box to 0 and adds a miss, so misses only grow.
        standing.box = std::min(standing.box + 1, kStandingBoxes);
    } else {
        standing.box = 0;
        ++standing.misses;
    }
}

namespace standings {

namespace {

// The index lets the count of a bank's attempts read the index alone.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS question_standings (
  program TEXT NOT NULL,
  exam INTEGER NOT NULL,
  question_id INTEGER NOT NULL,
  box INTEGER NOT NULL,
  misses INTEGER NOT NULL,
  last_attempt INTEGER NOT NULL,
  PRIMARY KEY (program, exam, question_id)
);
CREATE TABLE IF NOT EXISTS standings_cover (
  program TEXT NOT NULL,
  exam INTEGER NOT NULL,
  attempts INTEGER NOT NULL,
  last_attempt INTEGER NOT NULL,
  PRIMARY KEY (program, exam)
);
CREATE INDEX IF NOT EXISTS attempts_bank ON attempts (program, exam, id);
)";

// How many attempts of the bank there are, and the latest, leaving one out (0: none).
std::pair<std::int64_t, std::int64_t> attemptsOf(Connection& db, const std::string& program, int exam,
                                                 std::int64_t leavingOut = 0)
{
    // With no matching rows, ifnull turns the max into 0, so a bank with no attempts reads {0, 0}.
    // That is the same pair coverOf gives when there is no cover row.
    Statement count(db, "SELECT count(*), ifnull(max(id), 0) FROM attempts WHERE program = ?1 AND exam = ?2"
                        " AND id <> ?3");
    count.bind(1, program).bind(2, exam).bind(3, leavingOut);
    count.step();
    return {count.integer(0), count.integer(1)};
}

// How many attempts of the bank the standings cover, and the latest (no row: none, none).
std::pair<std::int64_t, std::int64_t> coverOf(Connection& db, const std::string& program, int exam)
{
    Statement cover(db, "SELECT attempts, last_attempt FROM standings_cover WHERE program = ?1 AND exam = ?2");
    cover.bind(1, program).bind(2, exam);
    if (!cover.step())
        return {0, 0};
    return {cover.integer(0), cover.integer(1)};
}

using Standings = std::map<std::int64_t, QuestionStanding>;

Standings keptStandings(Connection& db, const std::string& program, int exam)
{
    Standings kept;
    Statement rows(db, "SELECT question_id, box, misses, last_attempt FROM question_standings"
                       " WHERE program = ?1 AND exam = ?2");
    rows.bind(1, program).bind(2, exam);
    while (rows.step())
        kept[rows.integer(0)] = {rows.integer(0), static_cast<int>(rows.integer(1)), static_cast<int>(rows.integer(2)),
                                 rows.integer(3), 0};
    return kept;
}

// The bank's answers of the attempts after `after`, in the order they were kept.
void foldAttemptsAfter(Connection& db, const std::string& program, int exam, std::int64_t after, Standings& into)
{
    Statement answers(db, "SELECT q.attempt_id, q.question_id, q.right FROM attempt_questions q"
                          " JOIN attempts a ON a.id = q.attempt_id WHERE a.program = ?1 AND a.exam = ?2"
                          " AND q.attempt_id > ?3 ORDER BY q.attempt_id");
    answers.bind(1, program).bind(2, exam).bind(3, after);
    while (answers.step()) {
        // operator[] makes a zeroed standing the first time a question is seen, so it starts at
        // box 0 with no misses. ORDER BY attempt_id folds the answers in the order the attempts
        // were kept.
        QuestionStanding& s = into[answers.integer(1)];
        s.questionId = answers.integer(1);
        // The table keeps no time, so 0 is passed. read joins the time from attempts.
        foldAnswer(s, answers.integer(2) != 0, answers.integer(0), 0);
    }
}

void write(Connection& db, const std::string& program, int exam, const Standings& all)
{
    // The bank's rows are replaced whole from the map, so the table holds exactly what was folded.
    Statement gone(db, "DELETE FROM question_standings WHERE program = ?1 AND exam = ?2");
    gone.bind(1, program).bind(2, exam);
    gone.step();
    Statement row(db, "INSERT INTO question_standings (program, exam, question_id, box, misses, last_attempt)"
                      " VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const auto& [id, s] : all) {
        row.bind(1, program).bind(2, exam).bind(3, id).bind(4, s.box).bind(5, s.misses).bind(6, s.lastAttempt);
        row.step();
        // reset lets the same prepared insert be bound and stepped again for the next row.
        row.reset();
    }
    // The cover is taken from the attempts now in the file, including the one just appended, so
    // the next keepUp or read compares against it.
    const auto [count, latest] = attemptsOf(db, program, exam);
    Statement cover(db, "INSERT INTO standings_cover (program, exam, attempts, last_attempt) VALUES (?1, ?2, ?3, ?4)"
                        " ON CONFLICT (program, exam) DO UPDATE SET attempts = excluded.attempts,"
                        " last_attempt = excluded.last_attempt");
    cover.bind(1, program).bind(2, exam).bind(3, count).bind(4, latest);
    cover.step();
}

void rebuildBank(Connection& db, const std::string& program, int exam)
{
    Standings all;
    foldAttemptsAfter(db, program, exam, 0, all);
    write(db, program, exam, all);
}

} // namespace

void createTables(Connection& db)
{
    db.run(kTables);
}

void keepUp(Connection& db, const std::string& program, int exam, std::int64_t attemptId)
{
    const auto cover = coverOf(db, program, exam);
    // Worked case: the cover says 4 attempts up to id 9, and the new attempt is 12. If the bank's
    // other attempts are 4 with latest 9, only answers after 9 (those of attempt 12) are folded
    // in. If another writer added attempt 11, the count is 5 and the bank is rebuilt. A first
    // append, with cover {0, 0} and no other attempts, folds everything onto empty standings.
    if (cover == attemptsOf(db, program, exam, attemptId)) {
        Standings kept = keptStandings(db, program, exam);
        foldAttemptsAfter(db, program, exam, cover.second, kept);
        write(db, program, exam, kept);
        return;
    }
    rebuildBank(db, program, exam);
}

void rebuild(Connection& db)
{
    std::vector<std::pair<std::string, int>> banks;
    // The banks are gathered before the deletes so that each one is rebuilt. Standings of a
    // program with no attempts left go with the deletes.
    Statement each(db, "SELECT DISTINCT program, exam FROM attempts");
    while (each.step())
        banks.emplace_back(each.text(0), static_cast<int>(each.integer(1)));
    db.run("DELETE FROM question_standings");
    db.run("DELETE FROM standings_cover");
    for (const auto& [program, exam] : banks)
        rebuildBank(db, program, exam);
}

void clear(Connection& db, const std::string& program)
{
    // Removes the program's rows for every exam at once.
    for (const char* sql : {"DELETE FROM question_standings WHERE program = ?1",
                            "DELETE FROM standings_cover WHERE program = ?1"}) {
        Statement statement(db, sql);
        statement.bind(1, program);
        statement.step();
    }
}

std::optional<std::vector<QuestionStanding>> read(Connection& db, const std::string& program, int exam)
{
    if (!db.hasTable("question_standings") || !db.hasTable("standings_cover"))
        return std::nullopt;
    // The cover must match the bank's count and latest id exactly. An attempt written around this
    // program changes one of them, and the caller then reads every answer.
    if (coverOf(db, program, exam) != attemptsOf(db, program, exam))
        return std::nullopt;
    std::vector<QuestionStanding> out;
    Statement rows(db, "SELECT s.question_id, s.box, s.misses, s.last_attempt,"
                       " CAST(strftime('%s', a.taken_utc) AS INTEGER) FROM question_standings s"
                       " JOIN attempts a ON a.id = s.last_attempt WHERE s.program = ?1 AND s.exam = ?2"
                       " ORDER BY s.question_id");
    rows.bind(1, program).bind(2, exam);
    while (rows.step())
        out.push_back({rows.integer(0), static_cast<int>(rows.integer(1)), static_cast<int>(rows.integer(2)),
                       rows.integer(3), rows.integer(4)});
    return out;
}

} // namespace standings

} // namespace norvane::history
