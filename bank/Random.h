// The game's one source of uniform random numbers, shared by the draw, the shuffle, the borderline,
// the generators and the ticker; tests replace it with a script.
#pragma once

#include <QtGlobal>

#include <random>

namespace quizerra {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // r with 0 <= r < 1, always k / 2^22 for a whole k. The coarse grid keeps n x r + lo below
    // n + lo in single precision too: with k / 2^24, 4 x r + 2 rounds up to 6 for the largest k,
    // and with k / 2^23, 2 x r + 3 rounds up to 5.
    virtual double next() = 0;
    virtual void seed(quint64 value) = 0;

    // floor(n x r): one of n values, 0..n-1.
    int below(int n) { return static_cast<int>(n * next()); }
};

inline constexpr double kRandomScale = 4194304.0;  // 2^22
inline constexpr double kLargestRandom = (kRandomScale - 1) / kRandomScale;

// A 64-bit linear congruential generator of which only the top 22 bits are used: those have the
// full period and pass the usual statistical tests, and seeding it, done at every opening of the
// question screen, is one store instead of the hundreds of steps a Mersenne Twister takes.
class DefaultRandom final : public RandomSource {
public:
    explicit DefaultRandom(quint64 seedValue = 1) : engine_(seedValue) {}
    double next() override { return static_cast<double>(engine_() >> 42) / kRandomScale; }
    void seed(quint64 value) override { engine_.seed(value); }

private:
    // Knuth's MMIX multiplier and increment, modulo 2^64 (a modulus of 0 means 2^64).
    std::linear_congruential_engine<quint64, 6364136223846793005ULL, 1442695040888963407ULL, 0> engine_;
};

}  // namespace quizerra
