#pragma once
// Store files reduced to what the launcher looks at: a SQLite file with a bank version stamp.
#include <filesystem>

namespace norvane::testing {

void writeStampedStore(const std::filesystem::path& file, int stamp);
void setBankStamp(const std::filesystem::path& store, int stamp);

} // namespace norvane::testing
