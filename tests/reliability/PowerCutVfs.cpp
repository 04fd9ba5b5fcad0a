/*
 * Simulates a disk that loses power in a chosen sync, as a SQLite VFS shim over the default one.
 * Every call still reaches the real files, while a model beside them keeps, for each long-lived
 * file touched since cutAt, its durable bytes and the writes pending since its last sync. A sync
 * that succeeds makes the pending ops durable; the cut sync lets a tear decide which of them land,
 * and after it every write, truncation, sync and delete fails. The folder map `durable` records
 * which files exist on disk and moves only at a folder sync, so a new file or a delete is lost
 * unless its folder was synced. The test calls cutAt, runs the program, then reboot builds a
 * second folder from the model.
 */
#include "tests/reliability/PowerCutVfs.h"

#include "sqlite/DefaultVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <vector>

namespace norvane::testing {

namespace fs = std::filesystem;

namespace {

// A write or a truncation, as the file was asked for it.
struct Op {
    sqlite3_int64 offset = 0;
    std::string bytes;      // a write
    bool truncate = false;  // a truncation to `offset`
};

// Replays one op on a byte image. A truncation resizes to the offset. A write past the end first
// zero-fills the gap: 4 bytes at offset 10 on a 6-byte image grow it to 14, with bytes 6 to 9
// zero.
void apply(std::string& content, const Op& op)
{
    if (op.truncate) {
        content.resize(static_cast<size_t>(op.offset));
        return;
    }
    const auto end = static_cast<size_t>(op.offset) + op.bytes.size();
    if (content.size() < end)
        content.resize(end, '\0');
    std::memcpy(content.data() + op.offset, op.bytes.data(), op.bytes.size());
}

// One file's contents on the disk: what a sync made durable, and the writes since.
struct Inode {
    // Bytes that survive a reboot; they change only through apply, at a sync or at a tear.
    std::string durable;
    // Ops since the last sync, in call order; none survive a reboot unless a tear lets them
    // through.
    std::vector<Op> pending;
};
using InodePtr = std::shared_ptr<Inode>;

struct Handle;

// The one installed shim's state; SQLite calls the VFS through plain C callbacks.
struct State {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs shim{};
    // Puts the shim under every connection while the VFS object lives.
    std::optional<sqlite::DefaultVfs> hook;
    // Set by the constructor and cleared by the destructor; a second PowerCutVfs while it is set
    // throws logic_error.
    bool installed = false;
    // The sync the power goes in, counting from 1; 0 never cuts, it only counts.
    int cutAt = 0;
    Tear tear;
    int syncs = 0;
    bool cut = false;
    // The pending ops of the file whose sync was cut, or 1 for a cut folder sync after a delete.
    int inFlight = 0;
    int kept = 0;
    // Per path touched since cutAt: the inode the folder names now, and the one it names on
    // the disk (null: no such file).
    std::map<std::string, InodePtr> current;
    // Both maps hold the same inode while its file is on disk, so a sync's update to that inode's
    // bytes reaches what reboot writes.
    std::map<std::string, InodePtr> durable;
    std::set<Handle*> open; // every file open now
};
// The only instance the C callbacks reach; PowerCutVfs reads and writes nothing else.
State state;

std::optional<std::string> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first touch of a path since cutAt: what is on disk now is what the disk holds.
void track(const std::string& path)
{
    // Later touches keep the model, whose bytes may by then differ from the real file's.
    if (state.current.count(path))
        return;
    // Stays null when the file cannot be read, so both maps record that the path holds no file.
    InodePtr inode;
    if (std::optional<std::string> content = readFile(path))
        inode = std::make_shared<Inode>(Inode{std::move(*content), {}});
    state.current[path] = inode;
    state.durable[path] = inode;
}

// A folder's sync: every entry in it, as it is now, is on the disk.
void syncFolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    // Only paths touched since cutAt are in current. A null entry carries a delete onto the disk.
    for (auto& [name, inode] : state.current)
        if (fs::path(name).parent_path() == folder)
            state.durable[name] = inode;
}

// Whether this sync is the one the power goes in; counts it either way.
bool powerGoesNow()
{
    // Counted before the test: with cutAt 3, the first two syncs pass and the third cuts.
    // Afterwards shimSync returns before counting, so syncs stays at 3.
    ++state.syncs;
    return state.cutAt > 0 && state.syncs == state.cutAt;
}

// The writes of the file in flight at the cut that reached the disk.
void tearInto(Inode& inode)
{
    std::vector<Op> ops = std::move(inode.pending);
    // Clearing the moved-from vector leaves it surely empty, so the inode holds no pending ops
    // after the cut.
    inode.pending.clear();
    state.inFlight = static_cast<int>(ops.size());
    std::vector<Op> reached;
    if (state.tear.kind == Tear::Kind::Prefix) {
        // Prefix n keeps the first n ops in call order. With 5 pending and n 2, ops 1 and 2 land;
        // a negative n counts as 0.
        const auto n = std::min(ops.size(), static_cast<size_t>(std::max(state.tear.n, 0)));
        reached.assign(ops.begin(), ops.begin() + static_cast<std::ptrdiff_t>(n));
    } else {
        // Seeded with n, so each tear repeats from run to run. Each op lands when the next draw is
        // even, in shuffled order, so either of two overlapping writes may end on top.
        std::mt19937 random(static_cast<unsigned>(state.tear.n));
        std::shuffle(ops.begin(), ops.end(), random);
        for (Op& op : ops)
            if (random() % 2 == 0)
                reached.push_back(std::move(op));
    }
    state.kept = static_cast<int>(reached.size());
    for (const Op& op : reached)
        apply(inode.durable, op);
}

struct Handle {
    std::string path; // empty: a temporary file nobody finds after a reboot
    InodePtr inode;
    // Set for a journal opened with create, so its creation reaches the folder map at its first
    // sync that succeeds.
    bool syncFolderAtFirstSync = false;
};

struct ShimFile {
    // The first member, so the sqlite3_file pointer SQLite passes is the ShimFile itself.
    sqlite3_file base;
    Handle* handle;
    sqlite3_file* real; // allocated right after this struct
};

ShimFile* shimOf(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f); }
sqlite3_file* realOf(sqlite3_file* f) { return shimOf(f)->real; }

