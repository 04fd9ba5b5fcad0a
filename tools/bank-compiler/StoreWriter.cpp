/*
 * Writes a finished store as an SQLite file. StoreFile wraps one connection and turns each SQLite
 * error into a StoreWriteError that names the failing statement. writeStore builds the file under
 * "<target>.partial" with journal and sync off. writeContent runs the schema script and sets
 * user_version. It then inserts, in one transaction, each bank's questions sorted by ID into the
 * key and working tables, the category rows and the single test information row, and commits.
 * After close, moveIntoPlace flushes and renames the file; any exception removes the partial file
 * and is passed on.
 */
#include "tools/bank-compiler/StoreWriter.h"

#include "sqlite/Connection.h"
#include "sqlite/Error.h"
#include "sqlite/Statement.h"
#include "store/Schema.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace norvane::tools {

namespace fs = std::filesystem;

namespace {

using StatementPtr = std::unique_ptr<sqlite::Statement>;

class StoreFile {
public:
    // The connection sits in an optional so that opening can happen inside the try. A failed open
    // throws, so db_ is engaged in every object that exists.
    explicit StoreFile(const fs::path& path)
    {
        try {
            db_.emplace(path, sqlite::OpenMode::ReadWriteCreate);
        } catch (const sqlite::Error& error) {
            throw StoreWriteError("cannot create " + path.string() + ": " + error.what());
        }
    }

    void exec(const std::string& sql)
    {
        try {
            db_->exec(sql);
        } catch (const sqlite::Error& error) {
            throw StoreWriteError(std::string("the store refused a statement: ") + error.what());
        }
    }

    // fail never returns, so no value is needed after the catch.
    StatementPtr prepare(const std::string& sql)
    {
        try {
            return std::make_unique<sqlite::Statement>(*db_, sql);
        } catch (const sqlite::Error& error) {
            fail(sql, error);
        }
    }

    // Binds the values in order (text, or null for an absent optional text) and runs the row.
    void insert(sqlite::Statement& stmt, const std::vector<const std::string*>& texts,
                const std::vector<long long>& numbers)
    {
        // Resetting first lets one prepared statement serve every row. Numbers take the first
        // positions, from 1, and texts follow: the key table binds five numbers at 1–5 and eight
        // texts at 6–13.
        try {
            stmt.reset();
            int at = 1;
            for (long long n : numbers)
                stmt.bind(at++, static_cast<std::int64_t>(n));
            for (const std::string* t : texts) {
                if (t)
                    stmt.bind(at++, *t);
                else
                    stmt.bindNull(at++);
            }
            stmt.step();
        } catch (const sqlite::Error& error) {
            fail(stmt.sql(), error);
        }
    }

    void close()
    {
        try {
            db_->close();
        } catch (const sqlite::Error& error) {
            fail("closing the store", error);
        }
    }

private:
    [[noreturn]] static void fail(const std::string& what, const sqlite::Error& error)
    {
        throw StoreWriteError("the store refused " + what + ": " + error.what());
    }

