// The game's pictures, compiled in as the pixels and colours of 256-colour images (made from the
// bitmaps in resources/ by tools/picture-source): showing one decodes and copies nothing.
#pragma once

#include <QImage>

namespace quizerra {

struct CompiledPicture {
    const uchar* pixels;
    const QRgb* colours;
    int colourCount;
    int width;
    int height;
    int bytesPerLine;

    // An image over the compiled pixels; only its colour table is made.
    QImage image() const;
};

namespace pictures {
extern const CompiledPicture opening;
extern const CompiledPicture allClear;
}  // namespace pictures

}  // namespace quizerra
