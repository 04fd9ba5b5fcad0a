#pragma once
// A prepared statement: values bound by position from 1, stepped row by row, columns read by
// type. Exactly one statement: text after it other than blanks, ";" and comments is refused,
// since running the first of several and dropping the rest would report work never done.
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace norvane::sqlite {

class Connection;

enum class ColumnType { Integer, Real, Text, Blob, Null };

class Statement {
public:
    // `persistent`: the statement is kept for many uses, and the engine may plan for that.
    Statement(Connection& connection, std::string_view sql, bool persistent = false);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int at, std::int64_t value);
    Statement& bind(int at, int value) { return bind(at, static_cast<std::int64_t>(value)); }
    Statement& bind(int at, double value);
    // The text is copied: it need not outlive the call.
    Statement& bind(int at, std::string_view value);
    Statement& bind(int at, const std::string& value) { return bind(at, std::string_view(value)); }
    Statement& bind(int at, const char* value) { return bind(at, std::string_view(value)); }
    Statement& bindNull(int at);

    // True while there is a row; a statement without results runs on the first call.
    bool step();
    // Back to before the first step, with every binding cleared.
    void reset();

    // Whether the statement hands back rows (a query) rather than only acting.
    int columnCount() const;
    ColumnType type(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    // The column's text as it stands in the row, valid until the next step or reset.
    std::string_view textView(int column) const;
    // The column's name as the result gives it, and the table and column it comes from (empty
    // for a computed column).
    std::string columnName(int column) const;
    std::string originTable(int column) const;
    std::string originColumn(int column) const;

    // The text as prepared.
    std::string sql() const;

private:
    Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
};

} // namespace norvane::sqlite
