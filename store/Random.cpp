#include "store/Random.h"

#include <chrono>

namespace norvane::store {

namespace {
float fraction(std::mt19937& engine)
{
    // 24 random bits make every float in [0, 1) on a uniform grid, never 1 itself.
    return static_cast<float>(engine() >> 8) / 16777216.0f;
}
} // namespace

void ClockSeededRandom::reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

float ClockSeededRandom::nextFraction()
{
    return fraction(engine_);
}

float FixedSeedRandom::nextFraction()
{
    return fraction(engine_);
}

} // namespace norvane::store
