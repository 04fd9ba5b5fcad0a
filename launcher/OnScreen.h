#pragma once
// The launcher's own message boxes (the update notice, a failure to start) belong to the program
// they are about: they carry its window class and application id, so the desktop shows them
// with the program's menu entry, and its icon.
#include "app/EditionProfile.h"
#include "launcher/LaunchPaths.h"

#include <filesystem>

namespace norvane::launcher {

// The installed icon's name in the desktop's icon theme.
inline constexpr const char* kIconName = "norvane";

// The icon file the install puts beside the run folders, for a desktop whose theme lacks it.
std::filesystem::path installedIconFile(const InstalledLayout& layout);

// Call once the application object exists, before any box. `iconFile` may be empty or missing:
// the theme's icon is used when there is one.
void takeProgramIdentity(const app::EditionProfile& profile, const std::filesystem::path& iconFile);

} // namespace norvane::launcher
