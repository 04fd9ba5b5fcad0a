#pragma once
// Makes the results' windows known to the registry: the score sheet and the wrong-answers
// review of each bank of the edition.
namespace norvane::app {
class AppContext;
}

namespace norvane::results {

void registerResultsWindows(app::AppContext& context);

} // namespace norvane::results
