// The program's icon.
#include "ProgramIcon.h"

#include "Colour.h"
#include "Twips.h"

#include <QPainter>
#include <QPixmap>

namespace quizerra {

QImage drawProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(Colour::fromBgr(0x0080FFFF)));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    // The Q is drawn, not set in a font: the opening window shows no text, and a font loaded for
    // the icon would bring the whole font machinery in with it.
    const qreal s = size;
    QPen pen(toQColor(Colour::fromBgr(0x000080FF)), s * 0.13, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(s * 0.22, s * 0.16, s * 0.56, s * 0.62));
    p.drawLine(QPointF(s * 0.56, s * 0.62), QPointF(s * 0.80, s * 0.86));
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(drawProgramIcon(size)));
    return icon;
}

}  // namespace quizerra
