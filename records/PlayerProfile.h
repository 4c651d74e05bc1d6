// The player's profile: the name and the ten best scores that a player file holds, kept for the
// whole run.
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace quizerra {

inline constexpr int kRankingSize = 10;

// A player's name and ten best scores, best first; each slot is empty or holds a number.
struct PlayerProfile {
    QString playerName;
    // Positions 1..10 are ranking[0..9]. A number from a hand-made file may carry a fraction.
    std::array<std::optional<double>, kRankingSize> ranking{};

    // Position 1..10 read as a score: empty counts as 0; a fraction goes to the nearest integer,
    // halves to the even one; the result is a 32-bit signed integer.
    qint32 score(int position) const {
        const std::optional<double>& slot = ranking[position - 1];
        if (!slot) return 0;
        const double v = std::nearbyint(*slot);  // the default rounding mode: halves to even
        if (!(v >= std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
        if (v > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
        return static_cast<qint32>(v);
    }
};

}  // namespace quizerra
