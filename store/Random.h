#pragma once
#include <cstdint>
#include <random>

namespace norvane::store {

// Uniform fractions 0 <= r < 1 for the draw. The draw reseeds at every call; the clock-seeded
// source takes the clock then, a fixed-seed source (tests, benchmarks) its own seed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    virtual float nextFraction() = 0;
};

class ClockSeededRandom : public RandomSource {
public:
    void reseed() override;
    float nextFraction() override;

private:
    std::mt19937 engine_;
};

class FixedSeedRandom : public RandomSource {
public:
    explicit FixedSeedRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}
    void reseed() override { engine_.seed(seed_); }
    float nextFraction() override;

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};

} // namespace norvane::store
