#pragma once
// Hands a score the sheet has just worked out to the score history.
#include "results/ScoreComputation.h"

namespace norvane::app {
class AppContext;
}

namespace norvane::results {

void keepInHistory(app::AppContext& context, const ScoreResult& result);

} // namespace norvane::results
