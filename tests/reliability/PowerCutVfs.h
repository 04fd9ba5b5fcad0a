#pragma once
// A SQLite VFS over the default one that models what a disk holds when the power goes, installed
// as the default VFS while it lives, so the code under test runs unchanged on top of it.
//
// Every write reaches the real file at once (the process reads its own writes), and the VFS
// keeps, per file, what a sync has made durable and the writes since. A directory entry (a new
// journal, a deleted one) is durable only once its folder is synced: the default VFS syncs the
// folder at a new journal's first sync, and at a delete only when asked to.
//
// At the chosen sync the power goes while the sync runs: every write not yet synced is lost,
// except that the writes of the file being synced may be torn (some of them reached the disk:
// a prefix in the order written, or a subset in another order). That sync and every later write
// or sync fail, as in a machine that went dark. `reboot` then builds, in another folder, the
// files as the disk holds them after the reboot.
#include <cstdint>
#include <filesystem>
#include <string>

namespace norvane::testing {

// Which of the writes in flight at the cut reached the disk. Writes are counted as SQLite issued
// them (a page, a journal record's parts, a header).
struct Tear {
    enum class Kind {
        Prefix,   // the first `n` writes, in the order written (0: none, beyond the count: all)
        Shuffled, // a subset drawn from seed `n`, each written in a shuffled order
    };
    Kind kind = Kind::Prefix;
    int n = 0;
    std::string name() const;
};

class PowerCutVfs {
public:
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    // From now on: what is on disk counts as durable, syncs are counted from 0, and the `sync`-th
    // one (1-based) is cut with `tear`. sync = 0: the power stays on (only counting).
    void cutAt(int sync, Tear tear);
    // Syncs started since cutAt: of files and, at a delete that asks for it, of a folder.
    int syncs() const;
    bool cut() const;
    // At the cut: how many writes were in flight, and how many of them reached the disk.
    int writesInFlight() const;
    int writesKept() const;

    // After the cut: `to` (an existing folder, emptied first) gets every file of `from` as the
    // disk holds it after the reboot; files written outside SQLite are copied as they are.
    void reboot(const std::filesystem::path& from, const std::filesystem::path& to) const;
};

} // namespace norvane::testing
