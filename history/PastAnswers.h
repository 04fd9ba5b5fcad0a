#pragma once
// What the practice rule reads of one bank's score history: each question's standing (kept up
// at every append, QuestionStandings.h) with the answers of the latest three attempts, or,
// where the standings do not cover the attempts, every answer of every scored attempt on the
// bank; and the questions marked for review in the latest attempt. Read without the History
// window's folding of the log, read-only.
#include "history/QuestionStandings.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace norvane::history {

struct PastAnswer {
    std::int64_t attempt = 0;   // ascending: the order the attempts were kept
    std::int64_t takenUtc = 0;  // seconds since 1970
    std::int64_t questionId = 0;
    int category = 0;
    bool right = false;
};

struct PastAnswers {
    // By attempt, oldest first: every answer; with `standings`, those of the latest three
    // attempts that have answers.
    std::vector<PastAnswer> answers;
    std::vector<std::int64_t> lastMarked;  // marked for review in the latest attempt
    // Each question ever answered on the bank, as of every attempt; none: fold `answers`.
    std::optional<std::vector<QuestionStanding>> standings;
};

enum class PastReading {
    Standings, // the kept standings where they cover the attempts, else every answer
    Every,     // every answer, whatever is kept
};

// A file that is not there is an empty history; one that cannot be read is a HistoryError
// naming the file.
PastAnswers readPastAnswers(const std::filesystem::path& historyFile, const std::string& program, int exam,
                            PastReading reading = PastReading::Standings);

} // namespace norvane::history
