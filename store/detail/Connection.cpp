#include "store/detail/Connection.h"

#include "store/StoreError.h"

#include <sqlite3.h>

#include <cerrno>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

namespace norvane::store::detail {

namespace {
// Another program reading or writing the file holds its lock only briefly; longer, the file is
// reported as in use.
constexpr int kBusyTimeoutMs = 5000;
} // namespace

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {
// What is plainly wrong with the file before the engine sees it: the engine takes an empty
// file for an empty store, and reads a store cut short as far as it goes.
std::string fileShapeProblem(const std::string& path)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return {};
    if (size == 0)
        return "the store file is empty";
    std::array<unsigned char, 100> header{};
    std::ifstream in(path, std::ios::binary);
    if (size < header.size() || !in.read(reinterpret_cast<char*>(header.data()), header.size()))
        return {};
    static constexpr char kMagic[] = "SQLite format 3";
    if (std::memcmp(header.data(), kMagic, sizeof kMagic) != 0)
        return {};
    auto word = [&](size_t at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16)
            | (std::uint32_t{header[at + 2]} << 8) | header[at + 3];
    };
    const std::uint32_t pageSize = header[16] == 0 && header[17] == 1 ? 65536u : (header[16] << 8) | header[17];
    // The page count is to be trusted only while its change counter matches (offsets 24, 92).
    const std::uint64_t pages = word(28);
    if (pages > 0 && word(24) == word(92) && pages * pageSize > size)
        return "the store file is cut short";
    return {};
}
} // namespace

Connection::Connection(std::string path) : path_(std::move(path))
{
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec))
        throw StoreError(path_, "", "the store file is a folder", StoreAction::Read, StoreCause::Other, 0, EISDIR);
    if (!std::filesystem::is_regular_file(path_, ec))
        throw StoreError(path_, "", "the store file does not exist");
    if (const std::string problem = fileShapeProblem(path_); !problem.empty())
        throw StoreError(path_, "", problem);

    const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(path_, "", "cannot open the store file: " + message);
    }
    setBusyTimeout(kBusyTimeoutMs);
    // A commit ends by deleting the journal; with the folder synced after it, a power cut cannot
    // bring the journal back, which would make the next open roll back a save that had returned.
    sqlite3_exec(db_, "PRAGMA synchronous=EXTRA", nullptr, nullptr, nullptr);
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    sqlite3_extended_result_codes(db_, 1);
    // Touch the schema now, so that a file that is no store fails here and not at the first use.
    try {
        query("SELECT count(*) FROM sqlite_master", {}, {}, [](std::vector<Value>&&) {});
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    for (auto& [sql, stmt] : prepared_)
        sqlite3_finalize(stmt);
    if (db_)
        sqlite3_close_v2(db_);
}

// Borrows a prepared statement for one call and resets it afterwards, so no statement stays
// stepped (and no read snapshot stays open) between calls.
class Connection::Use {
public:
    explicit Use(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Use()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

void Connection::fail(std::string_view statement, const std::string& message, StoreAction action) const
{
    throw StoreError(path_, std::string(statement), message, action);
}

void Connection::failWithEngine(std::string_view statement, int rc, StoreAction action) const
{
    StoreCause cause = StoreCause::Other;
    // The engine keeps the system's errno only for failures to open and of the device.
    const int primary = rc & 0xff;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        cause = StoreCause::Busy;
        break;
    case SQLITE_READONLY:
        cause = StoreCause::ReadOnly;
        break;
    default:
        break;
    }
    throw StoreError(path_, std::string(statement), sqlite3_errmsg(db_), action, cause, rc,
                     primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ? sqlite3_system_errno(db_) : 0);
}

void Connection::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db_, milliseconds);
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

