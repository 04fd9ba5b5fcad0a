#include "store/detail/StoreFile.h"

#include "sqlite/Statement.h"

#include <cerrno>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace norvane::store::detail {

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

// Borrows a prepared statement for one call and resets it afterwards, so no statement stays
// stepped (and no read snapshot stays open) between calls.
class Use {
public:
    explicit Use(sqlite::Statement& statement) : statement_(statement) {}
    ~Use() { statement_.reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite::Statement* operator->() const { return &statement_; }
    sqlite::Statement& operator*() const { return statement_; }

private:
    sqlite::Statement& statement_;
};

void bind(sqlite::Statement& statement, const std::vector<Value>& params)
{
    for (size_t i = 0; i < params.size(); ++i) {
        const int at = static_cast<int>(i + 1);
        const Value& v = params[i];
        if (v.isNull())
            statement.bindNull(at);
        else if (v.isInteger())
            statement.bind(at, v.toInt());
        else if (v.isReal())
            statement.bind(at, v.toReal());
        else
            statement.bind(at, v.toText());
    }
}

Value readColumn(const sqlite::Statement& statement, int i)
{
    switch (statement.type(i)) {
    case sqlite::ColumnType::Integer:
        return Value(statement.integer(i));
    case sqlite::ColumnType::Real:
        return Value(statement.real(i));
    case sqlite::ColumnType::Null:
        return Value();
    default:
        return Value(statement.text(i));
    }
}
} // namespace

StoreFile::StoreFile(std::string path) : path_(std::move(path))
{
    std::error_code ec;
    if (std::filesystem::is_directory(path_, ec))
        throw StoreError(path_, "", "the store file is a folder", StoreAction::Read, StoreCause::Other, 0, EISDIR);
    if (!std::filesystem::is_regular_file(path_, ec))
        throw StoreError(path_, "", "the store file does not exist");
    if (const std::string problem = fileShapeProblem(path_); !problem.empty())
        throw StoreError(path_, "", problem);

    try {
        connection_ = std::make_unique<sqlite::Connection>(path_, sqlite::OpenMode::ReadWrite);
    } catch (const sqlite::Error& error) {
        throw StoreError(path_, "", std::string("cannot open the store file: ") + error.what());
    }
    // A commit ends by deleting the journal; with the folder synced after it, a power cut cannot
    // bring the journal back, which would make the next open roll back a save that had returned.
    try {
        connection_->exec("PRAGMA synchronous=EXTRA");
    } catch (const sqlite::Error&) {
        // A file the engine cannot read fails at the first use below, in the store's words.
    }
    readOnly_ = connection_->isReadOnly();
    // Touch the schema now, so that a file that is no store fails here and not at the first use.
    query("SELECT count(*) FROM sqlite_master", {}, {}, [](std::vector<Value>&&) {});
}

StoreFile::~StoreFile() = default;

void StoreFile::fail(std::string_view statement, const std::string& message, StoreAction action) const
{
    throw StoreError(path_, std::string(statement), message, action);
}

void StoreFile::raise(const sqlite::Error& error, std::string_view statement, StoreAction action) const
{
    const StoreCause cause = error.locked() ? StoreCause::Busy
        : error.readOnly()                  ? StoreCause::ReadOnly
                                            : StoreCause::Other;
    throw StoreError(path_, std::string(statement), error.what(), action, cause, error.extendedCode(),
                     error.systemErrno());
}

void StoreFile::refuseIfReadOnly(std::string_view statement) const
{
    if (readOnly_)
        throw StoreError(path_, std::string(statement), "the file is read-only", StoreAction::Write, StoreCause::ReadOnly);
}

void StoreFile::setBusyTimeout(int milliseconds)
{
    connection_->setBusyTimeout(milliseconds);
}

bool StoreFile::inTransaction() const
{
    return connection_->inTransaction();
}

sqlite::Statement& StoreFile::prepare(std::string_view sql)
{
    if (auto it = prepared_.find(sql); it != prepared_.end())
        return *it->second;
    auto statement = std::make_unique<sqlite::Statement>(*connection_, sql, true);
    return *prepared_.emplace(std::string(sql), std::move(statement)).first->second;
}

int StoreFile::run(std::string_view sql, const std::vector<Value>& params, std::string_view shownAs)
{
    const std::string_view label = shownAs.empty() ? sql : shownAs;
    refuseIfReadOnly(label);
    return guarded(label, StoreAction::Write, [&] {
        Use statement(prepare(sql));
        bind(*statement, params);
        while (statement->step()) {
        }
        return connection_->changes();
    });
}

bool StoreFile::returnsRows(std::string_view sql, std::string_view shownAs)
{
    return guarded(shownAs.empty() ? sql : shownAs, StoreAction::Read,
                   [&] { return prepare(sql).columnCount() > 0; });
}

void StoreFile::query(std::string_view sql, const std::vector<Value>& params,
                      const std::function<void(const std::vector<ColumnInfo>&)>& onColumns,
                      const std::function<void(std::vector<Value>&&)>& onRow, std::string_view shownAs)
{
    const std::string_view label = shownAs.empty() ? sql : shownAs;
    Use statement(guarded(label, StoreAction::Read, [&]() -> sqlite::Statement& { return prepare(sql); }));
    guarded(label, StoreAction::Read, [&] { bind(*statement, params); });
    const int count = statement->columnCount();
    if (count == 0)
        fail(label, "the statement returns no rows");
    if (onColumns) {
        std::vector<ColumnInfo> columns;
        columns.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            columns.push_back({statement->columnName(i), statement->originTable(i), statement->originColumn(i)});
        onColumns(columns);
    }
    // A row handed on may make the callback throw a StoreError of its own; only the stepping is
    // the engine's.
    while (guarded(label, StoreAction::Read, [&] { return statement->step(); })) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            row.push_back(readColumn(*statement, i));
        onRow(std::move(row));
    }
}

std::int64_t StoreFile::lastInsertRowid() const
{
    return connection_->lastInsertRowid();
}

} // namespace norvane::store::detail
