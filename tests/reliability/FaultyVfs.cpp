/*
 * Wraps the default SQLite VFS in a shim that forwards every call to it, with two exceptions:
 * writes and syncs pass through a shared counter that can return a chosen error, and opens and
 * access checks under a chosen path are made read-only. The constructor fills the one shim
 * `sqlite3_vfs` in the file-scope `state` and puts it under connections through `DefaultVfs`; the
 * destructor takes it away. `shimOpen` places the real VFS's file struct right after each
 * `ShimFile`, so every per-file method reaches it through `realOf`. `failAt` and `failFrom` reset
 * the counters that `failNow` advances on each write and sync, across all files.
 */
#include "tests/reliability/FaultyVfs.h"

#include "sqlite/DefaultVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace norvane::testing {

namespace {

// The one installed shim's settings. SQLite calls the VFS through plain C callbacks, so they
// live here; FaultyVfs refuses to be installed twice.
struct State {
    // The VFS that was current at construction; every shim call forwards to it.
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs shim{};
    // 0 turns failures off: `failNow` only fires when this is positive.
    int failAt = 0;
    bool failOnwards = false; // every write or sync from failAt on fails, as on a full disk
    int errorCode = SQLITE_IOERR;
    // Counts writes and syncs since the last `failAt`, including the ones made to fail.
    int operations = 0;
    int syncs = 0;
    // Set by the first injected failure and kept until `failAt` clears it.
    bool fired = false;
    FaultyVfs::ReadOnly readOnly = FaultyVfs::ReadOnly::None;
    // Compared as an exact string for `File` and as a prefix plus "/" for `Folder`.
    std::string readOnlyPath;
    // Puts the shim under every connection while the VFS object lives.
    std::optional<sqlite::DefaultVfs> hook;
    bool installed = false;
};
State state;

// `base` must come first so the `sqlite3_file*` SQLite passes can be cast back to a `ShimFile*`.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real; // allocated right after this struct
};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->real; }

// True when this write or sync is the one to fail.
bool failNow()
{
    ++state.operations;
    // With `failAt(3)`, operations 1 and 2 pass and 3 fails; with `failOnwards`, 4, 5 and on fail
    // too.
    if (state.failAt > 0 && (state.operations == state.failAt || (state.failOnwards && state.operations > state.failAt))) {
        state.fired = true;
        return true;
    }
    return false;
}

int shimClose(sqlite3_file* f)
{
    sqlite3_file* real = realOf(f);
    // A null `pMethods` means the real open set up nothing, so there is nothing to close.
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    return rc;
}
int shimRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), buf, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset)
{
    // The failing write is counted but never reaches the real file.
    if (failNow())
        return state.errorCode;
    return realOf(f)->pMethods->xWrite(realOf(f), buf, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int shimSync(sqlite3_file* f, int flags)
{
    // Failed syncs are counted here as well.
    ++state.syncs;
    if (failNow())
        return state.errorCode == SQLITE_IOERR_WRITE ? SQLITE_IOERR_FSYNC : state.errorCode;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int shimLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int shimUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int shimCheckReservedLock(sqlite3_file* f, int* out)
{
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int shimSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int shimDeviceCharacteristics(sqlite3_file* f)
{
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int shimShmUnmap(sqlite3_file* f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int shimFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
}
int shimUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p)
{
    return realOf(f)->pMethods->xUnfetch(realOf(f), offset, p);
}

// Version 3 adds the shared-memory and fetch methods; all of them forward unchanged, and only
// write and sync can fail.
const sqlite3_io_methods kShimMethods = {
    3,           shimClose,        shimRead,         shimWrite,          shimTruncate,
    shimSync,    shimFileSize,     shimLock,         shimUnlock,         shimCheckReservedLock,
    shimFileControl, shimSectorSize, shimDeviceCharacteristics, shimShmMap, shimShmLock,
    shimShmBarrier, shimShmUnmap,  shimFetch,        shimUnfetch,
};

// For `File`, only the main database at exactly the path matches. For `Folder`, any name starting
// with path + "/" matches, e.g. "/x/ro/a.mdb" but not "/x/ro2/a.mdb" or "/x/ro" itself.
bool underReadOnly(const char* name, bool mainFile)
{
    if (!name || state.readOnly == FaultyVfs::ReadOnly::None)
        return false;
    const std::string path(name);
    if (state.readOnly == FaultyVfs::ReadOnly::File)
        return mainFile && path == state.readOnlyPath;
    return path.rfind(state.readOnlyPath + "/", 0) == 0;
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // The real file's bytes sit right after `ShimFile`, in the room that `szOsFile` reserves in
    // the constructor.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Zeroed so the real `pMethods` stays null unless the real open sets it.
    std::memset(shim->real, 0, static_cast<size_t>(state.real->szOsFile));
    // Stays null on a failed open, so SQLite calls no close on this file.
    shim->base.pMethods = nullptr;

    const bool mainFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (underReadOnly(name, mainFile)) {
        // A journal or other new file under the read-only path is refused.
        if (!mainFile)
            return SQLITE_CANTOPEN; // no new file in a read-only folder
        // The main file still opens, with write and create stripped so the real VFS opens it
        // read-only.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = state.real->xOpen(state.real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods) {
        shim->base.pMethods = &kShimMethods;
        // SQLite reads `outFlags` to decide whether the connection can write, so the read-only
        // result must show there.
        if (underReadOnly(name, mainFile) && outFlags)
            *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    }
    return rc;
}

int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    const int rc = state.real->xAccess(state.real, name, flags, out);
    // Only the read-write probe is altered, and it reports "not writable"; passing true lets
    // `File` mode match the exact path too.
    if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && underReadOnly(name, true))
        *out = 0;
    return rc;
}

// The rest of the VFS goes straight to the real one.
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) { return state.real->xDelete(state.real, name, syncDir); }
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out)
{
    return state.real->xFullPathname(state.real, name, n, out);
}
void* shimDlOpen(sqlite3_vfs*, const char* name) { return state.real->xDlOpen(state.real, name); }
void shimDlError(sqlite3_vfs*, int n, char* out) { state.real->xDlError(state.real, n, out); }
void (*shimDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return state.real->xDlSym(state.real, h, sym); }
void shimDlClose(sqlite3_vfs*, void* h) { state.real->xDlClose(state.real, h); }
int shimRandomness(sqlite3_vfs*, int n, char* out) { return state.real->xRandomness(state.real, n, out); }
int shimSleep(sqlite3_vfs*, int us) { return state.real->xSleep(state.real, us); }
int shimCurrentTime(sqlite3_vfs*, double* t) { return state.real->xCurrentTime(state.real, t); }
int shimGetLastError(sqlite3_vfs*, int n, char* out) { return state.real->xGetLastError(state.real, n, out); }
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return state.real->xCurrentTimeInt64(state.real, t); }

} // namespace

