#include "launcher/BankStamp.h"

#include <sqlite3.h>

#include <memory>

namespace norvane::launcher {

namespace {
struct DatabaseCloser {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* s) const noexcept { sqlite3_finalize(s); }
};
} // namespace

std::optional<long long> readBankStamp(const std::filesystem::path& store)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(store, ec))
        return std::nullopt;
    sqlite3* raw = nullptr;
    // Read-only: the installed store sits in a folder the user cannot write.
    const int rc = sqlite3_open_v2(store.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::unique_ptr<sqlite3, DatabaseCloser> db(raw);
    if (rc != SQLITE_OK)
        return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA user_version", -1, &stmt, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::unique_ptr<sqlite3_stmt, StatementCloser> statement(stmt);
    // A file that is not a store fails here, at the first read of its header.
    if (sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

} // namespace norvane::launcher
