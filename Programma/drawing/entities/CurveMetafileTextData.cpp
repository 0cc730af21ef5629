/*
 * Copies, writes and reads the record of a formatted text block. Read takes the fields in exactly
 * the order Write puts them, so a change to one needs the same change in the other. The rendering
 * and its page size stay out of the stream, and both CopyFrom and Read reset them, because they
 * belong to the text that was there before.
 */
#include "drawing/entities/CurveMetafileTextData.h"

#include "drawing/entities/TransformForm.h"

#include "platform/Archive.h"

CCurveMetafileTextData::CCurveMetafileTextData() : m_transform(std::make_unique<CTransform2D>()) {}

CCurveMetafileTextData::~CCurveMetafileTextData() = default;

void CCurveMetafileTextData::CopyFrom(const CCurveMetafileTextData& other)
{
    // Copying a record onto itself would only throw away its rendering.
    if (&other == this)
        return;
    m_richText = other.m_richText;
    m_cachedWidth = 0;
    m_cachedHeight = 0;
    m_centreX = other.m_centreX;
    m_centreY = other.m_centreY;
    m_width = other.m_width;
    m_height = other.m_height;
    m_rotation = other.m_rotation;
    m_textScale = other.m_textScale;
    m_margin = other.m_margin;
    m_opaque = other.m_opaque;
    m_transform = CopyTransform(other.m_transform);
    m_rendering.reset();
}

void CCurveMetafileTextData::Write(CArchive& ar) const
{
    // The byte count goes first because Read sizes its buffer from it; an empty block stores just
    // the 0.
    ar << static_cast<uint32_t>(m_richText.size());
    if (!m_richText.empty())
        ar.Write(m_richText.data(), static_cast<unsigned>(m_richText.size()));
    ar << m_centreX << m_centreY << m_width << m_height << m_rotation << m_textScale << m_margin
       << m_opaque;
    WriteTransformForm(ar, m_transform);
}

void CCurveMetafileTextData::Read(CArchive& ar)
{
    // Bounded by the bytes left before anything is allocated.
    const uint32_t size = ar.ReadCount(1);
    m_richText.assign(size, 0);
    if (size > 0)
        ar.Read(m_richText.data(), size);
    m_cachedWidth = 0;
    m_cachedHeight = 0;
    m_rendering.reset();
    ar >> m_centreX >> m_centreY >> m_width >> m_height >> m_rotation >> m_textScale >> m_margin
       >> m_opaque;
    ReadTransformForm(ar, m_transform);
}
