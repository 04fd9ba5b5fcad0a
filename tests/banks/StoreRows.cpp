/*
 * Opens an SQLite file read-only and returns query results as text. rows does the work, column
 * keeps each row's first value, and number parses the first of those. Any failure to open, prepare
 * or step throws std::runtime_error carrying the SQL or file and SQLite's message.
 */
#include "tests/banks/StoreRows.h"

#include <sqlite3.h>

#include <stdexcept>

namespace norvane::testing {

StoreRows::StoreRows(const std::filesystem::path& file)
{
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even on failure, and that handle must still be
        // closed. A null handle means SQLite could not allocate one.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open " + file.string() + ": " + message);
    }
}

StoreRows::~StoreRows()
{
    sqlite3_close(db_);
}

std::vector<std::vector<std::string>> StoreRows::rows(const std::string& sql) const
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    std::vector<std::vector<std::string>> result;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string>& row = result.emplace_back();
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            // A SQL NULL comes back as the text "NULL", so it cannot be told apart from a stored
            // string "NULL".
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
    }
    sqlite3_finalize(stmt);
    // The loop ends on any step result other than SQLITE_ROW, and only SQLITE_DONE means every row
    // was read.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    return result;
}

std::vector<std::string> StoreRows::column(const std::string& sql) const
{
    std::vector<std::string> values;
    for (auto& row : rows(sql))
        values.push_back(row.at(0));
    return values;
}

long long StoreRows::number(const std::string& sql) const
{
    // Throws when the query returns no rows, or when the first value is not a number, such as
    // "NULL". A count(*) of "3" yields 3.
    return std::stoll(column(sql).at(0));
}

bool StoreRows::hasTable(const std::string& name) const
{
    // The name is spliced into the SQL as given, and the count must be exactly 1.
    return number("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'") == 1;
}

} // namespace norvane::testing
