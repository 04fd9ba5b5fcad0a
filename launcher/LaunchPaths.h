#pragma once
// Where the launcher finds the installed programs and their run folders, and where each user's
// copies go.
#include <filesystem>

namespace norvane::launcher {

struct InstalledLayout {
    std::filesystem::path programs;    // the folder of the launcher and the four programs
    std::filesystem::path runFolders;  // holds one run folder per program
};

// The layout around the launcher's own executable, so that an install under any prefix works.
// `dataFromBin` is the run folders' path relative to the programs' folder.
InstalledLayout installedLayout(const std::filesystem::path& launcherExecutable,
                                const std::filesystem::path& dataFromBin);

// The user's data folder: $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share.
// Throws LaunchError when neither is usable. Arguments are the variables' values (or null).
std::filesystem::path userDataHome(const char* xdgDataHome, const char* home);

} // namespace norvane::launcher
