#pragma once
// What ties a program's windows to its menu entry and icon on the desktop: under X11 the window
// class, which is the program's name (the entry's StartupWMClass), under Wayland the application
// id, which is the entry's file name.
#include "app/EditionProfile.h"

namespace norvane::programs {

// Call after the application object exists and before any window does.
void setProgramIdentity(const app::EditionProfile& profile);

} // namespace norvane::programs
