#pragma once
// Files of a user's copy: private to the user (folders 0700, files 0600), and never the files
// that belong to a running program rather than to the install (a one-copy lock, a store's
// journal).
#include "store/DiskSteps.h"

#include <filesystem>
#include <vector>

namespace norvane::launcher {

// True for a file that is never installed, copied or restored: "*.lock", "*-journal",
// "*-wal", "*-shm".
bool belongsToARunningProgram(const std::filesystem::path& file);

// Creates `folder` and every missing folder above it, each readable by its owner only. Folders
// that exist are left as they are. Throws std::filesystem::filesystem_error.
void makePrivateFolders(const std::filesystem::path& folder);

// Copies the folder `from` to `target`, which must not exist: folders 0700, files 0600, without
// the files of a running program. Nothing is synced yet (the caller syncs the whole tree once).
// Throws std::filesystem::filesystem_error; the caller removes what was made.
void copyPrivately(const std::filesystem::path& from, const std::filesystem::path& target, store::DiskSteps& disk);

// One file, 0600; `target` must not exist. Not synced yet.
void copyFilePrivately(const std::filesystem::path& from, const std::filesystem::path& target, store::DiskSteps& disk);

// Copies in the files of `from` that `copy` lacks (a store the user deleted, a page a newer
// install added), never touching a file that is there, each synced with its folder; gives their
// paths relative to `from`.
std::vector<std::filesystem::path> restoreMissingFiles(const std::filesystem::path& from,
                                                       const std::filesystem::path& copy, store::DiskSteps& disk);

} // namespace norvane::launcher
