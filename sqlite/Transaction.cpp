#include "sqlite/Transaction.h"

#include "sqlite/Connection.h"

#include <string_view>

namespace norvane::sqlite {

namespace {
constexpr std::string_view kBegin = "SAVEPOINT norvane_write";
constexpr std::string_view kRelease = "RELEASE norvane_write";
constexpr std::string_view kRollbackTo = "ROLLBACK TO norvane_write";
} // namespace

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    if (open_)
        rollback();
}

void Transaction::commit()
{
    try {
        connection_.exec("COMMIT");
        open_ = false;
    } catch (...) {
        // A failed commit leaves the transaction open; end it now.
        rollback();
        throw;
    }
}

void Transaction::rollback() noexcept
{
    open_ = false;
    try {
        connection_.exec("ROLLBACK");
    } catch (...) {
        // The engine has rolled back already when its own rollback fails.
    }
}

Savepoint::Savepoint(Connection& connection) : connection_(connection), outermost_(!connection.inTransaction())
{
    connection_.exec(kBegin);
}

Savepoint::~Savepoint()
{
    if (open_)
        rollback();
}

void Savepoint::commit()
{
    try {
        // Releasing the outermost savepoint commits, and can fail ("database is locked" while
        // another connection reads). The transaction then stays open until rolled back.
        connection_.exec(kRelease);
        open_ = false;
    } catch (...) {
        rollback();
        throw;
    }
}

void Savepoint::rollback() noexcept
{
    open_ = false;
    try {
        if (outermost_) {
            // A whole rollback needs no lock and ends the transaction whatever state it is in.
            if (connection_.inTransaction())
                connection_.exec("ROLLBACK");
        } else {
            connection_.exec(kRollbackTo);
            connection_.exec(kRelease);
        }
    } catch (...) {
        // The engine has already rolled back when its own rollback fails.
    }
}

} // namespace norvane::sqlite
