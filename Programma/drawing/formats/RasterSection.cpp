/*
 * Stores and loads the optional background picture, led by a flag that tells whether anything
 * follows.
 */
#include "drawing/formats/RasterSection.h"

#include "drawing/formats/DrawingFileSections.h"

#include "platform/Archive.h"

void CRasterSection::Write(CArchive& ar) const
{
    ar << int32_t{HasImage() ? 1 : 0};
    if (!HasImage())
        return;
    WriteBoxLRBT(ar, placement);
    ar << static_cast<int32_t>(fadeColor) << static_cast<int32_t>(image.size());
    ar.Write(image.data(), static_cast<unsigned>(image.size()));
}

void CRasterSection::Read(CArchive& ar)
{
    int32_t present = 0;
    ar >> present;
    if (present == 0) {
        *this = CRasterSection();
        return;
    }
    // Everything is read into locals before the section is touched, so an exception on the way
    // leaves the old picture.
    const CBoundingBox stored = ReadBoxLRBT(ar);
    int32_t fade = 0;
    ar >> fade;
    const uint32_t length = ar.ReadCount(1);
    std::vector<uint8_t> bytes(length);
    ar.Read(bytes.data(), length);
    *this = CRasterSection();
    // The reset has already cleared placement and colour, so those stored with an empty image are
    // dropped.
    if (length == 0)
        return;
    image = std::move(bytes);
    placement = stored;
    fadeColor = static_cast<COLORREF>(fade);
}
