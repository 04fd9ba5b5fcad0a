#include "store/Database.h"

#include "store/Dialect.h"
#include "store/StoreError.h"
#include "store/detail/Connection.h"

namespace norvane::store {

Database Database::open(const std::filesystem::path& workDir, const std::string& fileName)
{
    return Database(std::make_shared<detail::Connection>((workDir / fileName).string()));
}

Database::Database(std::shared_ptr<detail::Connection> connection) : connection_(std::move(connection)) {}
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

Database::Transaction::Transaction(Database& db) : connection_(db.connection_)
{
    connection_->run("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        connection_->run("ROLLBACK");
    } catch (...) {
        // A destructor never throws; the engine has rolled back already if it failed here.
    }
}

void Database::Transaction::commit()
{
    try {
        connection_->run("COMMIT");
        open_ = false;
    } catch (...) {
        // A failed commit leaves the transaction open; end it now, so the connection is back in
        // autocommit when the caller hears of the failure.
        open_ = false;
        try {
            connection_->run("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
}

} // namespace norvane::store
