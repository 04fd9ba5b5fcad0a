#pragma once
// The store file open on the SQLite layer, shared by a Database handle and the record sets
// opened from it: the store's rules for opening it, its statements kept for reuse, values in
// and rows out as the store's Values, and every failure of the engine as a StoreError naming
// the file and the statement.
#include "sqlite/Connection.h"
#include "sqlite/Error.h"
#include "store/StoreError.h"
#include "store/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace norvane::sqlite {
class Statement;
}

namespace norvane::store::detail {

class StoreFile {
public:
    // Opens an existing store file read-write; never creates one.
    explicit StoreFile(std::string path);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    const std::string& path() const { return path_; }
    // The engine opens a file it may not write read-only, without saying so.
    bool isReadOnly() const { return readOnly_; }
    // How long a statement waits for another connection's lock before it fails.
    void setBusyTimeout(int milliseconds);
    // Whether a transaction is open (the connection is not in autocommit).
    bool inTransaction() const;
    // Every write to a read-only file is refused before the engine sees it.
    void refuseIfReadOnly(std::string_view statement) const;
    // The connection itself, for a transaction or savepoint; run it under `guarded`.
    sqlite::Connection& connection() { return *connection_; }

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
    // is reset before returning, so no read snapshot outlives the call.
    void query(std::string_view sql, const std::vector<Value>& params,
               const std::function<void(const std::vector<ColumnInfo>&)>& onColumns,
               const std::function<void(std::vector<Value>&&)>& onRow, std::string_view shownAs = {});

    std::int64_t lastInsertRowid() const;

    [[noreturn]] void fail(std::string_view statement, const std::string& message,
                           StoreAction action = StoreAction::Read) const;

    // Runs `work`, turning a failure of the engine into a StoreError about `statement`.
    template <class Work>
    auto guarded(std::string_view statement, StoreAction action, Work&& work) const -> decltype(work())
    {
        try {
            return work();
        } catch (const sqlite::Error& error) {
            raise(error, statement, action);
        }
    }

private:
    [[noreturn]] void raise(const sqlite::Error& error, std::string_view statement, StoreAction action) const;
    sqlite::Statement& prepare(std::string_view sql);

    std::string path_;
    std::unique_ptr<sqlite::Connection> connection_;
    bool readOnly_ = false;
    // Prepared statements by text, kept for reuse; each is reset as soon as a call is done with
    // it. Declared after the connection, so they go before it.
    std::map<std::string, std::unique_ptr<sqlite::Statement>, std::less<>> prepared_;
};

} // namespace norvane::store::detail
