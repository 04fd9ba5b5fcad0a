#include "history/HistoryFile.h"

#include "app/UtcStamp.h"
#include "history/QuestionStandings.h"
#include "sqlite/Connection.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"
#include "sqlite/Transaction.h"
#include "store/DiskSteps.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <initializer_list>
#include <limits>
#include <map>
#include <string_view>
#include <system_error>
#include <unordered_set>

namespace norvane::history {

namespace {
using sqlite::Connection;
using sqlite::Statement;

// Version 1. Later versions add columns and tables; they never take these away.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS attempts (
  id INTEGER PRIMARY KEY,
  taken_utc TEXT NOT NULL,
  program TEXT NOT NULL,
  exam INTEGER NOT NULL,
  candidate TEXT NOT NULL,
  score INTEGER NOT NULL,
  pass_mark INTEGER NOT NULL,
  passed INTEGER NOT NULL,
  questions INTEGER NOT NULL,
  seconds_used INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS attempts_program ON attempts (program, id);
CREATE TABLE IF NOT EXISTS attempt_categories (
  attempt_id INTEGER NOT NULL,
  category INTEGER NOT NULL,
  description TEXT NOT NULL,
  questions INTEGER NOT NULL,
  correct INTEGER NOT NULL,
  percent INTEGER NOT NULL,
  PRIMARY KEY (attempt_id, category)
);
CREATE TABLE IF NOT EXISTS attempt_questions (
  attempt_id INTEGER NOT NULL,
  question_id INTEGER NOT NULL,
  category INTEGER NOT NULL,
  answer TEXT NOT NULL,
  right INTEGER NOT NULL,
  PRIMARY KEY (attempt_id, question_id)
);
CREATE TABLE IF NOT EXISTS missed_questions (
  program TEXT NOT NULL,
  exam INTEGER NOT NULL,
  question_id INTEGER NOT NULL,
  category TEXT NOT NULL,
  times_wrong INTEGER NOT NULL,
  PRIMARY KEY (program, exam, question_id)
);
CREATE TABLE IF NOT EXISTS category_totals (
  program TEXT NOT NULL,
  category INTEGER NOT NULL,
  questions INTEGER NOT NULL,
  correct INTEGER NOT NULL,
  PRIMARY KEY (program, category)
);
)";

// The timing of each attempt, in a table of its own: a file kept before it existed gets it at
// its next append, and its earlier attempts have no timing row.
constexpr const char* kTimingSchema = R"(
CREATE TABLE IF NOT EXISTS attempt_timing (
  attempt_id INTEGER PRIMARY KEY,
  untimed INTEGER NOT NULL,
  factor_quarters INTEGER NOT NULL,
  limit_seconds INTEGER NOT NULL,
  extensions INTEGER NOT NULL
);
)";

HistoryError failure(const std::filesystem::path& file, const sqlite::Error& error)
{
    return HistoryError(file, error.what(), error.failure());
}

// A connection for writing: the log is synced once per commit, and stays until it is folded
// by a reader, so a commit costs one sync.
void prepareForWriting(Connection& db)
{
    db.exec("PRAGMA journal_mode=WAL");
    db.exec("PRAGMA synchronous=FULL");
    db.exec("PRAGMA wal_autocheckpoint=0");
    db.keepLogOnClose();
}

// Beside layout version 1, created when missing so every older file takes them: what kind each
// attempt was ("exam" or "practice"; an attempt without a row is an exam) and which questions
// were marked for review when it was scored.
constexpr const char* kStudyTables = R"(
CREATE TABLE IF NOT EXISTS attempt_kinds (
  attempt_id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS question_marks (
  attempt_id INTEGER NOT NULL,
  question_id INTEGER NOT NULL,
  PRIMARY KEY (attempt_id, question_id)
);
)";

// The best score of a program, looked up as the History window opens instead of read from
// every attempt. A file kept before it existed gets it at its next append; until then the
// best is found the slow way.
constexpr const char* kBestScoreIndex = "CREATE INDEX IF NOT EXISTS attempts_best ON attempts (program, score)";

