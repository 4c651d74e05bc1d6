// A random source that plays back a script, so that a test decides every draw, shuffle and
// borderline it checks.
#pragma once

#include "Random.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace quizerra {

// Hands out the scripted values in order; once they are used up it goes on with a fixed
// pseudo-random stream, so a test that scripts only what it checks still runs to its end.
// Values are snapped down to the k / 2^22 grid.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}

    void push(double v) { values_.push_back(v); }
    void push(std::initializer_list<double> vs) { values_.insert(values_.end(), vs); }
    double next() override;
    void seed(quint64 value) override { ++seeds_; lastSeed_ = value; }

    std::size_t used() const { return pos_; }
    std::size_t remaining() const { return pos_ < values_.size() ? values_.size() - pos_ : 0; }
    int seedCount() const { return seeds_; }
    quint64 lastSeed() const { return lastSeed_; }

    // The value that floor(n x r) maps to choice, 0..n-1: the middle of its interval.
    static double pick(int choice, int n) { return (choice + 0.5) / n; }

private:
    std::vector<double> values_;
    std::size_t pos_ = 0;
    DefaultRandom fallback_{20261213};
    int seeds_ = 0;
    quint64 lastSeed_ = 0;
};

}  // namespace quizerra
