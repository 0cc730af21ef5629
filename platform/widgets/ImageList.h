#pragma once

#include "platform/ColorRef.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CRect.h"

#include <functional>
#include <memory>
#include <vector>

class CDC;
class QPixmap;

// A list of same-sized pictures for the rows of lists and combo boxes, each
// with the pixels of its mask colour left out when drawn.
class CImageList {
public:
    // Empties the list; pictures added later are cut or padded to the size.
    void Create(int width, int height);
    bool IsEmpty() const { return m_images.empty(); }
    int GetImageCount() const { return int(m_images.size()); }
    CSize GetImageSize() const { return m_size; }

    // The index of the new picture; -1 when the list was never created. A
    // picture of the list's size is kept as it is.
    int Add(CBitmap bitmap, COLORREF mask);
    // The same for a picture drawn when it is first drawn or asked for: a
    // list of many rows draws only those it shows.
    int AddDeferred(std::function<CBitmap()> draw, COLORREF mask);
    // False for an index outside the list.
    bool Replace(int index, CBitmap bitmap, COLORREF mask);
    void RemoveAll() { m_images.clear(); }

    // Draws the picture with its top left corner at the point; false for an
    // index outside the list.
    bool Draw(CDC& dc, int index, CPoint point) const;
    // The picture with its mask transparent, for the window layer; null
    // pixmap outside the list.
    QPixmap GetPixmap(int index) const;

private:
    struct Image {
        mutable CBitmap bitmap;
        COLORREF mask = 0;
        // Set until the bitmap is drawn.
        mutable std::function<CBitmap()> draw;
        // Made on first need: list views ask for it at every paint.
        mutable std::shared_ptr<const QPixmap> pixmap;
    };
    Image Fit(CBitmap bitmap, COLORREF mask) const;
    // The picture, drawn now when it was deferred.
    const CBitmap& BitmapOf(const Image& image) const;

    CSize m_size;
    bool m_created = false;
    std::vector<Image> m_images;
};
