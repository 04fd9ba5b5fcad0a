/*
 * Wraps one prepared SQLite statement. The constructor prepares the text and refuses an empty
 * statement or a second one after it. Failures in prepare, bind and step are raised through the
 * connection's fail, so the Error carries that connection's message and errno. Column readers read
 * the current row straight from the engine, and the destructor finalizes the statement.
 */
#include "sqlite/Statement.h"

#include "sqlite/Connection.h"
#include "sqlite/Error.h"

#include <sqlite3.h>

#include <cctype>

namespace norvane::sqlite {

namespace {
// Whether only blanks, ";" and comments follow a statement.
bool onlyEndFollows(const char* tail, const char* end)
{
    // Example: after "SELECT 1", a tail of "; -- done\n" is all end and passes, while "; SELECT 2"
    // stops at the S and fails.
    while (tail < end) {
        const char c = *tail;
        if (std::isspace(static_cast<unsigned char>(c)) || c == ';') {
            ++tail;
        } else if (c == '-' && tail + 1 < end && tail[1] == '-') {
            // A line comment runs to its newline, which the blank test then consumes.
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

// A null pointer from the engine becomes an empty string, since a std::string cannot be built from
// a null pointer.
std::string orEmpty(const char* text)
{
    return text ? text : "";
}
} // namespace

Statement::Statement(Connection& connection, std::string_view sql, bool persistent) : connection_(connection)
{
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(connection.handle(), sql.data(), static_cast<int>(sql.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement_, &tail);
    if (rc != SQLITE_OK)
        connection.fail(rc);
    // Text made only of blanks or comments prepares without error but yields no statement.
    if (!statement_)
        throw Error(SQLITE_MISUSE, "the statement is empty");
    if (!onlyEndFollows(tail, sql.data() + sql.size())) {
        // The statement is finalized here because a constructor that throws never runs the
        // destructor.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        throw Error(SQLITE_MISUSE, "only one statement can be run at a time");
    }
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

Statement& Statement::bind(int at, double value)
{
    if (const int rc = sqlite3_bind_double(statement_, at, value); rc != SQLITE_OK)
        connection_.fail(rc);
    return *this;
}

Statement& Statement::bind(int at, std::string_view value)
{
    // SQLITE_TRANSIENT makes the engine copy the text before the call returns.
    if (const int rc = sqlite3_bind_text(statement_, at, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        rc != SQLITE_OK)
        connection_.fail(rc);
    return *this;
}

Statement& Statement::bindNull(int at)
{
    if (const int rc = sqlite3_bind_null(statement_, at); rc != SQLITE_OK)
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
    // Any other code throws, and fail never returns, so no value is needed after it.
    connection_.fail(rc);
}

void Statement::reset()
{
    sqlite3_reset(statement_);
    // Cleared parameters read as NULL until they are bound again.
    sqlite3_clear_bindings(statement_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

ColumnType Statement::type(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return ColumnType::Integer;
    case SQLITE_FLOAT:
        return ColumnType::Real;
    case SQLITE_NULL:
        return ColumnType::Null;
    case SQLITE_BLOB:
        return ColumnType::Blob;
    default:
        // Of the engine's five storage classes, only text is left for the default branch.
        return ColumnType::Text;
    }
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
    // A NULL value gives a null pointer and an empty view. The length is read after the text and
    // counts bytes, so embedded zero bytes are kept.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string_view();
}

std::string Statement::text(int column) const
{
    return std::string(textView(column));
}

std::string Statement::columnName(int column) const
{
    return orEmpty(sqlite3_column_name(statement_, column));
}

std::string Statement::originTable(int column) const
{
    return orEmpty(sqlite3_column_table_name(statement_, column));
}

std::string Statement::originColumn(int column) const
{
    return orEmpty(sqlite3_column_origin_name(statement_, column));
}

std::string Statement::sql() const
{
    return orEmpty(sqlite3_sql(statement_));
}

} // namespace norvane::sqlite
