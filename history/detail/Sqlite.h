#pragma once
// A thin hold on SQLite's C API for the history file: a connection, a prepared statement with
// bound values, and a failure that keeps the engine's result code (the history tells a damaged
// file from a full disk by it).
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace norvane::history::detail {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message, int systemErrno = 0)
        : std::runtime_error(message), code_(code), systemErrno_(systemErrno)
    {
    }
    // The primary result code (SQLITE_FULL, SQLITE_CORRUPT, ...).
    int code() const noexcept { return code_; }
    // What the system told the engine (EISDIR, ENOSPC, ...); 0 when it told nothing.
    int systemErrno() const noexcept { return systemErrno_; }
    // The file is not a database, or its pages do not hold together.
    bool damaged() const noexcept;

private:
    int code_;
    int systemErrno_;
};

class Connection {
public:
    enum class Mode { ReadOnly, ReadWriteCreate };
    Connection(const std::filesystem::path& file, Mode mode);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one or more statements without results.
    void run(std::string_view sql);
    // The first column of the first row as a number (a pragma, a count); 0 when no row.
    std::int64_t number(std::string_view sql);
    std::int64_t lastRowId() const;
    // Whether the file holds a table of that name (an older file may lack a newer table).
    bool hasTable(const std::string& name);
    sqlite3* handle() const { return db_; }
    [[noreturn]] void fail(int code) const;

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Connection& connection, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds by position from 1.
    Statement& bind(int at, std::int64_t value);
    Statement& bind(int at, const std::string& value);
    // True while there is a row; a statement without results runs on the first call.
    bool step();
    void reset();

    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    // The column's text as it stands in the row, valid until the next step or reset.
    std::string_view textView(int column) const;

private:
    Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when dropped uncommitted.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& connection_;
    bool open_ = true;
};

} // namespace norvane::history::detail
