#pragma once
// The hook that puts a VFS under every connection opened after it (the fault tests' full disks,
// failing devices and power cuts): while a DefaultVfs lives, `vfs` is the engine's default, and
// the one before it is again when it goes. The VFS passes what it does not change to `below()`.
struct sqlite3_vfs;

namespace norvane::sqlite {

class DefaultVfs {
public:
    explicit DefaultVfs(sqlite3_vfs& vfs);
    ~DefaultVfs();
    DefaultVfs(const DefaultVfs&) = delete;
    DefaultVfs& operator=(const DefaultVfs&) = delete;

    // The default VFS as it is now (the engine is readied first).
    static sqlite3_vfs* current();
    // The VFS that was the default before this one.
    sqlite3_vfs* below() const { return below_; }

private:
    sqlite3_vfs& vfs_;
    sqlite3_vfs* below_;
};

} // namespace norvane::sqlite
