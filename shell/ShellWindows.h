#pragma once
// Registers the windows of the application shell under their names.
namespace norvane::app {
class AppContext;
}

namespace norvane::shell {

void registerShellWindows(app::AppContext& context);

} // namespace norvane::shell
