// Font substitution and the marker spacing.
#include "Fonts.h"

#include "Twips.h"

#include <QFontMetricsF>

namespace quizerra {

QString pGothic() { return QStringLiteral("ＭＳ Ｐゴシック"); }
QString gothic() { return QStringLiteral("ＭＳ ゴシック"); }

void installFontSubstitutes() {
    // Debian's fontconfig knows neither name and would fall back to a Latin face, leaving the
    // Japanese text to whatever fallback it finds.
    const QString proportional = QStringLiteral("IPAPGothic");
    const QString fixed = QStringLiteral("IPAGothic");
    for (const QString& name : {pGothic(), QStringLiteral("MS PGothic"), QStringLiteral("MS P Gothic")})
        QFont::insertSubstitution(name, proportional);
    for (const QString& name : {gothic(), QStringLiteral("MS Gothic")}) QFont::insertSubstitution(name, fixed);
}

QFont layoutFont(double points, const QString& family) {
    QFont f(family);
    f.setPixelSize(pointsToPixels(points));
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont windowFont() { return layoutFont(kWindowFontPoints); }

QFont markerFont(const QFont& tallyFont) {
    // Measured over whole strings: one blank's rounded width would mislead by a pixel per mark.
    // Word spacing would not do: Qt adds it once per run of blanks, not once per blank.
    constexpr int marks = 7;
    QFont f = tallyFont;
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const QFontMetricsF fm(f);
    const qreal markRun = fm.horizontalAdvance(QString(marks, QChar(0x25CF)));  // ●
    const qreal blankRun = fm.horizontalAdvance(QString(3 * marks, QLatin1Char(' ')));
    f.setLetterSpacing(QFont::AbsoluteSpacing, (markRun - blankRun) / (3 * marks));
    return f;
}

}  // namespace quizerra
