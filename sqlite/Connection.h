#pragma once
// One open SQLite connection. A connection lives on one thread for its whole life.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace norvane::sqlite {

class Error;

enum class OpenMode {
    ReadOnly,        // the file must exist; nothing is ever written
    ReadWrite,       // the file must exist; the engine opens it read-only when it may not be written
    ReadWriteCreate, // made empty when missing
};

struct OpenOptions {
    // ReadWriteCreate only: a file made here is the user's alone (the engine would make it
    // readable by everyone), and so are its journals, which take the file's mode.
    bool privateFile = false;
};

class Connection {
public:
    // Failures to open are an Error with the engine's code and what the system said.
    Connection(const std::filesystem::path& file, OpenMode mode, OpenOptions options = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // How long a statement waits for another connection's lock before it fails (5 s unless set).
    void setBusyTimeout(int milliseconds);
    // The engine opens a file it may not write read-only, without saying so.
    bool isReadOnly() const;
    // Whether a transaction is open (the connection is not in autocommit).
    bool inTransaction() const;
    // A write-ahead log is left for the next opening rather than folded in when the last
    // connection closes.
    void keepLogOnClose();

    // Runs one or more statements without results.
    void exec(std::string_view sql);
    // The first column of the first row as a number (a pragma, a count); 0 when no row.
    std::int64_t number(std::string_view sql);
    // Whether the file holds a table of that name (an older file may lack a newer table).
    bool hasTable(const std::string& name);
    std::int64_t lastInsertRowid() const;
    // Rows changed by the last statement that wrote.
    int changes() const;

    // Closes now, reporting a failure (statements still open) instead of deferring the close.
    void close();

    // The engine's last failure with result code `rc`.
    Error error(int rc) const;
    [[noreturn]] void fail(int rc) const;
    sqlite3* handle() const { return db_; }

private:
    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

} // namespace norvane::sqlite
