/*
 * Makes the given VFS the default while this object lives, then restores the previous one.
 */
#include "sqlite/DefaultVfs.h"

#include <sqlite3.h>

namespace norvane::sqlite {

sqlite3_vfs* DefaultVfs::current()
{
    sqlite3_initialize();
    return sqlite3_vfs_find(nullptr);
}

// below_ is read before the new VFS is registered, or it would be vfs itself.
DefaultVfs::DefaultVfs(sqlite3_vfs& vfs) : vfs_(vfs), below_(current())
{
    sqlite3_vfs_register(&vfs_, 1);
}

DefaultVfs::~DefaultVfs()
{
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(below_, 1);
}

} // namespace norvane::sqlite
