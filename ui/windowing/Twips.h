// Layout units: the screens are drawn in twips and their fonts sized in points, both at 96 dpi.
#pragma once

#include "Colour.h"

#include <QColor>
#include <QRect>
#include <QtMath>

namespace quizerra {

inline constexpr int kTwipsPerPixel = 15;  // 1440 twips to the inch at 96 pixels to the inch

// Twips to (device-independent) pixels; Qt scales those for high-dpi screens.
constexpr int twipsToPixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// A size in points as a pixel size. Fonts are sized in pixels so that text keeps its proportion to
// the twip layout whatever dpi the desktop reports (a point is 20 twips).
inline int pointsToPixels(double points) { return qRound(points * 20 / kTwipsPerPixel); }

inline QColor toQColor(Colour c) { return QColor(c.red, c.green, c.blue); }

}  // namespace quizerra
