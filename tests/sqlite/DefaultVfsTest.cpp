// The hook the fault tests put their VFS under every connection with.
#include "sqlite/Connection.h"
#include "sqlite/DefaultVfs.h"
#include "sqlite/Error.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace norvane::sqlite {
namespace {

using testing::TempDir;

// Opens every main database file read-only, as the system does a file the user may not write
// (which the tests, run as root, cannot otherwise show).
sqlite3_vfs* g_below = nullptr;
int g_opens = 0;
int readOnlyOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    ++g_opens;
    if (flags & SQLITE_OPEN_MAIN_DB)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    return g_below->xOpen(g_below, name, file, flags, outFlags);
}

TEST(DefaultVfs, PutsAVfsUnderConnectionsWhileItLives)
{
    TempDir dir;
    const auto file = dir.path() / "v.sqlite";
    Connection(file, OpenMode::ReadWriteCreate).exec("CREATE TABLE t (x)");

    sqlite3_vfs* before = DefaultVfs::current();
    sqlite3_vfs shim = *before;
    shim.zName = "norvane-test-read-only";
    shim.xOpen = readOnlyOpen;
    {
        DefaultVfs hook(shim);
        g_below = hook.below();
        EXPECT_EQ(hook.below(), before);
        EXPECT_EQ(DefaultVfs::current(), &shim);
        Connection db(file, OpenMode::ReadWrite);
        EXPECT_GT(g_opens, 0);
        EXPECT_TRUE(db.isReadOnly()) << "a file opened read-only is told, without a failure";
        try {
            db.exec("INSERT INTO t VALUES (1)");
            ADD_FAILURE() << "wrote a read-only file";
        } catch (const Error& e) {
            EXPECT_EQ(e.failure(), FileFailure::ReadOnly);
        }
    }
    EXPECT_EQ(DefaultVfs::current(), before);
    const int opens = g_opens;
    Connection db(file, OpenMode::ReadWrite);
    EXPECT_FALSE(db.isReadOnly());
    EXPECT_EQ(g_opens, opens);
}

} // namespace
} // namespace norvane::sqlite
