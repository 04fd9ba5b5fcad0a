#pragma once
// One open SQLite connection, shared by a Database handle and the record sets opened from it.
// Internal to the store layer: the engine's own header stays in the .cpp files.
#include "store/StoreError.h"
#include "store/Value.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace norvane::store::detail {

class Connection {
public:
    // Opens an existing store file read-write; never creates one.
    explicit Connection(std::string path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& path() const { return path_; }
    // The engine opens a file it may not write read-only, without saying so.
    bool isReadOnly() const { return readOnly_; }
    // How long a statement waits for another connection's lock before it fails.
    void setBusyTimeout(int milliseconds);
    // Whether a transaction is open (the connection is not in autocommit).
    bool inTransaction() const;

    // Runs one statement (already in the engine's dialect) with bound values; returns the rows
    // changed. A failure is a write failure.
    int run(std::string_view sql, const std::vector<Value>& params = {}, std::string_view shownAs = {});

    struct ColumnInfo {
        std::string name;   // as the result names it
        std::string table;  // origin table, empty for computed columns
        std::string origin; // origin column name, empty for computed columns
    };
    // Whether the statement hands back rows (a query) rather than only acting.
    bool returnsRows(std::string_view sql, std::string_view shownAs = {});

    // Runs a query, reports its columns once and hands every row to the callback; the statement
    // is reset and finalised before returning, so no read snapshot outlives the call.
    void query(std::string_view sql, const std::vector<Value>& params,
               const std::function<void(const std::vector<ColumnInfo>&)>& onColumns,
               const std::function<void(std::vector<Value>&&)>& onRow, std::string_view shownAs = {});

    std::int64_t lastInsertRowid() const;

    [[noreturn]] void fail(std::string_view statement, const std::string& message,
                           StoreAction action = StoreAction::Read) const;

private:
    class Use;
    sqlite3_stmt* prepare(std::string_view sql, std::string_view shownAs, StoreAction action);
    void bind(sqlite3_stmt* stmt, const std::vector<Value>& params, std::string_view shownAs);
    // Raises the engine's last failure, told apart by its result code.
    [[noreturn]] void failWithEngine(std::string_view statement, int rc, StoreAction action) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    // Prepared statements by text, kept for reuse; each is reset as soon as a call is done with it.
    std::map<std::string, sqlite3_stmt*, std::less<>> prepared_;
};

// Compares two names the way the store does: letter case ignored.
bool sameName(std::string_view a, std::string_view b);

} // namespace norvane::store::detail
