#pragma once

#include "core/BoundingBox.h"
#include "platform/ColorRef.h"

#include <cstdint>
#include <vector>

class CArchive;

// The background picture as a drawing file stores it: the encoded image (a
// TIFF file), its placement under the drawing in drawing units and the
// colour it is shown faded toward. Stored section: int32 present; when not
// 0 the placement (left, right, bottom, top), int32 fade colour, int32
// length and that many image bytes. A present section of length 0 is no
// picture.
struct CRasterSection
{
    bool HasImage() const { return !image.empty(); }

    void Write(CArchive& ar) const;
    // CArchiveException on damage, the section unchanged.
    void Read(CArchive& ar);

    std::vector<uint8_t> image;
    CBoundingBox placement;
    COLORREF fadeColor = 0;
};
