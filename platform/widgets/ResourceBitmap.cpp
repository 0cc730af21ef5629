/*
 * Loads a picture from the Qt resources and copies it row by row into one packed array of 32-bit
 * ARGB pixels for CBitmap.
 */
#include "platform/widgets/ResourceBitmap.h"

#include <QImage>
#include <QString>

#include <vector>

CBitmap LoadResourceBitmap(unsigned id)
{
    const QImage picture = QImage(QStringLiteral(":/bitmaps/%1.png").arg(id)).convertToFormat(QImage::Format_ARGB32);
    // Converting a null image gives a null image, so this one test covers a missing picture too.
    if (picture.isNull())
        return CBitmap();
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(picture.width()) * size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        pixels.insert(pixels.end(), line, line + picture.width());
    }
    return CBitmap::FromArgb(picture.width(), picture.height(), pixels.data());
}
