#pragma once
// A score history of many attempts written in one go, for the window's tests and the bench:
// appending them one by one would sync the disk once each.
#include "history/HistoryFile.h"

#include <filesystem>
#include <string>

namespace norvane::testing {

// `count` attempts of `questions` questions in `categories` categories (exams 1 to 3 in turn),
// the last one taken now; question q of attempt a is wrong when (a + q) % 4 == 0.
void seedHistory(const std::filesystem::path& workDir, const std::string& program, int count, int questions,
                 int categories = 8, int passMark = 700);

// Files under the history's name that are no sound history: `size` bytes of `byte`, or a
// database holding what `sql` makes.
void writeJunk(const std::filesystem::path& file, std::size_t size, char byte);
void writeDatabase(const std::filesystem::path& file, const std::string& sql);

} // namespace norvane::testing
