#include "launcher/UserCopy.h"

#include "launcher/BankStamp.h"

#include <unistd.h>

namespace norvane::launcher {

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The user must be able to write every file of the copy, whatever the installed modes are.
void makeOwnerWritable(const fs::path& path)
{
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
}

// Copies the whole installed folder to `target`, which must not exist. On failure nothing is
// left at `target`.
void copyFolder(const fs::path& from, const fs::path& target)
{
    try {
        fs::copy(from, target, fs::copy_options::recursive);
        makeOwnerWritable(target);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(target))
            makeOwnerWritable(entry.path());
    } catch (const fs::filesystem_error& e) {
        std::error_code ignored;
        fs::remove_all(target, ignored);
        throw LaunchError("cannot copy " + quoted(from) + " to " + quoted(target) + ": " + e.code().message());
    }
}

// Copies in the installed files the copy lacks (say, a store the user deleted, or a page a
// newer install added), never touching a file that is there.
std::vector<fs::path> restoreMissingFiles(const fs::path& from, const fs::path& copy)
{
    std::vector<fs::path> restored;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        const fs::path target = copy / relative;
        if (fs::exists(fs::symlink_status(target)))
            continue;
        if (entry.is_directory()) {
            fs::create_directory(target);
        } else {
            fs::copy_file(entry.path(), target);
            restored.push_back(relative);
        }
        makeOwnerWritable(target);
    }
    return restored;
}

fs::path freeBackupName(const fs::path& copy)
{
    fs::path backup = copy.parent_path() / (copy.filename().string() + ".backup");
    for (int n = 2; fs::exists(fs::symlink_status(backup)); ++n)
        backup = copy.parent_path() / (copy.filename().string() + ".backup-" + std::to_string(n));
    return backup;
}

fs::path stagingName(const fs::path& copy)
{
    return copy.parent_path() / ("." + copy.filename().string() + ".new-" + std::to_string(::getpid()));
}

// A fresh copy is made beside the old one first, so that the old copy is only moved aside once
// the new one is complete.
UserCopyResult replaceCopy(const UserCopyRequest& request)
{
    UserCopyResult result;
    const fs::path staging = stagingName(request.userFolder);
    std::error_code ec;
    fs::remove_all(staging, ec);
    try {
        copyFolder(request.installedFolder, staging);
    } catch (const LaunchError& e) {
        result.warning = std::string("the newer question banks could not be brought in (") + e.what()
            + "); your copy is used as it was";
        return result;
    }
    result.backup = freeBackupName(request.userFolder);
    fs::rename(request.userFolder, result.backup, ec);
    if (ec) {
        fs::remove_all(staging, ec);
        result.warning = "the newer question banks could not be brought in: cannot move " + quoted(request.userFolder)
            + " aside; your copy is used as it was";
        result.backup.clear();
        return result;
    }
    fs::rename(staging, request.userFolder, ec);
    if (ec) {
        const std::string message = ec.message();
        fs::rename(result.backup, request.userFolder, ec);
        fs::remove_all(staging, ec);
        throw LaunchError("cannot put the new copy in place as " + quoted(request.userFolder) + ": " + message);
    }
    result.action = UserCopyAction::Replaced;
    return result;
}

UserCopyResult createCopy(const UserCopyRequest& request)
{
    const fs::path staging = stagingName(request.userFolder);
    std::error_code ec;
    fs::remove_all(staging, ec);
    copyFolder(request.installedFolder, staging);
    fs::rename(staging, request.userFolder, ec);
    if (ec) {
        const std::string message = ec.message();
        fs::remove_all(staging, ec);
        throw LaunchError("cannot create " + quoted(request.userFolder) + ": " + message);
    }
    UserCopyResult result;
    result.action = UserCopyAction::Created;
    return result;
}

} // namespace

UserCopyResult prepareUserCopy(const UserCopyRequest& request)
{
    const fs::path installedStore = request.installedFolder / request.storeFileName;
    const std::optional<long long> installedStamp = readBankStamp(installedStore);
    if (!installedStamp)
        throw LaunchError("the installed store " + quoted(installedStore)
                          + " is missing or unreadable; reinstall the package");

    std::error_code ec;
    fs::create_directories(request.userFolder.parent_path(), ec);
    if (ec)
        throw LaunchError("cannot create " + quoted(request.userFolder.parent_path()) + ": " + ec.message());

    const fs::file_status copyStatus = fs::symlink_status(request.userFolder, ec);
    if (!fs::exists(copyStatus))
        return createCopy(request);
    if (!fs::is_directory(fs::status(request.userFolder, ec)))
        throw LaunchError(quoted(request.userFolder) + " is in the way: it is not a folder");

    const fs::path copyStore = request.userFolder / request.storeFileName;
    if (fs::exists(fs::symlink_status(copyStore, ec))) {
        const std::optional<long long> copyStamp = readBankStamp(copyStore);
        if (!copyStamp || *copyStamp < *installedStamp)
            return replaceCopy(request);
    }
    UserCopyResult result;
    try {
        result.restored = restoreMissingFiles(request.installedFolder, request.userFolder);
    } catch (const fs::filesystem_error& e) {
        throw LaunchError("cannot complete " + quoted(request.userFolder) + " from " + quoted(request.installedFolder)
                          + ": " + e.code().message());
    }
    return result;
}

} // namespace norvane::launcher
