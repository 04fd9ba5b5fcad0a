/*
 * Each fault lasts exactly as long as an object: a SQLite connection left inside a read
 * transaction, capabilities lowered on the calling thread, or a shared_ptr<void> whose deleter
 * undoes a rename. heldStoreFaults puts the lock and the rename behind one hold signature, so a
 * test can loop over both faults the same way. The test keeps the returned pointer alive for as
 * long as the fault should last.
 */
#include "tests/support/StoreLocks.h"

#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace norvane::testing {

HeldReadLock::HeldReadLock(const std::filesystem::path& file)
{
    // The deferred BEGIN takes no lock by itself; the SELECT makes the transaction take its shared
    // lock, which stays until the destructor's COMMIT.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error("cannot hold a read lock on " + file.string());
    }
}

HeldReadLock::~HeldReadLock()
{
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

namespace {
// All three capability numbers are below 32, so only the first data word, data[0], holds them.
constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool changeEffective(bool lower)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    if (lower) {
        // If none of the three is effective, as in a run without them, this returns false and the
        // destructor raises nothing.
        if ((data[0].effective & kOverrides) == 0)
            return false;
        data[0].effective &= ~kOverrides;
    } else {
        data[0].effective |= kOverrides & data[0].permitted;
    }
    return syscall(SYS_capset, &header, data) == 0;
}
} // namespace

ObeyFilePermissions::ObeyFilePermissions() : lowered_(changeEffective(true)) {}

ObeyFilePermissions::~ObeyFilePermissions()
{
    if (lowered_)
        changeEffective(false);
}

const std::vector<HeldStoreFault>& heldStoreFaults()
{
    namespace fs = std::filesystem;
    static const std::vector<HeldStoreFault> faults = {
        {"LockedByAnotherProgram", "is in use by another program",
         [](const fs::path& file) { return std::static_pointer_cast<void>(std::make_shared<HeldReadLock>(file)); }},
        {"Gone", "there is no such file",
         [](const fs::path& file) {
             const fs::path away = file.parent_path() / "moved-away.mdb";
             fs::rename(file, away);
             // A shared_ptr built from nullptr with a deleter still runs that deleter when the
             // last copy goes, which renames the file back.
             return std::shared_ptr<void>(nullptr, [file, away](void*) { fs::rename(away, file); });
         }},
    };
    return faults;
}

void makeReadOnly(const std::filesystem::path& file)
{
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                     | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::replace);
}

} // namespace norvane::testing
