#pragma once
#include "store/RecordSet.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace norvane::store {

namespace detail {
class Connection;
}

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

    // Runs one action statement written in the banks' dialect; returns the rows changed.
    int execute(std::string_view statement);

    // Opens a table (by name) or a SELECT statement as a record set of the given kind.
    RecordSet openRecordSet(std::string_view source, RecordSetKind kind);

    const std::string& path() const;

    // Groups writes so they reach the disk together: committed on commit(), rolled back when
    // dropped uncommitted. Record sets opened from the same Database write inside it.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        std::shared_ptr<detail::Connection> connection_;
        bool open_ = true;
    };

private:
    explicit Database(std::shared_ptr<detail::Connection> connection);
    std::shared_ptr<detail::Connection> connection_;
};

} // namespace norvane::store
