/*
 * Copies blocks of pixels from a surface or bitmap onto a surface, or fills a block with the
 * brush, black, white or the inverted target. A source surface first has its queued lines drawn
 * into its image; then Prepare readies the target's painter for a copy and the block is drawn
 * within the clip. Painter settings changed after Prepare are either set back or followed by
 * Invalidate, since Prepare skips its work while the same use still counts as prepared. A result
 * of false means that nothing was drawn.
 */
#include "platform/gui/CDC.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDCImpl.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<QPainter::CompositionMode> SourceMode(uint32_t op, bool rasterTarget)
{
    if (op == SRCCOPY)
        return QPainter::CompositionMode_SourceOver;
    if (!rasterTarget)
        return std::nullopt;
    switch (op) {
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    default: return std::nullopt;
    }
}

bool NeedsNoSource(uint32_t op)
{
    return op == PATCOPY || op == PATINVERT || op == DSTINVERT || op == BLACKNESS || op == WHITENESS;
}

// The source rectangle of an image's pixels, mirrored for negative
// extents; null when there is nothing to take.
QImage SourcePart(const QImage* image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!image || width == 0 || height == 0)
        return QImage();
    // QImage::copy fills whatever lies outside the image with pixels of value 0, so the part has
    // the full size asked for and the pixels inside keep their place.
    const QRect rect = QRect(QPoint(x, y), QSize(width, height)).normalized();
    return image->copy(rect).mirrored(width < 0, height < 0);
}

QImage SourcePart(CDC::Impl& source, int32_t x, int32_t y, int32_t width, int32_t height)
{
    source.FlushLines();
    return SourcePart(source.image, x, y, width, height);
}

// The source's pixels can be drawn as they are: an opaque image that is not
// the target, copied at its own size and orientation.
bool DrawsStraightFrom(const CDC::Impl& target, const QImage* source, int32_t width, int32_t height,
                       int32_t sourceWidth, int32_t sourceHeight)
{
    // A surface copied onto itself is left out because its pixels would change while being read;
    // the separate copy from SourcePart serves that case.
    return source && source != target.image && source->format() == QImage::Format_RGB32 && width > 0 &&
           height > 0 && width == sourceWidth && height == sourceHeight;
}

QRectF TargetRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // An extent may be negative: x 10 with width -4 becomes the span from 6 to 10.
    return QRectF(x, y, width, height).normalized();
}

// The source rectangle drawn stretched into the target one.
bool StretchImage(CDC::Impl& d, int32_t x, int32_t y, int32_t width, int32_t height, const QImage* source,
                  int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                  QPainter::CompositionMode mode)
{
    if (mode == QPainter::CompositionMode_SourceOver &&
        DrawsStraightFrom(d, source, width, height, sourceWidth, sourceHeight)) {
        // Another opaque image copied one to one: no copy of its pixels first.
        d.Prepare(CDC::Impl::Use::Copy);
        d.painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        d.painter.drawImage(QPoint(x, y), *source, QRect(sourceX, sourceY, width, height));
        d.Invalidate();
        return true;
    }
    QImage part = SourcePart(source, sourceX, sourceY, sourceWidth, sourceHeight);
    if (part.isNull())
        return false;
    if ((width < 0) != (sourceWidth < 0) || (height < 0) != (sourceHeight < 0))
        part = part.mirrored((width < 0) != (sourceWidth < 0), (height < 0) != (sourceHeight < 0));
    d.Prepare(CDC::Impl::Use::Copy);
    d.painter.setCompositionMode(mode);
    // Set back to off after the draw, as Prepare does not touch this hint and would leave it on
    // for later drawing.
    d.painter.setRenderHint(QPainter::SmoothPixmapTransform, d.s.stretchMode == HALFTONE);
    // RGB32 has no alpha, so SourceOver replaces the target's pixels instead of blending with
    // them.
    d.painter.drawImage(TargetRect(x, y, width, height), part.convertToFormat(QImage::Format_RGB32));
    d.painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    d.Invalidate();
    return true;
}

}  // namespace

bool CDC::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source,
                 int32_t sourceX, int32_t sourceY, uint32_t op)
{
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, op);
}

bool CDC::StretchBlt(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source,
                     int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                     uint32_t op)
{
    // Comes before the check for a source, so these operations work with a null one.
    if (NeedsNoSource(op))
        return PatBlt(x, y, width, height, op);
    const std::optional<QPainter::CompositionMode> mode = SourceMode(op, m_impl->CanUseRasterOps());
    if (!source || !mode || !m_impl->IsActive())
        return false;
    // StretchImage gets only the image, so the source's queue has to be emptied here.
    source->m_impl->FlushLines();
    return StretchImage(*m_impl, x, y, width, height, source->m_impl->image, sourceX, sourceY, sourceWidth,
                        sourceHeight, *mode);
}

bool CDC::StretchBitmap(int32_t x, int32_t y, int32_t width, int32_t height, const CBitmap& source,
                        int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight)
{
    if (source.IsEmpty() || !m_impl->IsActive())
        return false;
    return StretchImage(*m_impl, x, y, width, height, &source.Image(), sourceX, sourceY, sourceWidth, sourceHeight,
                        QPainter::CompositionMode_SourceOver);
}

