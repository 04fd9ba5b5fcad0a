#include "launcher/BankStamp.h"

#include "sqlite/Connection.h"
#include "sqlite/Error.h"

namespace norvane::launcher {

std::optional<long long> readBankStamp(const std::filesystem::path& store)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(store, ec))
        return std::nullopt;
    try {
        // Read-only: the installed store sits in a folder the user cannot write.
        sqlite::Connection db(store, sqlite::OpenMode::ReadOnly);
        // A file that is not a store fails here, at the first read of its header.
        return db.number("PRAGMA user_version");
    } catch (const sqlite::Error&) {
        return std::nullopt;
    }
}

} // namespace norvane::launcher