    std::optional<sqlite::Connection> db_;
};

// The key table gets 13 columns and placeholders. The working table gets 15, adding catid as the
// sixth number and cat_desc as the ninth text.
std::string questionInsert(const std::string& table, bool withCategory)
{
    // Numbers first (ID, four flags[, catid]), then the texts, matching StoreFile::insert.
    std::string sql = "INSERT INTO " + table
        + " (ID, correctanswer1, correctanswer2, correctanswer3, correctanswer4"
        + (withCategory ? ", catid" : "")
        + ", question, answer1, answer2, answer3, answer4, explanation, diagram1, question_type"
        + (withCategory ? ", cat_desc" : "") + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"
        + (withCategory ? ", ?, ?" : "") + ")";
    return sql;
}

void writeBank(StoreFile& store, int bank, std::vector<StoredQuestion> questions,
               const std::vector<std::string>& categories)
{
    // `questions` is a copy, so sorting does not touch the caller's content.
    std::sort(questions.begin(), questions.end(),
              [](const StoredQuestion& a, const StoredQuestion& b) { return a.id < b.id; });
    StatementPtr working = store.prepare(questionInsert(store::workingTableName(bank), true));
    StatementPtr key = store.prepare(questionInsert(store::keyTableName(bank), false));
    for (const StoredQuestion& q : questions) {
        // An empty diagram is stored as null. Empty answers stay empty text.
        const std::string* diagram = q.diagram.empty() ? nullptr : &q.diagram;
        std::vector<const std::string*> texts{&q.question,   &q.answers[0], &q.answers[1], &q.answers[2],
                                              &q.answers[3], &q.explanation, diagram,      &q.type};
        // The key table carries the real correct flags; the working table below gets all four as
        // 0.
        store.insert(*key, texts,
                     {q.id, q.correct[0] ? 1 : 0, q.correct[1] ? 1 : 0, q.correct[2] ? 1 : 0, q.correct[3] ? 1 : 0});
        // A catid outside the category list still stores its number, but with a null cat_desc.
        // With three categories, catid 3 gets null.
        const bool knownCategory = q.catid >= 0 && q.catid < static_cast<int>(categories.size());
        texts.push_back(knownCategory ? &categories[static_cast<size_t>(q.catid)] : nullptr);
        store.insert(*working, texts, {q.id, 0, 0, 0, 0, q.catid});
    }
}

void writeContent(StoreFile& store, const StoreContent& content)
{
    // The schema depends on the number of banks. Banks are numbered from 1 in vector order.
    store.exec(store::schemaScript(static_cast<int>(content.banks.size())));
    store.exec("PRAGMA user_version = " + std::to_string(content.versionStamp));
    // One transaction holds every insert, so the rows are written together at COMMIT. A throw
    // before COMMIT leaves nothing committed, and the file is then removed anyway.
    store.exec("BEGIN");
    for (size_t b = 0; b < content.banks.size(); ++b)
        writeBank(store, static_cast<int>(b + 1), content.banks[b], content.categories);

    StatementPtr category = store.prepare("INSERT INTO cat (sl_no, cat_desc) VALUES (?, ?)");
    // sl_no counts from 1, so the category at catid k is stored with sl_no k + 1: catid 0 gets
    // sl_no 1.
    for (size_t k = 0; k < content.categories.size(); ++k)
        store.insert(*category, {&content.categories[k]}, {static_cast<long long>(k + 1)});

    const TestInformationRow& t = content.testInformation;
    StatementPtr info = store.prepare("INSERT INTO \"Test Information\" (test_name, author_name, copyright_date,"
                                      " test_description, test_disclaimer, number_of_questions)"
                                      " VALUES (?, ?, ?, ?, ?, ?)");
    // This row has no numbers, so its six texts bind at positions 1–6.
    store.insert(*info,
                 {&t.testName, &t.authorName, &t.copyrightDate, &t.testDescription, &t.testDisclaimer,
                  &t.numberOfQuestions},
                 {});
    store.exec("COMMIT");
}

} // namespace

void writeStore(const StoreContent& content, const fs::path& target)
{
    // For "store.db" the file is built as "store.db.partial".
    const fs::path partial = target.string() + ".partial";
    std::error_code ec;
    // The error code makes a missing leftover harmless.
    fs::remove(partial, ec); // a leftover of an interrupted build
    try {
        StoreFile store(partial);
        // The file is thrown away on any failure, so the build may skip the journal's safety;
        // it reaches the disk as a whole before it takes the real name (moveIntoPlace).
        store.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
        writeContent(store, content);
        store.close();
        moveIntoPlace(partial, target);
    } catch (...) {
        fs::remove(partial, ec);
        throw;
    }
}

namespace {
// Flushes a file or a folder to the disk.
void syncPath(const fs::path& path, bool folder)
{
    // A folder is opened with O_DIRECTORY so that its entries, including a rename, can be flushed.
    const int fd = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        // errno is captured before close can change it.
        const std::string message = std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        throw StoreWriteError("cannot flush " + path.string() + " to the disk: " + message);
    }
    ::close(fd);
}
} // namespace

void moveIntoPlace(const fs::path& partial, const fs::path& target)
{
    // A power cut must leave either the old file or the whole new one under the real name.
    syncPath(partial, false);
    std::error_code ec;
    // On POSIX, rename replaces an existing target in one step, so readers see the old file or the
    // new one.
    fs::rename(partial, target, ec);
    if (ec)
        throw StoreWriteError("cannot move " + partial.filename().string() + " into place as " + target.string() + ": "
                              + ec.message());
    // A target without a folder part lives in the current folder, so "." is flushed.
    syncPath(target.parent_path().empty() ? fs::path(".") : target.parent_path(), true);
}

} // namespace norvane::tools