bool CDC::CopyDevicePixels(CDC* source, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height)
{
    Impl& d = *m_impl;
    if (!source || !source->m_impl->image || source->m_impl->image == d.image || !d.IsActive())
        return false;
    QImage& pixels = *source->m_impl->image;
    // Pixels smaller than a byte, as in a 1-bit image, have no address of their own to start from.
    if (pixels.depth() % 8 != 0)
        return false;
    // A negative start is cut from the source and added to the target position instead: sourceX -5
    // and width 20 give skipX 5, x 0 and at most 15 columns, drawn 5 device pixels in.
    const int32_t skipX = std::max(0, -sourceX), skipY = std::max(0, -sourceY);
    const int32_t x = sourceX + skipX, y = sourceY + skipY;
    width = std::min(width - skipX, pixels.width() - x);
    height = std::min(height - skipY, pixels.height() - y);
    if (width <= 0 || height <= 0)
        return false;
    source->m_impl->FlushLines();
    // The same pixels, not copied, told to stand at this surface's density.
    const uchar* first = pixels.constBits() + qsizetype(y) * pixels.bytesPerLine() + qsizetype(x) * (pixels.depth() / 8);
    // Uses the source's memory without owning it, so it must not outlive the source image. The
    // source's full bytesPerLine leads from one row of the part to the next.
    QImage dense(first, width, height, pixels.bytesPerLine(), pixels.format());
    const double ratio = GetDevicePixelRatio();
    dense.setDevicePixelRatio(ratio);
    d.Prepare(Impl::Use::Copy);
    d.painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Takes the world transform out, so that no scale or shift gets in; the clip set by Prepare
    // stays. After the Invalidate below, the next Prepare puts the transform back.
    d.painter.setWorldTransform(QTransform());
    d.painter.drawImage(QPointF(skipX / ratio, skipY / ratio), dense);
    d.Invalidate();
    return true;
}

bool CDC::PatBlt(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t op)
{
    Impl& d = *m_impl;
    if (!d.IsActive())
        return false;
    QBrush brush;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    switch (op) {
    // With the hollow brush nothing is painted, and the result is still true.
    case PATCOPY: brush = d.MakeBrush(d.s.brush); break;
    case BLACKNESS: brush = QBrush(Qt::black); break;
    case WHITENESS: brush = QBrush(Qt::white); break;
    case PATINVERT:
        brush = d.MakeBrush(d.s.brush);
        mode = QPainter::RasterOp_SourceXorDestination;
        break;
    case DSTINVERT:
        brush = QBrush(Qt::black);
        mode = QPainter::RasterOp_NotDestination;
        break;
    default: return false;
    }
    if (mode != QPainter::CompositionMode_SourceOver && !d.CanUseRasterOps())
        return false;
    d.Prepare(Impl::Use::Copy);
    d.painter.setCompositionMode(mode);
    d.painter.fillRect(TargetRect(x, y, width, height), brush);
    d.Invalidate();
    return true;
}

bool CDC::TransparentBlt(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source,
                         int32_t sourceX, int32_t sourceY, int32_t sourceWidth,
                         int32_t sourceHeight, COLORREF key)
{
    Impl& d = *m_impl;
    if (!source || !d.IsActive())
        return false;
    QImage part = SourcePart(*source->m_impl, sourceX, sourceY, sourceWidth, sourceHeight)
                      .convertToFormat(QImage::Format_ARGB32);
    if (part.isNull())
        return false;
    // The key is compared without alpha, so colour alone decides. A matching pixel is written as
    // 0, which is fully transparent in ARGB32 and leaves the target as it is.
    const QRgb keyRgb = ToQColor(key).rgb() & 0xFFFFFF;
    for (int row = 0; row < part.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(row));
        for (int column = 0; column < part.width(); ++column)
            if ((line[column] & 0xFFFFFF) == keyRgb)
                line[column] = 0;
    }
    d.Prepare(Impl::Use::Copy);
    d.painter.drawImage(TargetRect(x, y, width, height), part);
    return true;
}

bool CDC::AlphaBlend(int32_t x, int32_t y, int32_t width, int32_t height, CDC* source,
                     int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight,
                     uint8_t constantAlpha, bool sourceAlpha)
{
    Impl& d = *m_impl;
    if (!source || !d.IsActive())
        return false;
    QImage part = SourcePart(*source->m_impl, sourceX, sourceY, sourceWidth, sourceHeight);
    if (part.isNull())
        return false;
    // Without the source's alpha each pixel counts as opaque, so constantAlpha alone sets the
    // blend.
    if (!sourceAlpha)
        part = part.convertToFormat(QImage::Format_RGB32);
    d.Prepare(Impl::Use::Copy);
    // A constantAlpha of 51 gives 51 / 255 = 0.2. The opacity must return to 1 afterwards, because
    // Prepare does not reset it and later drawing would come out faint.
    d.painter.setOpacity(constantAlpha / 255.0);
    d.painter.drawImage(TargetRect(x, y, width, height), part);
    d.painter.setOpacity(1.0);
    return true;
}
