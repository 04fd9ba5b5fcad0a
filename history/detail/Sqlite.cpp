/*
 * Wraps SQLite's C API for the history file. A Connection opens the file, first making it
 * owner-only when it may be created, and turns on extended result codes and a five-second busy
 * wait. A Statement is prepared against a Connection, bound by position, stepped row by row and
 * read by column. A Transaction wraps BEGIN IMMEDIATE and COMMIT on a Connection. Every failure
 * goes through Connection::fail or the same masking, throwing SqliteError with the primary code
 * and, for open and I/O failures only, the system errno. Statements and transactions hold a
 * reference to their Connection, so it must outlive them.
 */
#include "history/detail/Sqlite.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace norvane::history::detail {

namespace {
// The engine keeps the system's errno only for failures to open and of the device; for any
// other failure the errno it holds may be an earlier one.
int systemErrnoOf(sqlite3* db, int rc)
{
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    return db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) ? sqlite3_system_errno(db) : 0;
}
} // namespace

bool SqliteError::damaged() const noexcept
{
    return code_ == SQLITE_CORRUPT || code_ == SQLITE_NOTADB;
}

Connection::Connection(const std::filesystem::path& file, Mode mode)
{
    // The engine would make a new file readable by everyone, and its journals take the file's
    // mode: made here first, the history and its journals are the user's alone.
    if (mode == Mode::ReadWriteCreate)
        if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0)
            ::close(fd);
    // A connection lives on one thread for one read or write: SQLite need not lock it per call.
    const int flags = SQLITE_OPEN_NOMUTEX
        | (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open may still hand back a handle holding the detailed message; without one,
        // only the generic text for the code is known.
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        // Read before the handle is closed, since the errno is kept on the handle.
        const int systemErrno = systemErrnoOf(db_, rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(rc & 0xff, message, systemErrno);
    }
    // With extended codes on, failures report detail such as SQLITE_IOERR_WRITE, which the & 0xff
    // masks reduce to the primary code for SqliteError.
    sqlite3_extended_result_codes(db_, 1);
    // While another connection holds a lock, calls retry for up to five seconds before failing
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 5000);
}

Connection::~Connection()
{
    sqlite3_close_v2(db_);
}

void Connection::fail(int code) const
{
    // The message comes from the handle, so this must run right after the failing call, before
    // another call replaces it.
    throw SqliteError(code & 0xff, sqlite3_errmsg(db_), systemErrnoOf(db_, code));
}

void Connection::run(std::string_view sql)
{
    const std::string text(sql);
    char* message = nullptr;
    // Runs each statement in the text in turn and stops at the first failure; the message is
    // allocated by SQLite and freed below with sqlite3_free.
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string why = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqliteError(rc & 0xff, why, systemErrnoOf(db_, rc));
    }
}

std::int64_t Connection::number(std::string_view sql)
{
    Statement statement(*this, sql);
    // An empty result and a first column of 0 both give 0.
    return statement.step() ? statement.integer(0) : 0;
}

bool Connection::hasTable(const std::string& name)
{
    Statement statement(*this, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    statement.bind(1, name);
    return statement.step() && statement.integer(0) != 0;
}

std::int64_t Connection::lastRowId() const
{
    return sqlite3_last_insert_rowid(db_);
}

Statement::Statement(Connection& connection, std::string_view sql) : connection_(connection)
{
    // The length is passed, so the view need not end in a null byte; only the first statement in
    // the text is prepared.
    const int rc = sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
    if (rc != SQLITE_OK)
        connection.fail(rc);
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(int at, std::int64_t value)
{
    if (const int rc = sqlite3_bind_int64(statement_, at, value); rc != SQLITE_OK)
        connection_.fail(rc);
    return *this;
}

Statement& Statement::bind(int at, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before step.
    if (const int rc = sqlite3_bind_text(statement_, at, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        connection_.fail(rc);
    return *this;
}

bool Statement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    connection_.fail(rc);
}

void Statement::reset()
{
    // Rewinds for another run and sets every parameter back to NULL, so no value bound for the
    // last run carries over.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

std::string_view Statement::textView(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A NULL column gives an empty view; the byte count is read after the text, so it measures
    // that same text.
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string_view();
}

std::string Statement::text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
}

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    // IMMEDIATE takes the write lock at once, so a busy file fails here rather than partway
    // through the writes.
    connection_.run("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // The result is ignored: this runs during unwinding as well, and a destructor must not throw.
    if (open_)
        sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    // open_ is cleared only once COMMIT succeeds, so a failed commit still rolls back when the
    // Transaction is dropped.
    connection_.run("COMMIT");
    open_ = false;
}

} // namespace norvane::history::detail
