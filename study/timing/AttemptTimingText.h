#pragma once
// How an attempt's timing reads in the score history: "×1.5", "untimed", "+10 min", together
// as "×1.5 +20 min"; empty for the edition's own time without extensions.
#include "app/AttemptTiming.h"

#include <string>

namespace norvane::study::timing {

std::string attemptTimingText(const app::AttemptTiming& timing);

} // namespace norvane::study::timing
