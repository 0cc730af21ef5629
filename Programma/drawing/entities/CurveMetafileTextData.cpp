#include "drawing/entities/CurveMetafileTextData.h"

CCurveMetafileTextData::CCurveMetafileTextData() : m_transform(std::make_unique<CTransform2D>()) {}

CCurveMetafileTextData::~CCurveMetafileTextData() = default;

void CCurveMetafileTextData::CopyFrom(const CCurveMetafileTextData& other)
{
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
    m_transform = other.m_transform ? std::make_unique<CTransform2D>(*other.m_transform)
                                    : std::make_unique<CTransform2D>();
}
