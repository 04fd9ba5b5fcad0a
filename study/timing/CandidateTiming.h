#pragma once
// The candidate's timing for this program, kept in its settings file beside the store. A file
// that cannot be read or is damaged never stops an exam: the candidate gets one message naming
// the file (with the line and the reason), the file is moved aside so the message comes once,
// and the standard timing is used. A missing file is the standard timing, without a word.
#include "study/timing/TimingSettings.h"

#include <filesystem>

namespace norvane::app {
class AppContext;
}

namespace norvane::study::timing {

std::filesystem::path timingFileOf(const app::AppContext& context);

TimingSettings loadTimingSettings(app::AppContext& context);
// False, after one message naming the file and the reason, when the settings could not be
// kept; the file then holds what it held before.
bool saveTimingSettings(app::AppContext& context, const TimingSettings& settings);

} // namespace norvane::study::timing
