#pragma once
// Every window of the program, registered under its name. The programs and the render tool
// share this one list; each part of the program adds its windows here.
namespace norvane::app {
class AppContext;
}

namespace norvane::programs {

void registerAllWindows(app::AppContext& context);

} // namespace norvane::programs
