#pragma once
// Every window of the program, registered under its name. The programs and the render tool
// share this one list; each part of the program adds its windows here.
namespace norvane::app {
class AppContext;
}

namespace norvane::programs {

// `withMainWindow` false: every window but the main window, which the program adds itself.
void registerAllWindows(app::AppContext& context, bool withMainWindow = true);

} // namespace norvane::programs
