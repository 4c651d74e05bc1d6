// The screens' fonts: the Japanese face names of the layouts mapped to the IPA fonts, the windows'
// own font, and the spacing that lines the borderline and position markers up with the tally.
#pragma once

#include <QFont>
#include <QString>

namespace quizerra {

// The proportional and the fixed-width face the layouts name.
QString pGothic();  // "ＭＳ Ｐゴシック"
QString gothic();   // "ＭＳ ゴシック"

// Maps both faces, in their full-width and their Latin spellings, to IPAPGothic and IPAGothic.
// Call once, before the first window is built.
void installFontSubstitutes();

// A face of the layouts at a size in points.
QFont layoutFont(double points, const QString& family = pGothic());

// The windows' own font, used by every label whose layout gives no size: the proportional face
// at 9 points.
inline constexpr double kWindowFontPoints = 9;
QFont windowFont();

// The font for a marker label (blanks, then ▼ or △) that stands above or below a tally of ● and ○
// drawn in tallyFont: the same face with letter spacing so that three blanks are exactly as wide
// as one mark. The marker's own trailing spacing falls after it and moves nothing.
QFont markerFont(const QFont& tallyFont);

}  // namespace quizerra
