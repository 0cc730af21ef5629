#include "drawing/entities/CurveRasterData.h"

CCurveRasterData::CCurveRasterData() : m_transform(std::make_unique<CTransform2D>()) {}

CCurveRasterData::~CCurveRasterData() = default;

void CCurveRasterData::CopyFrom(const CCurveRasterData& other)
{
    if (&other == this)
        return;
    m_reference = other.m_reference;
    m_width = other.m_width;
    m_height = other.m_height;
    m_rotation = other.m_rotation;
    m_fileName = other.m_fileName;
    m_embedded = other.m_embedded;
    m_option = other.m_option;
    m_aspect = other.m_aspect;
    m_transform = other.m_transform ? std::make_unique<CTransform2D>(*other.m_transform)
                                    : std::make_unique<CTransform2D>();
}