namespace {
// Whether only blanks, ";" and comments follow a statement.
bool onlyEndFollows(const char* tail, const char* end)
{
    while (tail < end) {
        const char c = *tail;
        if (std::isspace(static_cast<unsigned char>(c)) || c == ';') {
            ++tail;
        } else if (c == '-' && tail + 1 < end && tail[1] == '-') {
            while (tail < end && *tail != '\n')
                ++tail;
        } else if (c == '/' && tail + 1 < end && tail[1] == '*') {
            tail += 2;
            while (tail + 1 < end && !(tail[0] == '*' && tail[1] == '/'))
                ++tail;
            tail = tail + 1 < end ? tail + 2 : end;
        } else {
            return false;
        }
    }
    return true;
}
} // namespace

sqlite3_stmt* Connection::prepare(std::string_view sql, std::string_view shownAs, StoreAction action)
{
    if (auto it = prepared_.find(sql); it != prepared_.end())
        return it->second;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const std::string_view label = shownAs.empty() ? sql : shownAs;
    const int rc =
        sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK)
        failWithEngine(label, rc, action);
    if (!stmt)
        fail(label, "the statement is empty", action);
    if (!onlyEndFollows(tail, sql.data() + sql.size())) {
        // Running the first of several statements and dropping the rest would report success
        // for work never done.
        sqlite3_finalize(stmt);
        fail(label, "only one statement can be run at a time", action);
    }
    prepared_.emplace(std::string(sql), stmt);
    return stmt;
}

void Connection::bind(sqlite3_stmt* stmt, const std::vector<Value>& params, std::string_view shownAs)
{
    for (size_t i = 0; i < params.size(); ++i) {
        const int at = static_cast<int>(i + 1);
        const Value& v = params[i];
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(stmt, at);
        else if (v.isInteger())
            rc = sqlite3_bind_int64(stmt, at, v.toInt());
        else if (v.isReal())
            rc = sqlite3_bind_double(stmt, at, v.toReal());
        else {
            const std::string text = v.toText();
            rc = sqlite3_bind_text(stmt, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            failWithEngine(shownAs, rc, StoreAction::Read);
    }
}

namespace {
Value readColumn(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return Value();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return Value(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
    }
    }
}
} // namespace

int Connection::run(std::string_view sql, const std::vector<Value>& params, std::string_view shownAs)
{
    const std::string_view label = shownAs.empty() ? sql : shownAs;
    if (readOnly_)
        throw StoreError(path_, std::string(label), "the file is read-only", StoreAction::Write, StoreCause::ReadOnly);
    Use stmt(prepare(sql, label, StoreAction::Write));
    bind(stmt.get(), params, label);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        failWithEngine(label, rc, StoreAction::Write);
    return sqlite3_changes(db_);
}

bool Connection::returnsRows(std::string_view sql, std::string_view shownAs)
{
    return sqlite3_column_count(prepare(sql, shownAs.empty() ? sql : shownAs, StoreAction::Read)) > 0;
}

void Connection::query(std::string_view sql, const std::vector<Value>& params,
                       const std::function<void(const std::vector<ColumnInfo>&)>& onColumns,
                       const std::function<void(std::vector<Value>&&)>& onRow, std::string_view shownAs)
{
    const std::string_view label = shownAs.empty() ? sql : shownAs;
    Use stmt(prepare(sql, label, StoreAction::Read));
    bind(stmt.get(), params, label);
    const int count = sqlite3_column_count(stmt.get());
    if (count == 0)
        fail(label, "the statement returns no rows");
    if (onColumns) {
        std::vector<ColumnInfo> columns;
        columns.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const char* name = sqlite3_column_name(stmt.get(), i);
            const char* table = sqlite3_column_table_name(stmt.get(), i);
            const char* origin = sqlite3_column_origin_name(stmt.get(), i);
            columns.push_back({name ? name : "", table ? table : "", origin ? origin : ""});
        }
        onColumns(columns);
    }
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row.push_back(readColumn(stmt.get(), i));
        onRow(std::move(row));
    }
    if (rc != SQLITE_DONE)
        failWithEngine(label, rc, StoreAction::Read);
}

std::int64_t Connection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(db_);
}

} // namespace norvane::store::detail
