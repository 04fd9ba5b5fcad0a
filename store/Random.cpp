#include "store/Random.h"

#include <chrono>

namespace norvane::store {

namespace {
float fraction(std::mt19937& engine)
{
    // 24 random bits make every float in [0, 1) on a uniform grid, never 1 itself.
    return static_cast<float>(engine() >> 8) / 16777216.0f;
}

std::int64_t between(std::mt19937& engine, std::int64_t least, std::int64_t greatest)
{
    // The distribution joins as many 32-bit draws as the range needs.
    return std::uniform_int_distribution<std::int64_t>(least, greatest)(engine);
}

// 24 random bits from a source's fractions, as a generator the standard distributions take.
struct FractionBits {
    using result_type = std::uint32_t;
    RandomSource& source;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return (1u << 24) - 1; }
    result_type operator()()
    {
        const auto bits = static_cast<result_type>(source.nextFraction() * 16777216.0f);
        return bits > max() ? max() : bits;
    }
};
} // namespace

std::int64_t RandomSource::nextBetween(std::int64_t least, std::int64_t greatest)
{
    FractionBits bits{*this};
    return std::uniform_int_distribution<std::int64_t>(least, greatest)(bits);
}

void ClockSeededRandom::reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

float ClockSeededRandom::nextFraction()
{
    return fraction(engine_);
}

std::int64_t ClockSeededRandom::nextBetween(std::int64_t least, std::int64_t greatest)
{
    return between(engine_, least, greatest);
}

float FixedSeedRandom::nextFraction()
{
    return fraction(engine_);
}

std::int64_t FixedSeedRandom::nextBetween(std::int64_t least, std::int64_t greatest)
{
    return between(engine_, least, greatest);
}

} // namespace norvane::store
