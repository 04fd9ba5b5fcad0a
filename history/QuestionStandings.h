#pragma once
// Each question's standing on one bank, kept up at every append so that the Practice dialog
// reads one row a question instead of every answer of every attempt: the right answers in a
// row at the end of its history (at most three), its wrong answers in all, and the latest
// attempt that asked it. Beside them, how many attempts of the bank (and up to which) they
// cover. A file written around this program (by an older one, or by hand) no longer matches
// them: readers then read every answer, and the next append works the standings out again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norvane::history {

namespace detail {
class Connection;
}

// Right answers in a row that count; more stay at this.
inline constexpr int kStandingBoxes = 3;

struct QuestionStanding {
    std::int64_t questionId = 0;
    int box = 0;                  // right answers in a row at the end, at most kStandingBoxes
    int misses = 0;               // wrong answers in all
    std::int64_t lastAttempt = 0; // the latest attempt that asked it
    std::int64_t lastUtc = 0;     // when that attempt was taken (seconds since 1970)
};

// One more answer of the question, attempt after attempt.
void foldAnswer(QuestionStanding& standing, bool right, std::int64_t attempt, std::int64_t takenUtc);

namespace standings {

// Made when missing, in the writer's transaction.
void createTables(detail::Connection& db);
// After the attempt and its answers are written, in the same transaction: its bank's standings
// take its answers, or are worked out again from every answer when they did not cover the
// attempts before it.
void keepUp(detail::Connection& db, const std::string& program, int exam, std::int64_t attemptId);
// Every bank's standings worked out again from every answer (after attempts were written
// around this program).
void rebuild(detail::Connection& db);
// In the clearing transaction: the program's standings go with its attempts.
void clear(detail::Connection& db, const std::string& program);
// The bank's standings, or nothing when there are none kept or they do not cover its attempts.
std::optional<std::vector<QuestionStanding>> read(detail::Connection& db, const std::string& program, int exam);

} // namespace standings

} // namespace norvane::history