// Throws rather than reinstalling, since `state` can hold only one shim.
FaultyVfs::FaultyVfs()
{
    if (state.installed)
        throw std::logic_error("FaultyVfs is installed already");
    state.real = sqlite::DefaultVfs::current();
    sqlite3_vfs& v = state.shim;
    v = sqlite3_vfs{};
    // Version 2 includes `xCurrentTimeInt64` but leaves out the system-call override fields.
    v.iVersion = 2;
    // Room for both structs, since `shimOpen` nests the real file right after `ShimFile`.
    v.szOsFile = static_cast<int>(sizeof(ShimFile)) + state.real->szOsFile;
    v.mxPathname = state.real->mxPathname;
    v.zName = "norvane-faulty";
    v.xOpen = shimOpen;
    v.xDelete = shimDelete;
    v.xAccess = shimAccess;
    v.xFullPathname = shimFullPathname;
    v.xDlOpen = shimDlOpen;
    v.xDlError = shimDlError;
    v.xDlSym = shimDlSym;
    v.xDlClose = shimDlClose;
    v.xRandomness = shimRandomness;
    v.xSleep = shimSleep;
    v.xCurrentTime = shimCurrentTime;
    v.xGetLastError = shimGetLastError;
    v.xCurrentTimeInt64 = shimCurrentTimeInt64;
    // With `failAt` at 0 nothing fails, and no path is read-only, until the test asks for it.
    state.failAt = 0;
    state.operations = 0;
    state.fired = false;
    state.readOnly = ReadOnly::None;
    // Installed last, once the shim is fully filled in.
    state.hook.emplace(state.shim);
    state.installed = true;
}

FaultyVfs::~FaultyVfs()
{
    // The shim is taken out from under connections before another instance may be made.
    state.hook.reset();
    state.installed = false;
}

// Resetting `operations` here makes n count from this call, not from install.
void FaultyVfs::failAt(int n, int errorCode)
{
    state.failAt = n;
    state.failOnwards = false;
    state.errorCode = errorCode;
    state.operations = 0;
    state.syncs = 0;
    state.fired = false;
}

void FaultyVfs::failFrom(int n, int errorCode)
{
    // `failAt` clears `failOnwards`, so the flag must be set after it.
    failAt(n, errorCode);
    state.failOnwards = true;
}

int FaultyVfs::operations() const { return state.operations; }
int FaultyVfs::syncs() const { return state.syncs; }
bool FaultyVfs::fired() const { return state.fired; }

void FaultyVfs::setReadOnly(ReadOnly kind, const std::filesystem::path& path)
{
    state.readOnly = kind;
    std::error_code ec;
    // `weakly_canonical` also works for paths that don't fully exist; on an error, the path is
    // kept as given.
    const auto full = std::filesystem::weakly_canonical(path, ec);
    state.readOnlyPath = (ec ? path : full).string();
}

} // namespace norvane::testing
