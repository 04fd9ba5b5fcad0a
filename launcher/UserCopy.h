#pragma once
// The per-user copy of an installed program's run folder. The installed folder is read-only and
// shared; a program writes into its store, so each user runs it in a copy of their own.
#include "store/DiskSteps.h"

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
    Replaced, // the installed banks differ: a fresh copy, the old one kept as `backup`
};

struct UserCopyResult {
    UserCopyAction action = UserCopyAction::Reused;
    std::filesystem::path backup;                  // Replaced: where the old copy now is
    bool historyCarried = false;                   // Replaced: the score history is in the new copy
    std::vector<std::filesystem::path> restored;   // Reused: files copied in (relative paths)
    // Reused although the installed banks differ: the copy (or its backup) is in use by a
    // running program, so it is replaced at a later start.
    bool replacementPostponed = false;
    std::string warning; // new banks could not be brought in; the old copy is kept as it was
};

// The name of the user's file that carries over into a new copy (the old copy keeps it too).
inline constexpr const char* kCarriedFile = "history.sqlite";
// The user's settings files carry over too: each program's timing ("timing-<program>.conf"; one
// set aside as damaged stays behind in the backup).
bool isCarriedSettingsFile(const std::string& fileName);

// Makes sure the user's copy exists and is current, then returns what was done. The copy is
// replaced only when the installed store's bank stamp differs from the copy's (or the copy's
// store is unreadable), and never while a program uses it; files of the copy are never
// overwritten in place. Launchers of one program take turns here, so two first starts make one
// copy, and leftovers of a launcher that died are removed. Throws LaunchError when there is no
// usable copy to start in.
// Every step that puts a file or folder in place is synced: after a power cut the copy is the
// old one or the new one, whole (`disk` lets a test record the steps).
UserCopyResult prepareUserCopy(const UserCopyRequest& request);
UserCopyResult prepareUserCopy(const UserCopyRequest& request, store::DiskSteps& disk);

} // namespace norvane::launcher
