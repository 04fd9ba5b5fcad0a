#pragma once
// Reads rows of a built store for the checks, opening it read-only so that a check can never
// change the store it looks at.
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace norvane::testing {

class StoreRows {
public:
    explicit StoreRows(const std::filesystem::path& file);
    ~StoreRows();
    StoreRows(const StoreRows&) = delete;
    StoreRows& operator=(const StoreRows&) = delete;

    // Every row of the query, each value as text; a null reads "NULL".
    std::vector<std::vector<std::string>> rows(const std::string& sql) const;
    // The first column of every row.
    std::vector<std::string> column(const std::string& sql) const;
    long long number(const std::string& sql) const;
    bool hasTable(const std::string& name) const;

private:
    sqlite3* db_ = nullptr;
};

} // namespace norvane::testing
