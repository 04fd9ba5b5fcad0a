#pragma once
// Each question's standing on one bank, kept beside the attempts so that the practice dialog
// reads one row a question instead of every answer ever given: how many right answers in a
// row end its history, how often it was missed, and when it was last answered.
//
// The writer folds each new attempt into the rows in the attempt's transaction. Beside them it
// notes how many attempts (and up to which) the rows hold; rows that disagree with the attempts
// (an older program appended or cleared without them) are not read, and the next append folds
// them again from every answer.
#include "history/PastAnswers.h"

#include <optional>
#include <string>
#include <vector>

namespace norvane::sqlite {
class Connection;
}

namespace norvane::history {

struct Attempt;

// Every answer on the bank, oldest attempt first.
std::vector<PastAnswer> readEveryAnswer(sqlite::Connection& db, const std::string& program, int exam);
// In the writer's transaction, after the attempt's answers are inserted.
void foldIntoStandings(sqlite::Connection& db, const Attempt& attempt, std::int64_t attemptId);
// In Clear History's transaction.
void clearStandings(sqlite::Connection& db, const std::string& program);
// The rows when they hold every attempt on the bank; nothing when they are missing or behind.
std::optional<std::vector<QuestionStanding>> readStandings(sqlite::Connection& db, const std::string& program,
                                                           int exam);

} // namespace norvane::history
