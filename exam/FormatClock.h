#pragma once
#include <cstdint>
#include <string>

namespace norvane::exam {

// A whole number of seconds as "HH:MM:SS", each field at least two digits: 3725 gives
// "01:02:05". Hours take more digits when needed (100 hours give "100:00:00"), so a clock that
// runs for days still reads right. Negative counts show as "00:00:00".
std::string FormatClock(std::int64_t seconds);

} // namespace norvane::exam
