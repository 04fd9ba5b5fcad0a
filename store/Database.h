#pragma once
#include "store/RecordSet.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace norvane::store {

namespace detail {
class StoreFile;
}
} // namespace norvane::store

namespace norvane::sqlite {
class Transaction;
}

namespace norvane::store {

// A connection to the edition's store file. Move-only; the connection lives on while record
// sets opened from it are alive.
class Database {
public:
    // Opens `fileName` (a bare name) in `workDir`, read-write and shared, without a password.
    // A missing file is an error: no empty store is ever created in its place.
    static Database open(const std::filesystem::path& workDir, const std::string& fileName);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Runs one action statement written in the banks' dialect; returns the rows changed. A query,
    // or more than one statement, is refused.
    int execute(std::string_view statement);

    // Opens a table (by name) or a SELECT statement as a record set of the given kind.
    RecordSet openRecordSet(std::string_view source, RecordSetKind kind);

    // One more handle on this same connection: what one writes the other reads at once, and
    // a Transaction of either takes in the writes of both.
    Database share() const { return Database(connection_); }
    bool sharesConnectionWith(const Database& other) const { return connection_ == other.connection_; }

    const std::string& path() const;
    // How long a statement waits for another program's lock (5 s unless set) before the file is
    // reported as in use.
    void setBusyTimeout(std::chrono::milliseconds timeout);
    // A file this program may not write opens read-only; every write to it then fails.
    bool isReadOnly() const;

    // Groups writes so they reach the disk together: committed on commit(), rolled back when
    // dropped uncommitted or when the commit fails. Record sets opened from the same Database
    // write inside it.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        std::shared_ptr<detail::StoreFile> file_;
        std::unique_ptr<sqlite::Transaction> transaction_;
    };

private:
    explicit Database(std::shared_ptr<detail::StoreFile> connection);
    std::shared_ptr<detail::StoreFile> connection_;
};

} // namespace norvane::store
