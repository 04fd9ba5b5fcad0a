#pragma once
// How an exam was timed, as the score history keeps it: the candidate's factor of the edition's
// limit or no limit, the limit the countdown started from, and the extensions taken.
#include <cstdint>

namespace norvane::app {

struct AttemptTiming {
    bool untimed = false;
    int factorQuarters = 4;         // the limit's factor in quarters: 4 is the edition's own time
    std::int64_t limitSeconds = 0;  // the limit at the start, extensions not counted; 0 untimed
    int extensions = 0;             // each adds ten minutes

    bool operator==(const AttemptTiming&) const = default;
};

} // namespace norvane::app
