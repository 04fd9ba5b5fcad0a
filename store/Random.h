#pragma once
#include <cstdint>
#include <random>

namespace norvane::store {

// The draw's random numbers. The draw reseeds at every call; the clock-seeded source takes the
// clock then, a fixed-seed source (tests, benchmarks) its own seed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;
    // A uniform fraction 0 <= r < 1.
    virtual float nextFraction() = 0;
    // A uniform whole number least <= n <= greatest, every one of them reachable however wide
    // the range. By default made from as many fractions as the range needs.
    virtual std::int64_t nextBetween(std::int64_t least, std::int64_t greatest);
};

class ClockSeededRandom : public RandomSource {
public:
    void reseed() override;
    float nextFraction() override;
    std::int64_t nextBetween(std::int64_t least, std::int64_t greatest) override;

private:
    std::mt19937 engine_;
};

class FixedSeedRandom : public RandomSource {
public:
    explicit FixedSeedRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}
    void reseed() override { engine_.seed(seed_); }
    float nextFraction() override;
    std::int64_t nextBetween(std::int64_t least, std::int64_t greatest) override;

private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};

} // namespace norvane::store