// The tables and columns this program reads and writes. A file holding other tables, or these
// without one of their columns, is not a score history; a newer program's extra columns and
// tables are no concern of this one, and a table added later is made in an older file.
struct TableShape {
    const char* table;
    std::initializer_list<const char*> columns;
};
const TableShape kShape[] = {
    {"attempts", {"id", "taken_utc", "program", "exam", "candidate", "score", "pass_mark", "passed", "questions",
                  "seconds_used"}},
    {"attempt_categories", {"attempt_id", "category", "description", "questions", "correct", "percent"}},
    {"attempt_questions", {"attempt_id", "question_id", "category", "answer", "right"}},
    {"missed_questions", {"program", "exam", "question_id", "category", "times_wrong"}},
    {"category_totals", {"program", "category", "questions", "correct"}},
};

enum class Shape { Empty, History, Incomplete };

// Empty: a new file with no table yet. Incomplete: a history lacking a table made since. A
// file that is neither throws HistoryError, damaged, saying what is wrong.
Shape shapeOf(Connection& db, const std::filesystem::path& file)
{
    if (db.number("SELECT count(*) FROM sqlite_master WHERE type = 'table'") == 0)
        return Shape::Empty;
    auto notAHistory = [&](const std::string& detail) {
        return HistoryError(file, detail, store::FileFailure::Damaged, "it is not a score history: " + detail);
    };
    Shape shape = Shape::History;
    Statement columns(db, "SELECT lower(name) FROM pragma_table_info(?1)");
    for (const TableShape& table : kShape) {
        columns.bind(1, std::string(table.table));
        std::vector<std::string> present;
        while (columns.step())
            present.push_back(columns.text(0));
        columns.reset();
        if (present.empty()) {
            // Without its attempts a file holds no history whatever else it has.
            if (std::string_view(table.table) == "attempts")
                throw notAHistory("it has no table \"attempts\"");
            shape = Shape::Incomplete;
            continue;
        }
        for (const char* column : table.columns)
            if (std::find(present.begin(), present.end(), column) == present.end())
                throw notAHistory(std::string("its table \"") + table.table + "\" has no column \"" + column + "\"");
    }
    return shape;
}

// Opens the file for writing once it is known to be a score history (or a new file): a file of
// another kind is refused before anything in it changes, its journal mode included.
Shape prepareForWriting(Connection& db, const std::filesystem::path& file)
{
    const Shape shape = shapeOf(db, file);
    prepareForWriting(db);
    return shape;
}

// Inside the writer's transaction: makes what a new or older file lacks.
void ensureSchema(Connection& db, Shape shape)
{
    if (shape != Shape::History)
        db.exec(kSchema);
    db.exec(kStudyTables);
    db.exec(kBestScoreIndex);
    if (db.number("PRAGMA user_version") < kHistoryVersion)
        db.exec("PRAGMA user_version=" + std::to_string(kHistoryVersion));
}

std::string descriptionOf(const Attempt& attempt, int category)
{
    for (const CategoryResult& c : attempt.categories)
        if (c.category == category)
            return c.description;
    return {};
}

// "2026-12-13T03:41:26Z" as seconds since 1970; 0 when it is not such a text. Read by hand:
// ten thousand rows go through here when the History window opens, and the C library's
// scanning and time conversion take a lock and the time zone each time.
std::int64_t secondsOf(std::string_view utc)
{
    if (utc.size() != 20 || utc[4] != '-' || utc[7] != '-' || utc[10] != 'T' || utc[13] != ':' || utc[16] != ':'
        || utc[19] != 'Z')
        return 0;
    bool digits = true;
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            digits = digits && utc[i] >= '0' && utc[i] <= '9';
            value = value * 10 + (utc[i] - '0');
        }
        return value;
    };
    const std::chrono::year_month_day date{std::chrono::year{number(0, 4)},
                                           std::chrono::month{static_cast<unsigned>(number(5, 2))},
                                           std::chrono::day{static_cast<unsigned>(number(8, 2))}};
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    if (!digits || !date.ok() || hour > 23 || minute > 59 || second > 60)
        return 0;
    const auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    return static_cast<std::int64_t>(days) * 86400 + hour * 3600 + minute * 60 + second;
}

void moveIfThere(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ignored;
    if (std::filesystem::exists(from, ignored))
        std::filesystem::rename(from, to);
}
} // namespace

HistoryError::HistoryError(std::filesystem::path file, const std::string& why, store::FileFailure failure,
                           std::string reason)
    : std::runtime_error(file.string() + ": " + why), file_(std::move(file)), why_(why), failure_(failure),
      reason_(std::move(reason))
{
}

std::string HistoryError::reason() const
{
    if (!reason_.empty())
        return reason_;
    return failure_ == store::FileFailure::Other ? why_ : store::fileFailureReason(failure_);
}

