#pragma once
// One write to the store, all or nothing: a savepoint opened on construction, released by
// commit(). On any failure, and when dropped uncommitted, everything since the savepoint is
// rolled back and the connection is where it was before: in autocommit with nothing half-done
// when the unit was the outermost write, or still inside the caller's transaction otherwise.
#include <string>
#include <string_view>

namespace norvane::store::detail {

class Connection;

class WriteUnit {
public:
    WriteUnit(Connection& connection, std::string_view shownAs);
    ~WriteUnit();
    WriteUnit(const WriteUnit&) = delete;
    WriteUnit& operator=(const WriteUnit&) = delete;

    // Makes the writes final (or part of the caller's transaction). A failure rolls back and
    // rethrows.
    void commit();

private:
    void rollback() noexcept;

    Connection& connection_;
    std::string shownAs_;
    bool outermost_;
    bool open_ = true;
};

} // namespace norvane::store::detail
