// Scripted random values for deterministic tests.
#include "ScriptedRandom.h"

#include <cmath>

namespace quizerra {

double ScriptedRandom::next() {
    if (pos_ >= values_.size()) {
        ++pos_;
        return fallback_.next();
    }
    double v = values_[pos_++];
    if (!(v >= 0.0)) v = 0.0;
    double k = std::floor(v * kRandomScale);
    if (k > kRandomScale - 1) k = kRandomScale - 1;
    return k / kRandomScale;
}

}  // namespace quizerra
