/*
 * Writes SQLite files that stand for stores in the launcher tests, holding nothing but a bank
 * stamp kept in the database header's user_version. Both functions go through run, which opens the
 * file (creating it when absent), executes the SQL and throws std::runtime_error with the file
 * name and SQLite's message on any failure.
 */
#include "tests/install/StampedStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace norvane::testing {

namespace {
void run(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        // sqlite3_open leaves the handle null only when it cannot allocate one; otherwise the
        // handle carries the error text, and it is closed before throwing.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error(file.string() + ": " + message);
    }
    sqlite3_close(db);
}
} // namespace

void writeStampedStore(const std::filesystem::path& file, int stamp)
{
    // The table gives the file real content beside the stamp; run throws if the file already has a
    // table named cat.
    run(file, "CREATE TABLE cat (sl_no INTEGER, cat_desc TEXT); PRAGMA user_version = " + std::to_string(stamp));
}

// Write permission is added and not taken away again, so the store stays writable after the call.
void setBankStamp(const std::filesystem::path& store, int stamp)
{
    // Installed stores are read-only; a test plays the newer install by writing the stamp.
    std::filesystem::permissions(store, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    run(store, "PRAGMA user_version = " + std::to_string(stamp));
}

} // namespace norvane::testing
