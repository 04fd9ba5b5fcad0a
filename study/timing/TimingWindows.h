#pragma once
// Registers the timing's window: the Timing dialog of the Study menu.
namespace norvane::app {
class AppContext;
}

namespace norvane::study::timing {

void registerTimingWindows(app::AppContext& context);

} // namespace norvane::study::timing
