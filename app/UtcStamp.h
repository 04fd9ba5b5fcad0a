#pragma once
// The time now in UTC as "20261213-101010": the stamp in the name of a damaged file set aside.
#include <ctime>
#include <string>

namespace norvane::app {

inline std::string utcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

} // namespace norvane::app
