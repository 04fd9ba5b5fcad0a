/*
 * Copies installed files into a user's copy with owner-only permissions and skips lock and journal
 * files by name. copyPrivately builds a whole tree through the DiskSteps calls.
 * restoreMissingFiles adds only the absent files, each staged under a hidden name, synced, and
 * renamed into place.
 */
#include "launcher/PrivateFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace norvane::launcher {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kPrivateFile = fs::perms::owner_read | fs::perms::owner_write;

bool endsWith(const std::string& text, const std::string& end)
{
    // Compares only the tail, so "a.lock" matches ".lock", and a name shorter than the ending
    // never matches.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

bool belongsToARunningProgram(const fs::path& file)
{
    const std::string name = file.filename().string();
    // Only the last name is checked, so "store.db-wal" matches whatever folder holds it.
    return endsWith(name, ".lock") || endsWith(name, "-journal") || endsWith(name, "-wal") || endsWith(name, "-shm");
}

void makePrivateFolders(const fs::path& folder)
{
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec))
        return;
    // Parents are made first. The recursion ends at the empty path above a relative folder or at
    // the first folder that exists.
    makePrivateFolders(folder.parent_path());
    // EEXIST passes, as when another process made the folder between the check and here. The umask
    // can narrow mode 0700 further.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw fs::filesystem_error("cannot create folder", folder, std::error_code(errno, std::generic_category()));
}

void copyFilePrivately(const fs::path& from, const fs::path& target, store::DiskSteps& disk)
{
    disk.copy(from, target);
    // Permissions are set after the copy, so the source's own mode never stays on the target.
    fs::permissions(target, kPrivateFile);
}

void copyPrivately(const fs::path& from, const fs::path& target, store::DiskSteps& disk)
{
    disk.makeFolder(target);
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path destination = target / fs::relative(it->path(), from);
        // Folders are always made, even one that holds only skipped files.
        if (it->is_directory())
            disk.makeFolder(destination);
        else if (!belongsToARunningProgram(it->path()))
            copyFilePrivately(it->path(), destination, disk);
    }
}

std::vector<fs::path> restoreMissingFiles(const fs::path& from, const fs::path& copy, store::DiskSteps& disk)
{
    std::vector<fs::path> restored;
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), from);
        const fs::path target = copy / relative;
        // symlink_status makes a dangling link count as present, so it is never replaced.
        if (belongsToARunningProgram(relative) || fs::exists(fs::symlink_status(target)))
            continue;
        if (it->is_directory()) {
            disk.makeFolder(target);
            disk.syncFolder(target.parent_path());
        } else {
            // Under a name of its own until it is whole and synced: a store cut short by a power
            // cut would not be missing at the next start, so never restored again.
            const fs::path fresh = target.parent_path() / ("." + target.filename().string() + ".new-" + std::to_string(::getpid()));
            // Clears anything left under this name by an earlier run that had the same pid.
            disk.remove(fresh);
            copyFilePrivately(it->path(), fresh, disk);
            disk.syncFile(fresh);
            disk.rename(fresh, target);
            // The folder is synced so that the new name survives a power cut.
            disk.syncFolder(target.parent_path());
            restored.push_back(relative);
        }
    }
    return restored;
}

} // namespace norvane::launcher
