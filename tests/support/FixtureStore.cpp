/*
 * Builds SQLite stores for tests in a temporary folder. The constructor creates the file and runs
 * the schema script for the requested number of banks; every later call opens its own connection,
 * runs its SQL and closes it again. Question rows are rendered as INSERT text by questionSql, with
 * quote escaping the literals, and the batch adders wrap all their rows in one transaction.
 * changeCounter reads the file header directly, without opening a connection.
 */
#include "tests/support/FixtureStore.h"

#include "store/Schema.h"

#include <sqlite3.h>

#include <fstream>
#include <memory>
#include <stdexcept>

namespace norvane::testing {

namespace {

// Closes the connection on every exit from a scope, including when an exception is thrown.
struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;

// Only the constructor passes create = true; afterwards a missing file is an error rather than a
// new empty database.
DbPtr openRaw(const std::filesystem::path& file, bool create)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so that handle is closed
        // before throwing.
        sqlite3_close(db);
        throw std::runtime_error("fixture: cannot open " + file.string());
    }
    return DbPtr(db);
}

// Makes a SQL string literal by doubling each single quote: it's becomes 'it''s'.
std::string quote(const std::string& text)
{
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += '\'';
        out += c;
    }
    return out + "'";
}

} // namespace

FixtureStore::FixtureStore(std::string fileName, int bankCount) : fileName_(std::move(fileName))
{
    auto db = openRaw(file(), true);
    char* error = nullptr;
    // The schema script can hold many statements; sqlite3_exec runs them in turn and stops at the
    // first error.
    if (sqlite3_exec(db.get(), store::schemaScript(bankCount).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // The error text is allocated by SQLite; it is copied, then freed before throwing.
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("fixture schema: " + message);
    }
}

void FixtureStore::exec(const std::string& sql) const
{
    auto db = openRaw(file(), false);
    char* error = nullptr;
    if (sqlite3_exec(db.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("fixture: " + message + " in " + sql);
    }
}

// Collects the first column of each row as text, with "" for NULL; the loop ends on any step
// result other than a row.
std::vector<std::string> FixtureStore::column(const std::string& sql) const
{
    auto db = openRaw(file(), false);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error("fixture: " + std::string(sqlite3_errmsg(db.get())) + " in " + sql);
    std::vector<std::string> out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        // SQLite's text pointer lasts only until the next step, so it is copied at once.
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(stmt);
    return out;
}

// Parses the first value as a number; no rows gives 0, and text that is not numeric makes
// std::stol throw.
long FixtureStore::count(const std::string& sql) const
{
    const auto values = column(sql);
    return values.empty() ? 0 : std::stol(values.front());
}

// The SQLite header stores the file change counter as 4 big-endian bytes at offset 24; bytes 00 00
// 01 02 give 258.
std::uint32_t FixtureStore::changeCounter() const
{
    std::ifstream in(file(), std::ios::binary);
    in.seekg(24);
    unsigned char bytes[4] = {};
    in.read(reinterpret_cast<char*>(bytes), 4);
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

void FixtureStore::addQuestion(int bank, const FixtureQuestion& q)
{
    exec(questionSql(bank, q));
}

// The working table gets the candidate's marks plus the category id and its description. The key
// table gets the key flags without category columns, and no row at all when inKey is false.
// Answers are fixed texts, the explanation is "Explanation <id>", and an empty diagram is stored
// as NULL.
std::string FixtureStore::questionSql(int bank, const FixtureQuestion& q)
{
    const std::string text = q.question.empty() ? "Question " + std::to_string(q.id) : q.question;
    // Each flag is emitted with a leading comma (", 1, 0, 0, 0"), so the result follows the common
    // columns directly.
    auto flags = [](const std::array<bool, 4>& f) {
        std::string s;
        for (bool b : f)
            s += std::string(", ") + (b ? "1" : "0");
        return s;
    };
    const std::string common = std::to_string(q.id) + ", " + quote(text)
        + ", 'Answer A', 'Answer B', 'Answer C', 'Answer D'";
    const std::string tail = ", " + quote("Explanation " + std::to_string(q.id)) + ", "
        + (q.diagram.empty() ? std::string("NULL") : quote(q.diagram)) + ", " + quote(q.type);
    std::string sql = "INSERT INTO " + store::workingTableName(bank)
         + " (ID, question, answer1, answer2, answer3, answer4, correctanswer1, correctanswer2, correctanswer3,"
           " correctanswer4, explanation, diagram1, question_type, catid, cat_desc) VALUES ("
         + common + flags(q.marks) + tail + ", " + std::to_string(q.catid) + ", "
         + quote("Category " + std::to_string(q.catid)) + ");\n";
    if (q.inKey)
        sql += "INSERT INTO " + store::keyTableName(bank)
             + " (ID, question, answer1, answer2, answer3, answer4, correctanswer1, correctanswer2, correctanswer3,"
               " correctanswer4, explanation, diagram1, question_type) VALUES ("
             + common + flags(q.key) + tail + ");\n";
    return sql;
}

// IDs are first + i × step: first 100, step 10, count 3 gives 100, 110, 120. Categories cycle from
// 0 to categories − 1, and a count of 0 or less puts every row in category 0.
void FixtureStore::addQuestions(int bank, long first, int count, int categories, long step)
{
    std::string sql = "BEGIN;\n";
    for (int i = 0; i < count; ++i) {
        FixtureQuestion q;
        q.id = first + i * step;
        q.catid = categories > 0 ? i % categories : 0;
        sql += questionSql(bank, q);
    }
    exec(sql + "COMMIT;\n");
}

void FixtureStore::addQuestions(int bank, const std::vector<FixtureQuestion>& questions)
{
    std::string sql = "BEGIN;\n";
    for (const FixtureQuestion& q : questions)
        sql += questionSql(bank, q);
    exec(sql + "COMMIT;\n");
}

void FixtureStore::addCategories(const std::vector<std::string>& descriptions)
{
    // sl_no is numbered from 1 in the given order; each row is inserted with its own exec.
    for (size_t i = 0; i < descriptions.size(); ++i)
        exec("INSERT INTO cat (sl_no, cat_desc) VALUES (" + std::to_string(i + 1) + ", " + quote(descriptions[i]) + ")");
}

// Replaces the table's rows with one row of six fields, given by position.
void FixtureStore::setTestInformation(const std::array<std::string, 6>& f)
{
    exec("DELETE FROM \"Test Information\"");
    exec("INSERT INTO \"Test Information\" VALUES (" + quote(f[0]) + ", " + quote(f[1]) + ", " + quote(f[2]) + ", "
         + quote(f[3]) + ", " + quote(f[4]) + ", " + quote(f[5]) + ")");
}

} // namespace norvane::testing
