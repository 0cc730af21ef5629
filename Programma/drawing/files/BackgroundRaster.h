#pragma once

#include "drawing/styles/ColorPalette.h"

#include "core/BoundingBox.h"

#include <cstdint>
#include <vector>

class CArchive;

// The background picture of a drawing: the encoded image (a TIFF file) kept
// in memory with the drawing, placed under it in drawing units and shown
// faded toward a colour. Stored section: int32 present; when not 0 the
// placement (left, right, bottom, top), int32 fade colour, int32 length and
// that many image bytes. A present section of length 0 is no picture.
class CBackgroundRaster
{
public:
    bool HasImage() const { return !m_image.empty(); }
    const std::vector<uint8_t>& GetImageBytes() const { return m_image; }
    void SetImage(std::vector<uint8_t> bytes, const CBoundingBox& placement);
    void Remove();

    void Write(CArchive& ar) const;
    // CArchiveException on damage, the raster unchanged.
    void Read(CArchive& ar);

    CBoundingBox m_placement;
    COLORREF m_fadeColor = 0;

private:
    std::vector<uint8_t> m_image;
};
