#include "store/Database.h"

#include "store/Dialect.h"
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
    return connection_->run(translateStatement(statement), {}, statement);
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
    connection_->run("COMMIT");
    open_ = false;
}

} // namespace norvane::store
