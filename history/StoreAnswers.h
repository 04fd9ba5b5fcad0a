#pragma once
// What the history reads from the edition's store after a score: the categories' descriptions
// (the k-th row of cat for category k) and, for each question drawn for the exam, in the order
// drawn, the options the candidate marked against the key.
#include "history/Attempt.h"

#include <filesystem>
#include <string>
#include <vector>

namespace norvane::history {

std::vector<std::string> readCategoryNames(const std::filesystem::path& storeFile);
std::vector<QuestionResult> readDrawnAnswers(const std::filesystem::path& storeFile, int bank);
// The drawn questions marked for review; none in a store without the marks' table.
std::vector<std::int64_t> readReviewMarks(const std::filesystem::path& storeFile);

} // namespace norvane::history
