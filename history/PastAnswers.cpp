#include "history/PastAnswers.h"

#include "history/HistoryFile.h"
#include "history/QuestionStandings.h"
#include "sqlite/Connection.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

namespace norvane::history {

using sqlite::Connection;
using sqlite::Statement;

std::vector<QuestionStanding> foldStandings(const std::vector<PastAnswer>& answers)
{
    std::unordered_map<std::int64_t, QuestionStanding> byId;
    for (const PastAnswer& a : answers) {
        QuestionStanding& s = byId[a.questionId];
        s.questionId = a.questionId;
        s.lastUtc = a.takenUtc;
        if (a.right) {
            ++s.rightInARow;
        } else {
            s.rightInARow = 0;
            ++s.misses;
        }
    }
    std::vector<QuestionStanding> standings;
    standings.reserve(byId.size());
    for (const auto& [id, s] : byId)
        standings.push_back(s);
    std::sort(standings.begin(), standings.end(),
              [](const QuestionStanding& a, const QuestionStanding& b) { return a.questionId < b.questionId; });
    return standings;
}

PastAnswers pastAnswersOf(const std::vector<PastAnswer>& answers, std::vector<std::int64_t> lastMarked)
{
    PastAnswers past;
    past.standings = foldStandings(answers);
    past.lastMarked = std::move(lastMarked);
    // The answers of the last few attempts, which sit at the end.
    auto from = answers.end();
    int attempts = 0;
    while (from != answers.begin()) {
        const std::int64_t attempt = std::prev(from)->attempt;
        if (attempts == kRecentAttempts)
            break;
        ++attempts;
        while (from != answers.begin() && std::prev(from)->attempt == attempt)
            --from;
    }
    past.recent.assign(from, answers.end());
    return past;
}

namespace {
std::vector<std::int64_t> marksOf(Connection& db, std::int64_t attempt)
{
    std::vector<std::int64_t> marked;
    // A file kept before the review marks were recorded has none to offer.
    if (!db.hasTable("question_marks"))
        return marked;
    Statement marks(db, "SELECT question_id FROM question_marks WHERE attempt_id = ?1 ORDER BY question_id");
    marks.bind(1, attempt);
    while (marks.step())
        marked.push_back(marks.integer(0));
    return marked;
}

// Every answer on the bank, folded here: for a file whose standings are not kept (yet).
PastAnswers foldEveryAnswer(Connection& db, const std::string& program, int exam)
{
    std::vector<PastAnswer> answers = readEveryAnswer(db, program, exam);
    if (answers.empty())
        return {};
    const std::int64_t latest = answers.back().attempt;
    return pastAnswersOf(answers, marksOf(db, latest));
}

// The kept standings and the last few attempts' answers: a few hundred rows however long the
// history is.
PastAnswers readRecent(Connection& db, const std::string& program, int exam, std::vector<QuestionStanding> standings)
{
    PastAnswers past;
    past.standings = std::move(standings);
    std::vector<std::pair<std::int64_t, std::int64_t>> latest; // id, taken; newest first
    Statement attempts(db, "SELECT id, CAST(strftime('%s', taken_utc) AS INTEGER) FROM attempts"
                           " WHERE program = ?1 AND exam = ?2 ORDER BY id DESC LIMIT ?3");
    attempts.bind(1, program).bind(2, exam).bind(3, kRecentAttempts);
    while (attempts.step())
        latest.emplace_back(attempts.integer(0), attempts.integer(1));
    if (latest.empty())
        return {};
    Statement rows(db, "SELECT question_id, category, right FROM attempt_questions WHERE attempt_id = ?1"
                       " ORDER BY question_id");
    for (auto at = latest.rbegin(); at != latest.rend(); ++at) {
        rows.bind(1, at->first);
        while (rows.step())
            past.recent.push_back({at->first, at->second, rows.integer(0), static_cast<int>(rows.integer(1)),
                                   rows.integer(2) != 0});
        rows.reset();
    }
    past.lastMarked = marksOf(db, latest.front().first);
    return past;
}
} // namespace

PastAnswers readPastAnswers(const std::filesystem::path& historyFile, const std::string& program, int exam)
{
    std::error_code missing;
    if (!std::filesystem::exists(historyFile, missing))
        return {};
    try {
        Connection db(historyFile, sqlite::OpenMode::ReadOnly);
        // One read transaction: the attempts, their answers and the standings agree even while
        // a program appends beside us.
        db.exec("BEGIN");
        if (!db.hasTable("attempts") || !db.hasTable("attempt_questions"))
            return {};
        if (auto standings = readStandings(db, program, exam))
            return readRecent(db, program, exam, std::move(*standings));
        return foldEveryAnswer(db, program, exam);
    } catch (const sqlite::Error& error) {
        throw HistoryError(historyFile, error.what(),
                           error.failure());
    }
}

} // namespace norvane::history
