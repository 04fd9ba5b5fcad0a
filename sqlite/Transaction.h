#pragma once
// The two guards of a write, all or nothing.
//
// Transaction: BEGIN IMMEDIATE on construction, COMMIT on commit(). Dropped uncommitted, or when
// the commit fails, it rolls back, so the caller hears of a failure with the connection back in
// autocommit.
//
// Savepoint: a savepoint opened on construction, released by commit(). On any failure, and when
// dropped uncommitted, everything since the savepoint is rolled back and the connection is where
// it was before: in autocommit with nothing half-done when the savepoint was the outermost
// write, or still inside the caller's transaction otherwise.
#include <string>

namespace norvane::sqlite {

class Connection;

class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    void rollback() noexcept;

    Connection& connection_;
    bool open_ = true;
};

class Savepoint {
public:
    explicit Savepoint(Connection& connection);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Makes the writes final (or part of the caller's transaction). A failure rolls back and
    // rethrows.
    void commit();

private:
    void rollback() noexcept;

    Connection& connection_;
    bool outermost_;
    bool open_ = true;
};

} // namespace norvane::sqlite
