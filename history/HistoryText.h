#pragma once
// How the history words its values, in the window, its summaries and the CSV.
#include "history/HistoryFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace norvane::history {

std::string verdictText(bool passed);                 // "Pass" or "Fail"
std::string timeUsedText(std::int64_t seconds);       // "01:02:05"
std::string utcText(std::int64_t secondsSinceEpoch); // "2026-12-13T03:41:26Z"
std::string localText(std::int64_t secondsSinceEpoch); // the user's short date and time

// "Last score 735, pass mark 700, best 810", or "No attempts yet": the latest attempt's score and
// pass mark, and the best of all.
std::string scoreSummary(const HistoryOverview& overview);
// The categories, weakest first, each with its percent and questions, latest beside earlier.
std::string categorySummary(const std::vector<CategoryTrend>& categories);

} // namespace norvane::history
