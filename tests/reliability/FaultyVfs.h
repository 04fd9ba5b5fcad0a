#pragma once
// A SQLite VFS over the default one that fails on command, installed as the default VFS while
// it lives, so the store code under test runs unchanged on top of it:
//  - the N-th write or sync (counted over every file of every connection) returns a chosen
//    error once, as a full disk or a failing device would;
//  - files under a chosen path open read-only, and no file can be made beside them, as on a
//    read-only file or folder (root ignores the file modes, this does not).
#include <cstdint>
#include <filesystem>
#include <optional>

struct sqlite3_vfs;

namespace norvane::testing {

class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Counting starts again at 0; the `n`-th write or sync from now fails with `errorCode`
    // (SQLITE_FULL, SQLITE_IOERR_WRITE, ...). n = 0: nothing fails.
    void failAt(int n, int errorCode);
    // As failAt, but every write or sync from the `n`-th on fails too: a disk that stays full.
    void failFrom(int n, int errorCode);
    // Writes and syncs seen since the last failAt.
    int operations() const;
    // Of those, the syncs: how often the disk was asked to make writes durable.
    int syncs() const;
    bool fired() const;

    enum class ReadOnly { None, File, Folder };
    // `File`: `path` opens read-only. `Folder`: everything under `path` opens read-only and no
    // new file (a journal) can be made there.
    void setReadOnly(ReadOnly kind, const std::filesystem::path& path = {});
};

} // namespace norvane::testing
