#pragma once
// What the practice rule reads of one bank's score history: each question's standing, the
// answers of the latest attempts (for the weak categories), and the questions marked for review
// in the latest attempt. Read without the History window's folding of the log, read-only.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace norvane::history {

struct PastAnswer {
    std::int64_t attempt = 0;   // ascending: the order the attempts were kept
    std::int64_t takenUtc = 0;  // seconds since 1970
    std::int64_t questionId = 0;
    int category = 0;
    bool right = false;
    bool operator==(const PastAnswer&) const = default;
};

// One question's answers folded oldest first.
struct QuestionStanding {
    std::int64_t questionId = 0;
    int rightInARow = 0;  // right answers since the last wrong one (or since the first answer)
    int misses = 0;
    std::int64_t lastUtc = 0;
    bool operator==(const QuestionStanding&) const = default;
};

// How many of the latest attempts keep their answers in PastAnswers::recent.
inline constexpr int kRecentAttempts = 3;

struct PastAnswers {
    std::vector<QuestionStanding> standings; // one per question ever answered on the bank
    std::vector<PastAnswer> recent;          // the latest attempts' answers, oldest first
    std::vector<std::int64_t> lastMarked;    // marked for review in the latest attempt
};

// Folds every answer, oldest first: the reader's way when the standings are not kept, and
// what the kept standings must always equal.
PastAnswers pastAnswersOf(const std::vector<PastAnswer>& answers, std::vector<std::int64_t> lastMarked = {});
std::vector<QuestionStanding> foldStandings(const std::vector<PastAnswer>& answers);

// A file that is not there is an empty history; one that cannot be read is a HistoryError
// naming the file.
PastAnswers readPastAnswers(const std::filesystem::path& historyFile, const std::string& program, int exam);

} // namespace norvane::history
