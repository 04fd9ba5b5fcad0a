/*
 * Builds the short score-history text for one attempt's timing: "untimed" overrides all, a ×1
 * factor (four quarters) adds nothing, and extensions follow as minutes after "+".
 */
#include "study/timing/AttemptTimingText.h"

#include "study/timing/TimingSettings.h"

namespace norvane::study::timing {

std::string attemptTimingText(const app::AttemptTiming& timing)
{
    if (timing.untimed)
        return "untimed";
    std::string text = timing.factorQuarters != 4 ? factorText(timing.factorQuarters) : std::string();
    if (timing.extensions > 0)
        text += (text.empty() ? "+" : " +") + std::to_string(timing.extensions * kExtensionSeconds / 60) + " min";
    return text;
}

} // namespace norvane::study::timing