int shimClose(sqlite3_file* f)
{
    sqlite3_file* real = realOf(f);
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    // The inode stays in the maps, so writes not yet synced stay pending and out of the durable
    // bytes.
    state.open.erase(shimOf(f)->handle);
    delete shimOf(f)->handle;
    shimOf(f)->handle = nullptr;
    return rc;
}
int shimRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset)
{
    return realOf(f)->pMethods->xRead(realOf(f), buf, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset)
{
    if (state.cut)
        return SQLITE_IOERR_WRITE;
    // Files without an inode, temporary ones, leave no trace in the model.
    if (Handle* h = shimOf(f)->handle; h->inode)
        h->inode->pending.push_back({offset, std::string(static_cast<const char*>(buf), static_cast<size_t>(amount))});
    // The real file takes every write, so the running program reads back what it wrote; only the
    // model decides what reboot keeps.
    return realOf(f)->pMethods->xWrite(realOf(f), buf, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (state.cut)
        return SQLITE_IOERR_TRUNCATE;
    if (Handle* h = shimOf(f)->handle; h->inode)
        h->inode->pending.push_back({size, {}, true});
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file* f, int flags)
{
    if (state.cut)
        return SQLITE_IOERR_FSYNC;
    Handle* h = shimOf(f)->handle;
    // The power goes in this sync: the real sync is skipped and a tear of the pending ops reaches
    // the durable bytes.
    if (powerGoesNow()) {
        state.cut = true;
        if (h->inode)
            tearInto(*h->inode);
        return SQLITE_IOERR_FSYNC;
    }
    const int rc = realOf(f)->pMethods->xSync(realOf(f), flags);
    // Only a real sync that succeeded makes the pending ops durable.
    if (rc == SQLITE_OK && h->inode) {
        for (const Op& op : h->inode->pending)
            apply(h->inode->durable, op);
        h->inode->pending.clear();
        if (h->syncFolderAtFirstSync) {
            h->syncFolderAtFirstSync = false;
            syncFolderOf(h->path);
        }
    }
    return rc;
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
// No memory-mapped reads: every read goes through xRead.
int shimFetch(sqlite3_file*, sqlite3_int64, int, void** out)
{
    *out = nullptr;
    return SQLITE_OK;
}
int shimUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 offers the shared-memory callbacks and the fetch pair.
const sqlite3_io_methods kShimMethods = {
    3,           shimClose,        shimRead,         shimWrite,          shimTruncate,
    shimSync,    shimFileSize,     shimLock,         shimUnlock,         shimCheckReservedLock,
    shimFileControl, shimSectorSize, shimDeviceCharacteristics, shimShmMap, shimShmLock,
    shimShmBarrier, shimShmUnmap,  shimFetch,        shimUnfetch,
};

// Files that outlive the process; the shared-memory index is rebuilt after a reboot.
bool outlivesTheProcess(const char* name, int flags)
{
    // Main database, rollback journal, WAL and super-journal files; temporary databases,
    // subjournals and statement journals stay untracked.
    constexpr int kKinds = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL;
    return name && (flags & kKinds) && !(flags & SQLITE_OPEN_DELETEONCLOSE);
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // szOsFile reserves room for the real file right after the ShimFile, and the real VFS opens it
    // there.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    std::memset(shim->real, 0, static_cast<size_t>(state.real->szOsFile));
    // Null until the real open succeeds, so a failed open leaves nothing for SQLite to close.
    shim->base.pMethods = nullptr;
    shim->handle = nullptr;

    auto handle = std::make_unique<Handle>();
    if (outlivesTheProcess(name, flags)) {
        handle->path = name;
        // Tracked before the real open, which may create the file, so the maps record the disk as
        // it was before this open.
        track(handle->path);
        const bool existed = fs::exists(handle->path);
        const bool journal = (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0;
        // As the default VFS: a journal opened to be created syncs its folder at its first sync.
        handle->syncFolderAtFirstSync = journal && (flags & SQLITE_OPEN_CREATE);
        // A file this open creates gets a fresh empty inode in current only; durable keeps null
        // until its folder is synced.
        if (!existed && (flags & SQLITE_OPEN_CREATE))
            state.current[handle->path] = std::make_shared<Inode>();
    }
    const int rc = state.real->xOpen(state.real, name, shim->real, flags, outFlags);
    if (rc == SQLITE_OK && shim->real->pMethods) {
        // Every handle on a path shares its inode, so a sync through one makes the pending writes
        // of all of them durable.
        if (!handle->path.empty())
            handle->inode = state.current[handle->path];
        shim->handle = handle.release();
        state.open.insert(shim->handle);
        shim->base.pMethods = &kShimMethods;
    } else if (!handle->path.empty() && !fs::exists(handle->path)) {
        // The open failed and left no file, so the fresh inode made above is dropped.
        state.current[handle->path] = nullptr;
    }
    return rc;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (state.cut)
        return SQLITE_IOERR_DELETE;
    const std::string path(name);
    track(path);
    // The real delete does not sync its folder; that sync is modelled below.
    const int rc = state.real->xDelete(state.real, name, 0);
    if (rc != SQLITE_OK)
        return rc;
    // Gone from the folder now; durable still names the old inode, so a reboot brings the file
    // back unless a folder sync follows.
    state.current[path] = nullptr;
    if (syncDir) {
        // The folder's sync is one more moment the power can go in: the delete then is on the
        // disk or not, as the tear has it.
        if (powerGoesNow()) {
            state.cut = true;
            state.inFlight = 1;
            // Prefix 0 and even shuffled seeds lose the delete: prefix 2 keeps it, shuffled 1
            // keeps it, shuffled 2 loses it.
            state.kept = state.tear.kind == Tear::Kind::Prefix ? std::min(state.tear.n, 1) : state.tear.n % 2;
            if (state.kept)
                syncFolderOf(path);
            return SQLITE_IOERR_DIR_FSYNC;
        }
        syncFolderOf(path);
    }
    return SQLITE_OK;
}

// The rest of the VFS goes straight to the real one.
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return state.real->xAccess(state.real, name, flags, out); }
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

std::string Tear::name() const
{
    return (kind == Kind::Prefix ? "prefix " : "shuffled ") + std::to_string(n);
}

PowerCutVfs::PowerCutVfs()
{
    if (state.installed)
        throw std::logic_error("PowerCutVfs is installed already");
    // The shim forwards to whichever VFS is the default at construction.
    state.real = sqlite::DefaultVfs::current();
    sqlite3_vfs& v = state.shim;
    v = sqlite3_vfs{};
    // Version 2 covers every callback up to xCurrentTimeInt64, all of them set below.
    v.iVersion = 2;
    // Room for the ShimFile and, after it, the real VFS's file.
    v.szOsFile = static_cast<int>(sizeof(ShimFile)) + state.real->szOsFile;
    v.mxPathname = state.real->mxPathname;
    v.zName = "norvane-power-cut";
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
    // Starts counting with no cut, treating the disk as it is now as durable.
    cutAt(0, {});
    state.hook.emplace(state.shim);
    state.installed = true;
}

PowerCutVfs::~PowerCutVfs()
{
    // Uninstalled first, then the model is dropped.
    state.hook.reset();
    state.installed = false;
    state.current.clear();
    state.durable.clear();
}

void PowerCutVfs::cutAt(int sync, Tear tear)
{
    state.cutAt = sync;
    state.tear = tear;
    state.syncs = 0;
    state.cut = false;
    state.inFlight = 0;
    state.kept = 0;
    // What is on disk now counts as durable; files still open take their inodes from it.
    state.current.clear();
    state.durable.clear();
    // Several open handles on one path share the inode track makes the first time.
    for (Handle* h : state.open)
        if (!h->path.empty()) {
            track(h->path);
            h->inode = state.current[h->path];
        }
}

int PowerCutVfs::syncs() const { return state.syncs; }
bool PowerCutVfs::cut() const { return state.cut; }
int PowerCutVfs::writesInFlight() const { return state.inFlight; }
int PowerCutVfs::writesKept() const { return state.kept; }

void PowerCutVfs::reboot(const fs::path& from, const fs::path& to) const
{
    // Empties the target first, so nothing from an earlier reboot stays.
    for (const fs::directory_entry& entry : fs::directory_iterator(to))
        fs::remove_all(entry.path());
    // Entries are named under the resolved folder and compared with the tracked paths as strings.
    const fs::path source = fs::canonical(from);
    // Untracked files are copied as the real folder holds them; the shared-memory index is left
    // out.
    for (const fs::directory_entry& entry : fs::directory_iterator(source))
        if (!state.durable.count(entry.path().string()) && !entry.path().string().ends_with("-shm"))
            fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
    // Tracked files come from the model alone, and a null inode means no file is written.
    for (const auto& [path, inode] : state.durable)
        if (inode && fs::path(path).parent_path() == source)
            std::ofstream(to / fs::path(path).filename(), std::ios::binary) << inode->durable;
}

} // namespace norvane::testing
