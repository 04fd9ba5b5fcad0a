#pragma once
// What the practice rule reads of one bank's score history: every answer of every scored
// attempt on the bank, oldest attempt first, and the questions marked for review in the
// latest attempt. Read without the History window's folding of the log, read-only.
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
};

struct PastAnswers {
    std::vector<PastAnswer> answers;       // by attempt, oldest first
    std::vector<std::int64_t> lastMarked;  // marked for review in the latest attempt
};

// A file that is not there is an empty history; one that cannot be read is a HistoryError
// naming the file.
PastAnswers readPastAnswers(const std::filesystem::path& historyFile, const std::string& program, int exam);

} // namespace norvane::history
