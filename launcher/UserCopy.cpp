#include "launcher/UserCopy.h"

#include "app/StoreLock.h"
#include "launcher/BankStamp.h"
#include "launcher/PrivateFiles.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace norvane::launcher {

namespace fs = std::filesystem;

namespace {

// Built up in steps: GCC 12 sees a false overlap in "'" + string + "'" when optimising.
std::string quoted(const fs::path& path)
{
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

fs::path beside(const fs::path& copy, const std::string& name) { return copy.parent_path() / name; }
std::string programOf(const fs::path& copy) { return copy.filename().string(); }

// Hidden names of a launcher's work in progress; the pid keeps two launchers' names apart.
std::string stagingPrefix(const fs::path& copy) { return "." + programOf(copy) + ".new-"; }
std::string oldBackupPrefix(const fs::path& copy) { return "." + programOf(copy) + ".old-"; }
fs::path stagingName(const fs::path& copy) { return beside(copy, stagingPrefix(copy) + std::to_string(::getpid())); }
fs::path oldBackupName(const fs::path& copy) { return beside(copy, oldBackupPrefix(copy) + std::to_string(::getpid())); }
fs::path backupName(const fs::path& copy) { return beside(copy, programOf(copy) + ".backup"); }

// Launchers of one program take turns: an exclusive lock on a file beside the copies, held until
// the copy is ready. The kernel lets it go when a launcher dies, so whatever a launcher finds
// half-made while it holds its turn was left by a dead one.
class LauncherTurn {
public:
    explicit LauncherTurn(const fs::path& copy)
        : fd_(::open(beside(copy, "." + programOf(copy) + ".turn").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // Without the file the launcher goes on alone; the renames below still never clobber.
        while (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~LauncherTurn()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LauncherTurn(const LauncherTurn&) = delete;
    LauncherTurn& operator=(const LauncherTurn&) = delete;

private:
    int fd_;
};

void removeLeftoversOfDeadLaunchers(const fs::path& copy)
{
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(copy.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(stagingPrefix(copy), 0) == 0 || name.rfind(oldBackupPrefix(copy), 0) == 0)
            fs::remove_all(entry.path(), ec);
    }
}

// Backups an earlier launcher kept as <program>.backup-N: only the newest backup is kept.
void removeNumberedBackups(const fs::path& copy)
{
    std::error_code ec;
    const std::string prefix = programOf(copy) + ".backup-";
    for (const fs::directory_entry& entry : fs::directory_iterator(copy.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            fs::remove_all(entry.path(), ec);
}

// Copies the installed folder to `target`; on failure nothing is left there.
void copyInstalled(const fs::path& from, const fs::path& target, store::DiskSteps& disk)
{
    try {
        copyPrivately(from, target, disk);
    } catch (const fs::filesystem_error& e) {
        std::error_code ignored;
        fs::remove_all(target, ignored);
        throw LaunchError("cannot copy " + quoted(from) + " to " + quoted(target) + ": " + e.code().message());
    }
}

// The user's own file goes into the new copy with its journal, so that an interrupted write of
// it is finished or undone there as it would have been in the old copy.
// Whether there was one to carry.
bool carryUsersFile(const fs::path& oldCopy, const fs::path& newCopy, store::DiskSteps& disk)
{
    bool carried = false;
    for (const char* suffix : {"", "-journal", "-wal"}) {
        const fs::path file = oldCopy / (std::string(kCarriedFile) + suffix);
        if (fs::is_regular_file(file)) {
            copyFilePrivately(file, newCopy / file.filename(), disk);
            carried = true;
        }
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(oldCopy))
        if (entry.is_regular_file() && isCarriedSettingsFile(entry.path().filename().string()))
            copyFilePrivately(entry.path(), newCopy / entry.path().filename(), disk);
    return carried;
}

} // namespace

bool isCarriedSettingsFile(const std::string& fileName)
{
    const std::string prefix = "timing-";
    const std::string suffix = ".conf";
    return fileName.size() > prefix.size() + suffix.size() && fileName.starts_with(prefix)
           && fileName.ends_with(suffix) && fileName.find("-damaged-") == std::string::npos;
}

namespace {

// A new copy's every file and folder on the disk, and its name in the folder of copies, before
// it is renamed into place: a rename that reached the disk before the files it names would
// leave, after a power cut, a copy of empty or cut-short files.
void syncNewCopy(const fs::path& staging, store::DiskSteps& disk)
{
    store::syncTree(staging, disk);
    disk.syncFolder(staging.parent_path());
}

UserCopyResult reuseCopy(const UserCopyRequest& request, store::DiskSteps& disk)
{
    UserCopyResult result;
    try {
        result.restored = restoreMissingFiles(request.installedFolder, request.userFolder, disk);
    } catch (const fs::filesystem_error& e) {
        throw LaunchError("cannot complete " + quoted(request.userFolder) + " from " + quoted(request.installedFolder)
                          + ": " + e.code().message());
    }
    return result;
}

UserCopyResult postponeReplacement(const UserCopyRequest& request, store::DiskSteps& disk)
{
    UserCopyResult result = reuseCopy(request, disk);
    result.replacementPostponed = true;
    return result;
}

UserCopyResult keepOldCopy(const std::string& why)
{
    UserCopyResult result;
    result.warning = "the new question banks could not be brought in (" + why + "); your copy is used as it was";
    return result;
}

// A fresh copy is made beside the old one first, so that the old copy is only moved aside once
// the new one is complete and on the disk; the two then swap names in one step where the file
// system can, so that after a power cut the copy is the old one or the new one, never missing.
// The previous backup goes only once the new one is in place.
UserCopyResult replaceCopy(const UserCopyRequest& request, store::DiskSteps& disk)
{
    const fs::path& copy = request.userFolder;
    // Held while the folders move, so that no program starts in the copy meanwhile.
    const app::StoreLock lock(copy, request.storeFileName);
    const fs::path backup = backupName(copy);
    if (lock.state() == app::StoreLock::State::HeldElsewhere || app::storeInUse(backup, request.storeFileName))
        return postponeReplacement(request, disk);

    const fs::path staging = stagingName(copy);
    const fs::path folder = copy.parent_path();
    std::error_code ec;
    bool historyCarried = false;
    try {
        copyInstalled(request.installedFolder, staging, disk);
        historyCarried = carryUsersFile(copy, staging, disk);
        syncNewCopy(staging, disk);
    } catch (const LaunchError& e) {
        return keepOldCopy(e.what());
    } catch (const fs::filesystem_error& e) {
        fs::remove_all(staging, ec);
        return keepOldCopy("cannot carry " + quoted(e.path1()) + " over: " + e.code().message());
    }

    const fs::path oldBackup = oldBackupName(copy);
    const bool hadBackup = fs::exists(fs::symlink_status(backup, ec));
    auto undo = [&](const std::string& why) {
        try {
            if (hadBackup)
                disk.rename(oldBackup, backup);
            disk.remove(staging);
            disk.syncFolder(folder);
        } catch (const fs::filesystem_error&) {
            // What is left is a dead launcher's leftover to the next start.
        }
        return keepOldCopy(why);
    };
    try {
        if (hadBackup)
            disk.rename(backup, oldBackup);
    } catch (const fs::filesystem_error&) {
        return undo("cannot move " + quoted(backup) + " aside");
    }
    bool swapped = false;
    try {
        swapped = disk.exchange(staging, copy);
        if (!swapped)
            disk.rename(copy, backup);
    } catch (const fs::filesystem_error&) {
        return undo("cannot move " + quoted(copy) + " aside");
    }
    try {
        // Swapped: the staging name holds the old copy now.
        disk.rename(staging, swapped ? backup : copy);
        disk.syncFolder(folder);
    } catch (const fs::filesystem_error& e) {
        // Back as it was: the old copy under its name, the new one gone.
        try {
            if (swapped)
                disk.exchange(staging, copy);
            else
                disk.rename(backup, copy);
        } catch (const fs::filesystem_error&) {
        }
        (void)undo("");
        throw LaunchError("cannot put the new copy in place as " + quoted(copy) + ": " + e.code().message());
    }
    disk.remove(oldBackup);
    removeNumberedBackups(copy);

    UserCopyResult result;
    result.action = UserCopyAction::Replaced;
    result.backup = backup;
    result.historyCarried = historyCarried;
    return result;
}

UserCopyResult createCopy(const UserCopyRequest& request, store::DiskSteps& disk)
{
    const fs::path staging = stagingName(request.userFolder);
    copyInstalled(request.installedFolder, staging, disk);
    std::error_code ec;
    try {
        syncNewCopy(staging, disk);
        disk.rename(staging, request.userFolder);
        disk.syncFolder(request.userFolder.parent_path());
    } catch (const fs::filesystem_error& e) {
        const std::string message = e.code().message();
        fs::remove_all(staging, ec);
        // Another launcher made the copy meanwhile: it is as good as ours.
        if (fs::is_directory(fs::symlink_status(request.userFolder, ec)))
            return reuseCopy(request, disk);
        throw LaunchError("cannot create " + quoted(request.userFolder) + ": " + message);
    }
    UserCopyResult result;
    result.action = UserCopyAction::Created;
    return result;
}

bool replacementDue(const UserCopyRequest& request, long long installedStamp)
{
    const fs::path copyStore = request.userFolder / request.storeFileName;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(copyStore, ec)))
        return false; // a store the user deleted is restored, the rest of the copy kept
    const std::optional<long long> copyStamp = readBankStamp(copyStore);
    return !copyStamp || *copyStamp != installedStamp;
}

} // namespace

UserCopyResult prepareUserCopy(const UserCopyRequest& request)
{
    store::PosixDisk disk;
    return prepareUserCopy(request, disk);
}

UserCopyResult prepareUserCopy(const UserCopyRequest& request, store::DiskSteps& disk)
{
    const fs::path installedStore = request.installedFolder / request.storeFileName;
    const std::optional<long long> installedStamp = readBankStamp(installedStore);
    if (!installedStamp)
        throw LaunchError("the installed store " + quoted(installedStore)
                          + " is missing or unreadable; reinstall the package");

    const fs::path copies = request.userFolder.parent_path();
    try {
        makePrivateFolders(copies);
    } catch (const fs::filesystem_error& e) {
        throw LaunchError("cannot create " + quoted(e.path1()) + ": " + e.code().message());
    }
    // The launcher's own folder is private, also where an earlier version made it readable to all.
    ::chmod(copies.c_str(), 0700);
    const LauncherTurn turn(request.userFolder);
    removeLeftoversOfDeadLaunchers(request.userFolder);

    std::error_code ec;
    if (!fs::exists(fs::symlink_status(request.userFolder, ec)))
        return createCopy(request, disk);
    if (!fs::is_directory(fs::status(request.userFolder, ec)))
        throw LaunchError(quoted(request.userFolder) + " is in the way: it is not a folder");
    if (replacementDue(request, *installedStamp))
        return replaceCopy(request, disk);
    return reuseCopy(request, disk);
}

} // namespace norvane::launcher
