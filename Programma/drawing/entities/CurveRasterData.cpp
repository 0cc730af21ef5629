/*
 * Copies, writes and reads the record of a placed raster picture. The file name is stored in every
 * case, the encoded bytes just when the embedded flag is set. Read follows the field order of
 * Write, so the two must change together. The decoded picture is dropped by CopyFrom and Read,
 * since it may no longer match the record.
 */
#include "drawing/entities/CurveRasterData.h"

#include "drawing/styles/StoredText.h"
#include "drawing/entities/TransformForm.h"

#include "platform/Archive.h"

CCurveRasterData::CCurveRasterData() : m_transform(std::make_unique<CTransform2D>()) {}

CCurveRasterData::~CCurveRasterData() = default;

void CCurveRasterData::CopyFrom(const CCurveRasterData& other)
{
    if (&other == this)
        return;
    m_decodedPicture.reset();
    m_reference = other.m_reference;
    m_width = other.m_width;
    m_height = other.m_height;
    m_rotation = other.m_rotation;
    m_fileName = other.m_fileName;
    m_embedded = other.m_embedded;
    m_option = other.m_option;
    m_encodedPicture = other.m_encodedPicture;
    m_aspect = other.m_aspect;
    m_transform = CopyTransform(other.m_transform);
}

void CCurveRasterData::Write(CArchive& ar) const
{
    ar << m_reference.x << m_reference.y << m_width << m_height << m_rotation;
    WriteStoredText(ar, m_fileName);
    ar << m_embedded << m_option;
    // Read tests the same flag, stored just above, to know whether a size and bytes follow.
    if (m_embedded) {
        ar << static_cast<int32_t>(m_encodedPicture.size());
        if (!m_encodedPicture.empty())
            ar.Write(m_encodedPicture.data(), static_cast<unsigned>(m_encodedPicture.size()));
    }
    WriteTransformForm(ar, m_transform);
}

void CCurveRasterData::Read(CArchive& ar)
{
    m_decodedPicture.reset();
    double x = 0.0;
    double y = 0.0;
    ar >> x >> y >> m_width >> m_height >> m_rotation;
    // The stream holds x and y alone, so the kind is set here.
    m_reference = CPoint2D(x, y, 1);
    m_fileName = ReadStoredText(ar);
    ar >> m_embedded >> m_option;
    // Cleared even when nothing is embedded, so that bytes of an earlier picture don't stay in the
    // record.
    m_encodedPicture.clear();
    if (m_embedded) {
        // Bounded by the bytes left before anything is allocated.
        const uint32_t size = ar.ReadCount(1);
        m_encodedPicture.resize(size);
        if (size > 0)
            ar.Read(m_encodedPicture.data(), size);
    }
    ReadTransformForm(ar, m_transform);
}
