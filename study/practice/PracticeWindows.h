#pragma once
namespace norvane::app {
class AppContext;
}

namespace norvane::study::practice {

// Registers the Practice dialog under its name.
void registerPracticeWindows(app::AppContext& context);

} // namespace norvane::study::practice
