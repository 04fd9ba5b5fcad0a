/*
 * Formats a count of seconds as a clock. Negative counts are clamped to zero, and the hour field
 * widens beyond two digits when needed.
 */
#include "exam/FormatClock.h"

#include <cstdio>

namespace norvane::exam {

std::string FormatClock(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    const std::int64_t hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds % 3600 / 60);
    const int secs = static_cast<int>(seconds % 60);
    char text[40];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(hours), minutes, secs);
    return text;
}

} // namespace norvane::exam