HistoryFile::HistoryFile(std::filesystem::path workDir) : path_(std::move(workDir) / kHistoryFileName) {}

void HistoryFile::append(Attempt& attempt)
{
    try {
        Connection db(path_, sqlite::OpenMode::ReadWriteCreate, {.privateFile = true});
        const Shape shape = prepareForWriting(db, path_);
        sqlite::Transaction transaction(db);
        ensureSchema(db, shape);
        Statement row(db, "INSERT INTO attempts (taken_utc, program, exam, candidate, score, pass_mark, passed,"
                          " questions, seconds_used) VALUES (strftime('%Y-%m-%dT%H:%M:%SZ', ?1, 'unixepoch'),"
                          " ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        row.bind(1, attempt.takenUtc).bind(2, attempt.program).bind(3, attempt.exam).bind(4, attempt.candidate);
        row.bind(5, attempt.score).bind(6, attempt.passMark).bind(7, attempt.passed ? 1 : 0);
        row.bind(8, attempt.questions).bind(9, attempt.secondsUsed);
        row.step();
        const std::int64_t id = db.lastInsertRowid();

        if (attempt.timing) {
            db.exec(kTimingSchema);
            Statement timing(db, "INSERT INTO attempt_timing (attempt_id, untimed, factor_quarters, limit_seconds,"
                                 " extensions) VALUES (?1, ?2, ?3, ?4, ?5)");
            timing.bind(1, id).bind(2, attempt.timing->untimed ? 1 : 0).bind(3, attempt.timing->factorQuarters);
            timing.bind(4, attempt.timing->limitSeconds).bind(5, attempt.timing->extensions);
            timing.step();
        }

        Statement category(db, "INSERT INTO attempt_categories (attempt_id, category, description, questions,"
                               " correct, percent) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        Statement total(db, "INSERT INTO category_totals (program, category, questions, correct) VALUES (?1, ?2, ?3, ?4)"
                            " ON CONFLICT (program, category) DO UPDATE SET questions = questions + excluded.questions,"
                            " correct = correct + excluded.correct");
        for (const CategoryResult& c : attempt.categories) {
            category.bind(1, id).bind(2, c.category).bind(3, c.description).bind(4, c.questions);
            category.bind(5, c.correct).bind(6, c.percent);
            category.step();
            category.reset();
            total.bind(1, attempt.program).bind(2, c.category).bind(3, c.questions).bind(4, c.correct);
            total.step();
            total.reset();
        }
        Statement question(db, "INSERT INTO attempt_questions (attempt_id, question_id, category, answer, right)"
                               " VALUES (?1, ?2, ?3, ?4, ?5)");
        Statement missed(db, "INSERT INTO missed_questions (program, exam, question_id, category, times_wrong)"
                             " VALUES (?1, ?2, ?3, ?4, 1) ON CONFLICT (program, exam, question_id) DO UPDATE"
                             " SET times_wrong = times_wrong + 1, category = excluded.category");
        Statement kind(db, "INSERT INTO attempt_kinds (attempt_id, kind) VALUES (?1, ?2)");
        kind.bind(1, id).bind(2, attempt.kind.empty() ? std::string(kExamKind) : attempt.kind);
        kind.step();
        Statement mark(db, "INSERT OR IGNORE INTO question_marks (attempt_id, question_id) VALUES (?1, ?2)");
        for (const QuestionResult& q : attempt.answers) {
            if (q.marked) {
                mark.bind(1, id).bind(2, q.questionId);
                mark.step();
                mark.reset();
            }
            question.bind(1, id).bind(2, q.questionId).bind(3, q.category).bind(4, q.answer).bind(5, q.right ? 1 : 0);
            question.step();
            question.reset();
            if (!q.right) {
                missed.bind(1, attempt.program).bind(2, attempt.exam).bind(3, q.questionId);
                missed.bind(4, descriptionOf(attempt, q.category));
                missed.step();
                missed.reset();
            }
        }
        foldIntoStandings(db, attempt, id);
        transaction.commit();
        attempt.id = id;
    } catch (const sqlite::Error& error) {
        throw failure(path_, error);
    }
}

std::filesystem::path HistoryFile::setAside()
{
    const std::filesystem::path folder = path_.parent_path();
    std::filesystem::path aside = folder / ("history-damaged-" + app::utcStamp() + ".sqlite");
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = folder / ("history-damaged-" + app::utcStamp() + "-" + std::to_string(n) + ".sqlite");
    // The log first: a new history must never find the damaged file's log under its name.
    moveIfThere(path_.string() + "-wal", aside.string() + "-wal");
    std::filesystem::rename(path_, aside);
    std::error_code ignored;
    std::filesystem::remove(path_.string() + "-shm", ignored);
    // The new names reach the disk before a new history starts under the old one: after a power
    // cut the damaged file and its log are both set aside, or both still in place.
    store::PosixDisk disk;
    disk.syncFolder(folder);
    return aside;
}

namespace {
// The attempt's kind, read beside its row: an attempt kept before kinds were recorded, or in
// a file that never had the table, is an exam.
std::string kindColumn(Connection& db)
{
    return db.hasTable("attempt_kinds") ? "(SELECT kind FROM attempt_kinds WHERE attempt_id = attempts.id)" : "NULL";
}

std::string attemptColumns(Connection& db)
{
    return "id, taken_utc, exam, candidate, score, pass_mark, passed, questions, seconds_used, " + kindColumn(db);
}

Attempt attemptOf(const Statement& row, const std::string& program)
{
    Attempt a;
    a.id = row.integer(0);
    a.takenUtc = secondsOf(row.textView(1));
    a.program = program;
    a.exam = static_cast<int>(row.integer(2));
    a.candidate = row.text(3);
    a.score = static_cast<int>(row.integer(4));
    a.passMark = static_cast<int>(row.integer(5));
    a.passed = row.integer(6) != 0;
    a.questions = static_cast<int>(row.integer(7));
    a.secondsUsed = row.integer(8);
    a.kind = row.textView(9) == kPracticeKind ? kPracticeKind : kExamKind;
    return a;
}

bool hasTimingTable(Connection& db)
{
    return db.number("SELECT count(*) FROM sqlite_master WHERE name = 'attempt_timing'") != 0;
}

// The latest attempt's categories beside the earlier ones together, weakest latest first.
std::vector<CategoryTrend> categoryTrends(Connection& db, const std::string& program, std::int64_t latest)
{
    std::vector<CategoryTrend> trends;
    // The earlier attempts together are the program's running totals less the latest.
    Statement rows(db, "SELECT c.category, c.description, c.questions, c.correct, c.percent,"
                       " t.questions - c.questions, t.correct - c.correct FROM attempt_categories c"
                       " LEFT JOIN category_totals t ON t.program = ?2 AND t.category = c.category"
                       " WHERE c.attempt_id = ?1 ORDER BY c.category");
    rows.bind(1, latest).bind(2, program);
    while (rows.step()) {
        CategoryTrend t;
        t.category = static_cast<int>(rows.integer(0));
        t.description = rows.text(1);
        t.latestQuestions = static_cast<int>(rows.integer(2));
        t.latestPercent = static_cast<int>(rows.integer(4));
        const std::int64_t earlierQuestions = rows.integer(5);
        if (earlierQuestions > 0) {
            t.hasEarlier = true;
            t.earlierQuestions = static_cast<int>(earlierQuestions);
            t.earlierPercent = 100.0 * rows.real(6) / static_cast<double>(earlierQuestions);
        }
        trends.push_back(std::move(t));
    }
    std::stable_sort(trends.begin(), trends.end(),
                     [](const CategoryTrend& a, const CategoryTrend& b) { return a.latestPercent < b.latestPercent; });
    return trends;
}

std::vector<MissedQuestion> mostMissed(Connection& db, const std::string& program, int missedAtLeast)
{
    std::vector<MissedQuestion> missed;
    Statement rows(db, "SELECT exam, question_id, times_wrong, category FROM missed_questions"
                       " WHERE program = ?1 AND times_wrong >= ?2 ORDER BY times_wrong DESC, exam, question_id");
    rows.bind(1, program).bind(2, missedAtLeast);
    while (rows.step())
        missed.push_back({static_cast<int>(rows.integer(0)), rows.integer(1), static_cast<int>(rows.integer(2)),
                          rows.text(3)});
    return missed;
}

// Up to `count` attempts older than `beforeId`, newest first, with their timing (the table's
// rows).
std::vector<Attempt> olderAttempts(Connection& db, const std::string& program, std::int64_t beforeId, int count)
{
    std::vector<Attempt> attempts;
    // A file from before the timing was kept has no timing table.
    const bool timed = hasTimingTable(db);
    Statement rows(db, "SELECT " + attemptColumns(db)
                           + (timed ? ", t.attempt_id, t.untimed, t.factor_quarters, t.limit_seconds, t.extensions"
                                      " FROM attempts LEFT JOIN attempt_timing t ON t.attempt_id = attempts.id"
                                    : std::string(" FROM attempts"))
                           + " WHERE program = ?1 AND id < ?2 ORDER BY id DESC LIMIT ?3");
    rows.bind(1, program).bind(2, beforeId).bind(3, count);
    while (rows.step()) {
        Attempt a = attemptOf(rows, program);
        // The timing's columns follow the attempt's own ten.
        if (timed && rows.integer(10) != 0)
            a.timing = app::AttemptTiming{rows.integer(11) != 0, static_cast<int>(rows.integer(12)), rows.integer(13),
                                          static_cast<int>(rows.integer(14))};
        attempts.push_back(std::move(a));
    }
    return attempts;
}

// Runs `read` on the history file when it holds attempts; an empty result when there is no
// file or no attempt yet. HistoryError naming the file when it cannot be read.
template <class Result, class Read>
Result readIfAny(const std::filesystem::path& file, Read read)
{
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
        return Result{};
    try {
        Connection db(file, sqlite::OpenMode::ReadWriteCreate, {.privateFile = true});
        switch (shapeOf(db, file)) {
        case Shape::Empty:
            return Result{};
        case Shape::Incomplete: {
            // Tables made since the file was written are made now, empty.
            sqlite::Transaction transaction(db);
            db.exec(kSchema);
            transaction.commit();
            break;
        }
        case Shape::History:
            break;
        }
        return read(db);
    } catch (const sqlite::Error& error) {
        throw failure(file, error);
    }
}

std::size_t attemptCount(Connection& db, const std::string& program)
{
    // Every attempt of the file less those of other programs (few, if any): the engine counts a
    // whole table without looking at its rows, and the others are two short ranges of the
    // program's index, where counting this program's own would step through each of its rows.
    Statement count(db, "SELECT (SELECT count(*) FROM attempts) - (SELECT count(*) FROM attempts WHERE program < ?1)"
                        " - (SELECT count(*) FROM attempts WHERE program > ?1)");
    count.bind(1, program);
    return count.step() ? static_cast<std::size_t>(count.integer(0)) : 0;
}


// Every attempt of the program, oldest first, without per-category or per-question rows.
std::vector<Attempt> allAttempts(Connection& db, const std::string& program)
{
    std::vector<Attempt> attempts;
    // Ten thousand attempts are read into place, not moved along as the list grows.
    attempts.reserve(attemptCount(db, program));
    // The file sits in one program's folder and holds that program's attempts: read in the
    // table's own order, not looked up one by one through the program's index.
    Statement rows(db, "SELECT " + attemptColumns(db)
                           + " FROM attempts NOT INDEXED WHERE program = ?1 ORDER BY id");
    rows.bind(1, program);
    while (rows.step())
        attempts.push_back(attemptOf(rows, program));
    return attempts;
}
} // namespace

HistorySummary HistoryFile::read(const std::string& program, int missedAtLeast)
{
    return readIfAny<HistorySummary>(path_, [&](Connection& db) {
        HistorySummary summary;
        summary.attempts = allAttempts(db, program);
        if (!summary.attempts.empty())
            summary.categories = categoryTrends(db, program, summary.attempts.back().id);
        summary.mostMissed = mostMissed(db, program, missedAtLeast);
        return summary;
    });
}

HistoryOverview HistoryFile::readOverview(const std::string& program, int newestRows, int missedAtLeast)
{
    return readIfAny<HistoryOverview>(path_, [&](Connection& db) {
        HistoryOverview overview;
        overview.attempts = attemptCount(db, program);
        Statement best(db, "SELECT max(score) FROM attempts WHERE program = ?1");
        best.bind(1, program);
        if (best.step())
            overview.bestScore = static_cast<int>(best.integer(0));
        overview.newest = olderAttempts(db, program, std::numeric_limits<std::int64_t>::max(), newestRows);
        if (!overview.newest.empty())
            overview.categories = categoryTrends(db, program, overview.newest.front().id);
        overview.mostMissed = mostMissed(db, program, missedAtLeast);
        return overview;
    });
}

std::vector<ScorePoint> HistoryFile::readScores(const std::string& program)
{
    return readIfAny<std::vector<ScorePoint>>(path_, [&](Connection& db) {
        std::vector<ScorePoint> points;
        points.reserve(attemptCount(db, program));
        // The practice attempts are few beside the exams: their ids once, not a look-up a row.
        std::unordered_set<std::int64_t> practice;
        if (db.hasTable("attempt_kinds")) {
            Statement kinds(db, "SELECT attempt_id FROM attempt_kinds WHERE kind = ?1");
            kinds.bind(1, std::string(kPracticeKind));
            while (kinds.step())
                practice.insert(kinds.integer(0));
        }
        Statement scores(db, "SELECT exam, score, id FROM attempts NOT INDEXED WHERE program = ?1 ORDER BY id");
        scores.bind(1, program);
        while (scores.step())
            points.push_back({static_cast<int>(scores.integer(0)), static_cast<int>(scores.integer(1)),
                              practice.contains(scores.integer(2))});
        return points;
    });
}

std::vector<Attempt> HistoryFile::readOlder(const std::string& program, std::int64_t beforeId, int count)
{
    return readIfAny<std::vector<Attempt>>(
        path_, [&](Connection& db) { return olderAttempts(db, program, beforeId, count); });
}

std::vector<Attempt> HistoryFile::readWithCategories(const std::string& program)
{
    return readIfAny<std::vector<Attempt>>(path_, [&](Connection& db) {
        std::vector<Attempt> attempts = allAttempts(db, program);
        std::map<std::int64_t, Attempt*> byId;
        for (Attempt& a : attempts)
            byId[a.id] = &a;
        Statement rows(db, "SELECT c.attempt_id, c.category, c.description, c.questions, c.correct, c.percent"
                           " FROM attempt_categories c JOIN attempts a ON a.id = c.attempt_id WHERE a.program = ?1"
                           " ORDER BY c.attempt_id, c.category");
        rows.bind(1, program);
        while (rows.step()) {
            auto owner = byId.find(rows.integer(0));
            if (owner == byId.end())
                continue;
            owner->second->categories.push_back({static_cast<int>(rows.integer(1)), rows.text(2),
                                                 static_cast<int>(rows.integer(3)), static_cast<int>(rows.integer(4)),
                                                 static_cast<int>(rows.integer(5))});
        }
        return attempts;
    });
}

void HistoryFile::clear(const std::string& program)
{
    std::error_code missing;
    if (!std::filesystem::exists(path_, missing))
        return;
    try {
        Connection db(path_, sqlite::OpenMode::ReadWriteCreate, {.privateFile = true});
        const Shape shape = prepareForWriting(db, path_);
        sqlite::Transaction transaction(db);
        ensureSchema(db, shape);
        const std::string ofProgram = "(SELECT id FROM attempts WHERE program = ?1)";
        db.exec(kTimingSchema);
        for (const std::string& sql : {"DELETE FROM attempt_timing WHERE attempt_id IN " + ofProgram,
                                       "DELETE FROM attempt_questions WHERE attempt_id IN " + ofProgram,
                                       "DELETE FROM attempt_kinds WHERE attempt_id IN " + ofProgram,
                                       "DELETE FROM question_marks WHERE attempt_id IN " + ofProgram,
                                       "DELETE FROM attempt_categories WHERE attempt_id IN " + ofProgram,
                                       std::string("DELETE FROM missed_questions WHERE program = ?1"),
                                       std::string("DELETE FROM category_totals WHERE program = ?1"),
                                       std::string("DELETE FROM attempts WHERE program = ?1")}) {
            Statement statement(db, sql);
            statement.bind(1, program);
            statement.step();
        }
        clearStandings(db, program);
        transaction.commit();
        // The removed attempts' pages go back to the disk, not only to the file's free list. The
        // attempts are gone whether or not this succeeds (a full disk has no room for the copy
        // it makes): the pages left free are used again by the next attempts.
        try {
            db.exec("VACUUM");
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        } catch (const sqlite::Error&) {
        }
    } catch (const sqlite::Error& error) {
        throw failure(path_, error);
    }
}

void HistoryFile::fold()
{
    std::error_code missing;
    if (!std::filesystem::exists(path_.string() + "-wal", missing))
        return;
    try {
        Connection db(path_, sqlite::OpenMode::ReadWriteCreate, {.privateFile = true});
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const sqlite::Error& error) {
        throw failure(path_, error);
    }
}

} // namespace norvane::history
