#pragma once
// The per-user copy of an installed program's run folder. The installed folder is read-only and
// shared; a program writes into its store, so each user runs it in a copy of their own.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::launcher {

class LaunchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct UserCopyRequest {
    std::filesystem::path installedFolder; // <prefix>/share/norvane/<program>
    std::filesystem::path userFolder;      // $XDG_DATA_HOME/norvane/<program>
    std::string storeFileName;             // the store the bank stamp is read from
};

enum class UserCopyAction {
    Created,  // there was no copy: the installed folder was copied
    Reused,   // the copy was kept; files it lacked were copied in
    Replaced, // the installed store is newer: a fresh copy, the old one kept as `backup`
};

struct UserCopyResult {
    UserCopyAction action = UserCopyAction::Reused;
    std::filesystem::path backup;                  // Replaced: where the old copy now is
    std::vector<std::filesystem::path> restored;   // Reused: files copied in (relative paths)
    std::string warning; // a newer store could not be brought in; the old copy is kept as it was
};

// Makes sure the user's copy exists and is current, then returns what was done. The copy is
// replaced only when the installed store carries a newer bank stamp than the copy's store (or
// the copy's store is unreadable); files of the copy are never overwritten in place. Throws
// LaunchError when there is no usable copy to start in.
UserCopyResult prepareUserCopy(const UserCopyRequest& request);

} // namespace norvane::launcher
