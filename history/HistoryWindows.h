#pragma once
namespace norvane::app {
class AppContext;
}

namespace norvane::history {

// Registers the History window.
void registerHistoryWindows(app::AppContext& context);

} // namespace norvane::history
