#include "store/detail/WriteUnit.h"

#include "store/detail/Connection.h"

namespace norvane::store::detail {

namespace {
constexpr std::string_view kBegin = "SAVEPOINT norvane_write";
constexpr std::string_view kRelease = "RELEASE norvane_write";
constexpr std::string_view kRollbackTo = "ROLLBACK TO norvane_write";
} // namespace

WriteUnit::WriteUnit(Connection& connection, std::string_view shownAs)
    : connection_(connection), shownAs_(shownAs), outermost_(!connection.inTransaction())
{
    connection_.run(kBegin, {}, shownAs_);
}

WriteUnit::~WriteUnit()
{
    if (open_)
        rollback();
}

void WriteUnit::commit()
{
    try {
        // Releasing the outermost savepoint commits, and can fail ("database is locked" while
        // another connection reads). The transaction then stays open until rolled back.
        connection_.run(kRelease, {}, shownAs_);
        open_ = false;
    } catch (...) {
        rollback();
        throw;
    }
}

void WriteUnit::rollback() noexcept
{
    open_ = false;
    try {
        if (outermost_) {
            // A whole rollback needs no lock and ends the transaction whatever state it is in.
            if (connection_.inTransaction())
                connection_.run("ROLLBACK", {}, shownAs_);
        } else {
            connection_.run(kRollbackTo, {}, shownAs_);
            connection_.run(kRelease, {}, shownAs_);
        }
    } catch (...) {
        // The engine has already rolled back when its own rollback fails.
    }
}

} // namespace norvane::store::detail
