#include "sqlite/Connection.h"

#include "sqlite/Error.h"
#include "sqlite/Statement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

namespace norvane::sqlite {

namespace {
// Another program reading or writing the file holds its lock only briefly; longer, the file is
// reported as in use.
constexpr int kBusyTimeoutMs = 5000;

// The engine keeps the system's errno only for failures to open and of the device; for any
// other failure the errno it holds may be an earlier one.
int systemErrnoOf(sqlite3* db, int rc)
{
    const int primary = rc & 0xff;
    return db && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) ? sqlite3_system_errno(db) : 0;
}

int flagsFor(OpenMode mode)
{
    switch (mode) {
    case OpenMode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case OpenMode::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case OpenMode::ReadWriteCreate:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}
} // namespace

Connection::Connection(const std::filesystem::path& file, OpenMode mode, OpenOptions options) : file_(file)
{
    if (mode == OpenMode::ReadWriteCreate && options.privateFile)
        if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0)
            ::close(fd);
    // A connection lives on one thread: the engine need not lock it per call.
    const int rc = sqlite3_open_v2(file.c_str(), &db_, flagsFor(mode) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const int systemErrno = systemErrnoOf(db_, rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw Error(rc, message, systemErrno);
    }
    sqlite3_extended_result_codes(db_, 1);
    setBusyTimeout(kBusyTimeoutMs);
}

Connection::~Connection()
{
    if (db_)
        sqlite3_close_v2(db_);
}

Error Connection::error(int rc) const
{
    return Error(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc), systemErrnoOf(db_, rc));
}

void Connection::fail(int rc) const
{
    throw error(rc);
}

void Connection::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db_, milliseconds);
}

bool Connection::isReadOnly() const
{
    return sqlite3_db_readonly(db_, "main") == 1;
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

void Connection::keepLogOnClose()
{
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void Connection::exec(std::string_view sql)
{
    const std::string text(sql);
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string why = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw Error(rc, why, systemErrnoOf(db_, rc));
    }
}

std::int64_t Connection::number(std::string_view sql)
{
    Statement statement(*this, sql);
    return statement.step() ? statement.integer(0) : 0;
}

bool Connection::hasTable(const std::string& name)
{
    Statement statement(*this, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
    statement.bind(1, name);
    return statement.step() && statement.integer(0) != 0;
}

std::int64_t Connection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(db_);
}

int Connection::changes() const
{
    return sqlite3_changes(db_);
}

void Connection::close()
{
    if (const int rc = sqlite3_close(db_); rc != SQLITE_OK)
        fail(rc);
    db_ = nullptr;
}

} // namespace norvane::sqlite
