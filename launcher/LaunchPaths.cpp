/*
 * Works out where the installed programs and their run folders sit, and where the per-user data
 * folder is.
 */
#include "launcher/LaunchPaths.h"

#include "launcher/UserCopy.h"

namespace norvane::launcher {

namespace fs = std::filesystem;

// Example: "/opt/n/bin/launcher" with "../share/n" gives "/opt/n/bin" and "/opt/n/share/n".
InstalledLayout installedLayout(const fs::path& launcherExecutable, const fs::path& dataFromBin)
{
    const fs::path programs = launcherExecutable.parent_path();
    return {programs, (programs / dataFromBin).lexically_normal()};
}

// An empty or relative value is skipped just like an unset one.
fs::path userDataHome(const char* xdgDataHome, const char* home)
{
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return xdgDataHome;
    if (home && *home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share";
    throw LaunchError("neither XDG_DATA_HOME nor HOME names a folder to keep your copy of the question banks in");
}

} // namespace norvane::launcher
