/*
 * Carries out each disk step on a POSIX system and builds the power-cut-safe file replacement and
 * the tree sync from those steps. Every failure becomes a std::filesystem::filesystem_error
 * carrying the path and an errno value. replaceFile catches that error, removes its temporary file
 * and returns the system's message. Descriptor owns one open file descriptor so that a throw
 * between open and close still closes it. write closes the descriptor itself, so a failing close
 * is reported instead of being lost in the destructor.
 */
#include "store/DiskSteps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace norvane::store {

namespace fs = std::filesystem;

namespace {

// Takes errno by default, so it must be called before anything else can change errno; write passes
// ENOSPC itself when nothing was written and no error was given.
[[noreturn]] void fail(const char* what, const fs::path& path, int error = errno)
{
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

class Descriptor {
public:
    // O_CLOEXEC keeps the descriptor out of any child process started meanwhile; mode is only used
    // when O_CREAT makes the file.
    Descriptor(const fs::path& path, int flags, mode_t mode = 0) : fd_(::open(path.c_str(), flags | O_CLOEXEC, mode))
    {
        if (fd_ < 0)
            fail("cannot open", path);
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close (a network file system's late refusal) is told.
    void close(const fs::path& path)
    {
        // fd_ is cleared before the close is tried, so the destructor never closes the same number
        // again, even when this close fails and throws.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0)
            fail("cannot write", path);
    }

private:
    int fd_;
};

void syncPath(const fs::path& path, int flags)
{
    // A read-only open is enough for fsync, and with O_DIRECTORY the open fails unless the path is
    // a folder.
    Descriptor d(path, flags);
    if (::fsync(d.get()) != 0)
        fail("cannot sync", path);
}

} // namespace

void PosixDisk::write(const fs::path& file, std::string_view bytes, bool privately)
{
    // O_EXCL fails with EEXIST when the file already exists, so bytes never go into an old file;
    // the process umask further narrows 0666.
    Descriptor d(file, O_WRONLY | O_CREAT | O_EXCL, privately ? 0600 : 0666);
    const char* next = bytes.data();
    size_t left = bytes.size();
    // A write may take fewer bytes than asked, and the loop goes on from where it stopped: 10000
    // bytes taken as 8192 and then 1808 need two turns.
    while (left > 0) {
        const ssize_t written = ::write(d.get(), next, left);
        if (written < 0 && errno == EINTR)
            continue;
        // A return of zero with no error would loop forever, so it is reported as a full disk.
        if (written <= 0)
            fail("cannot write", file, written < 0 ? errno : ENOSPC);
        next += written;
        left -= static_cast<size_t>(written);
    }
    d.close(file);
}

void PosixDisk::copy(const fs::path& from, const fs::path& to) { fs::copy_file(from, to); }

void PosixDisk::makeFolder(const fs::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0)
        fail("cannot create folder", folder);
}

void PosixDisk::syncFile(const fs::path& file) { syncPath(file, O_RDONLY); }

// An empty path, which parent_path gives for a bare file name, stands for the current folder.
void PosixDisk::syncFolder(const fs::path& folder) { syncPath(folder.empty() ? fs::path(".") : folder, O_RDONLY | O_DIRECTORY); }

void PosixDisk::rename(const fs::path& from, const fs::path& to) { fs::rename(from, to); }

bool PosixDisk::exchange(const fs::path& a, const fs::path& b)
{
    // RENAME_EXCHANGE swaps both names in one step, and both must already exist.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    // These errors mean the kernel or the file system lacks the call, and the caller then falls
    // back to single renames; any other error is a failure.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
        return false;
    fail("cannot exchange", a);
}

// remove_all returns without error when the path is missing, so clearing an absent leftover is not
// a failure.
void PosixDisk::remove(const fs::path& path) { fs::remove_all(path); }

std::optional<std::string> replaceFile(const fs::path& target, std::string_view bytes, DiskSteps& disk,
                                       bool privately)
{
    const fs::path folder = target.parent_path();
    // The process id keeps two running programs from sharing one temporary name, and placing the
    // file in the target's folder keeps the rename within one file system; for example,
    // /w/store.mdb becomes /w/.store.mdb.new-4711.
    const fs::path fresh = folder / ("." + target.filename().string() + ".new-" + std::to_string(::getpid()));
    try {
        disk.remove(fresh); // a leftover of an earlier try that the power cut
        disk.write(fresh, bytes, privately);
        // The bytes reach the disk before the rename, so the target's name never points at a file
        // whose contents are not yet written.
        disk.syncFile(fresh);
        disk.rename(fresh, target);
        disk.syncFolder(folder);
        return std::nullopt;
    } catch (const fs::filesystem_error& e) {
        std::error_code ignored;
        // This cleanup uses the non-throwing overload, so a second failure here cannot replace the
        // first reason.
        fs::remove(fresh, ignored);
        return e.code().message();
    }
}

std::optional<std::string> replaceFile(const fs::path& target, std::string_view bytes)
{
    PosixDisk disk;
    return replaceFile(target, bytes, disk);
}

void syncTree(const fs::path& folder, DiskSteps& disk)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // Symbolic links are skipped, so a link to a folder elsewhere, or a loop of links, is
        // never followed.
        if (entry.is_symlink())
            continue;
        if (entry.is_directory())
            syncTree(entry.path(), disk);
        else if (entry.is_regular_file())
            disk.syncFile(entry.path());
    }
    disk.syncFolder(folder);
}

} // namespace norvane::store
