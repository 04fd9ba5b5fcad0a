#pragma once
// The bank version stamp of a store file: SQLite's user_version, which the bank compiler sets
// when it writes the store. A store built later carries a larger stamp.
#include <filesystem>
#include <optional>

namespace norvane::launcher {

// The stamp, or nothing when the file is missing or is not a readable store.
std::optional<long long> readBankStamp(const std::filesystem::path& store);

} // namespace norvane::launcher
