#include "drawing/files/BackgroundRaster.h"

#include "drawing/files/DrawingFileSections.h"

#include "platform/Archive.h"

void CBackgroundRaster::SetImage(std::vector<uint8_t> bytes, const CBoundingBox& placement)
{
    m_image = std::move(bytes);
    m_placement = placement;
}

void CBackgroundRaster::Remove()
{
    *this = CBackgroundRaster();
}

void CBackgroundRaster::Write(CArchive& ar) const
{
    ar << int32_t{HasImage() ? 1 : 0};
    if (!HasImage())
        return;
    WriteBoxLRBT(ar, m_placement);
    ar << static_cast<int32_t>(m_fadeColor) << static_cast<int32_t>(m_image.size());
    ar.Write(m_image.data(), static_cast<unsigned>(m_image.size()));
}

void CBackgroundRaster::Read(CArchive& ar)
{
    int32_t present = 0;
    ar >> present;
    if (present == 0) {
        Remove();
        return;
    }
    const CBoundingBox placement = ReadBoxLRBT(ar);
    int32_t fade = 0;
    ar >> fade;
    const uint32_t length = ar.ReadCount(1);
    std::vector<uint8_t> image(length);
    ar.Read(image.data(), length);
    Remove();
    if (length == 0)
        return;
    m_image = std::move(image);
    m_placement = placement;
    m_fadeColor = static_cast<COLORREF>(fade);
}
