/*
 * Keeps same-sized pictures with their mask colours and serves them in two ways: a masked blit in
 * Draw and a transparent pixmap in GetPixmap. Pictures pass through Fit, at once for Add and
 * Replace, and on first use, through BitmapOf, for deferred ones. Drawn bitmaps and pixmaps are
 * cached in mutable members, so the const drawing calls can change an entry.
 */
#include "platform/widgets/ImageList.h"

#include "platform/gui/CDC.h"
#include "platform/gui/MemoryDC.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>

void CImageList::Create(int width, int height)
{
    m_size = CSize{width, height};
    m_created = width > 0 && height > 0;
    m_images.clear();
}

CImageList::Image CImageList::Fit(CBitmap bitmap, COLORREF mask) const
{
    // Cutting or padding would copy every pixel unchanged: a list of 500
    // previews spent a fifth of its filling here.
    if (bitmap.GetWidth() == m_size.cx && bitmap.GetHeight() == m_size.cy && bitmap.GetBitsPerPixel() == 32 &&
        !bitmap.HasAlpha())
        return Image{std::move(bitmap), mask, nullptr, nullptr};
    CBitmap fitted(m_size.cx, m_size.cy);
    // Filling with the mask colour first makes the area that a smaller picture does not cover
    // transparent when drawn.
    fitted.Fill(mask);
    CMemoryDC target(fitted);
    CBitmap source = bitmap;
    CMemoryDC from(source);
    if (!bitmap.IsEmpty())
        target.BitBlt(0, 0, m_size.cx, m_size.cy, &from, 0, 0, SRCCOPY);
    target.Flush();
    return Image{std::move(fitted), mask, nullptr, nullptr};
}

int CImageList::Add(CBitmap bitmap, COLORREF mask)
{
    if (!m_created)
        return -1;
    m_images.push_back(Fit(std::move(bitmap), mask));
    return int(m_images.size()) - 1;
}

int CImageList::AddDeferred(std::function<CBitmap()> draw, COLORREF mask)
{
    if (!m_created)
        return -1;
    m_images.push_back(Image{CBitmap(), mask, std::move(draw), nullptr});
    return int(m_images.size()) - 1;
}

const CBitmap& CImageList::BitmapOf(const Image& image) const
{
    if (image.draw) {
        // The function is moved out and cleared before it is called, so it runs at most once, even
        // if it throws, and what it captured is released afterwards.
        const std::function<CBitmap()> draw = std::move(image.draw);
        image.draw = nullptr;
        image.bitmap = Fit(draw(), image.mask).bitmap;
    }
    return image.bitmap;
}

bool CImageList::Replace(int index, CBitmap bitmap, COLORREF mask)
{
    if (index < 0 || index >= GetImageCount())
        return false;
    // The new entry starts without a pixmap, which drops the one cached for the old picture.
    m_images[size_t(index)] = Fit(std::move(bitmap), mask);
    return true;
}

bool CImageList::Draw(CDC& dc, int index, CPoint point) const
{
    if (index < 0 || index >= GetImageCount())
        return false;
    const Image& image = m_images[size_t(index)];
    CBitmap pixels = BitmapOf(image);
    CMemoryDC source(pixels);
    return dc.TransparentBlt(point.x, point.y, m_size.cx, m_size.cy, &source, 0, 0, m_size.cx, m_size.cy,
                             image.mask);
}

QPixmap CImageList::GetPixmap(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return QPixmap();
    const Image& image = m_images[size_t(index)];
    if (image.pixmap)
        return *image.pixmap;
    // Opaque, the mask's pixels cleared.
    QImage picture = BitmapOf(image).Image().convertToFormat(QImage::Format_RGB32);
    if (image.mask != CLR_INVALID) {
        // After the RGB32 step every pixel has alpha 255, as has the key made by qRgb, so the
        // comparison depends on colour alone.
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        const QRgb key = qRgb(GetRValue(image.mask), GetGValue(image.mask), GetBValue(image.mask));
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            std::replace(line, line + picture.width(), key, qRgba(0, 0, 0, 0));
        }
    }
    image.pixmap = std::make_shared<const QPixmap>(QPixmap::fromImage(picture));
    return *image.pixmap;
}
