// The game's pictures as images.
#include "CompiledPicture.h"

namespace quizerra {

QImage CompiledPicture::image() const {
    QImage picture(pixels, width, height, bytesPerLine, QImage::Format_Indexed8);
    picture.setColorTable(QList<QRgb>(colours, colours + colourCount));
    return picture;
}

}  // namespace quizerra
