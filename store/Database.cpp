#include "store/Database.h"

#include "store/Dialect.h"
#include "store/StoreError.h"
#include "store/detail/StoreFile.h"
#include "sqlite/Transaction.h"

namespace norvane::store {

Database Database::open(const std::filesystem::path& workDir, const std::string& fileName)
{
    return Database(std::make_shared<detail::StoreFile>((workDir / fileName).string()));
}

Database::Database(std::shared_ptr<detail::StoreFile> connection) : connection_(std::move(connection)) {}
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
Database::~Database() = default;

int Database::execute(std::string_view statement)
{
    const std::string sql = translateStatement(statement);
    // A query run as an action would do nothing and report success.
    if (connection_->returnsRows(sql, statement))
        connection_->fail(statement, "the statement is a query, not an action", StoreAction::Write);
    return connection_->run(sql, {}, statement);
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout)
{
    connection_->setBusyTimeout(static_cast<int>(timeout.count()));
}

bool Database::isReadOnly() const
{
    return connection_->isReadOnly();
}

RecordSet Database::openRecordSet(std::string_view source, RecordSetKind kind)
{
    return RecordSet(connection_, std::string(source), kind);
}

const std::string& Database::path() const
{
    return connection_->path();
}

Database::Transaction::Transaction(Database& db) : file_(db.connection_)
{
    constexpr std::string_view kBegin = "BEGIN IMMEDIATE";
    file_->refuseIfReadOnly(kBegin);
    file_->guarded(kBegin, StoreAction::Write,
                   [&] { transaction_ = std::make_unique<sqlite::Transaction>(file_->connection()); });
}

// Dropped uncommitted, the transaction rolls back; a destructor never throws, and the engine
// has rolled back already if its rollback fails.
Database::Transaction::~Transaction() = default;

void Database::Transaction::commit()
{
    // A failed commit ends the transaction too, so the connection is back in autocommit when the
    // caller hears of the failure.
    file_->guarded("COMMIT", StoreAction::Write, [&] { transaction_->commit(); });
}

} // namespace norvane::store
