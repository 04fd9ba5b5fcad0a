#pragma once
// Registers the windows of the application shell under their names.
namespace norvane::app {
class AppContext;
}

namespace norvane::shell {

// `withMainWindow` false: a program with a main window of its own (the user's own banks)
// registers that one itself.
void registerShellWindows(app::AppContext& context, bool withMainWindow = true);

} // namespace norvane::shell
