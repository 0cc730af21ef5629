#include "drawing/entities/CurveBlockData.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

CCurveBlockData::CCurveBlockData(CTLXCurves& owner)
    : m_placement(std::make_unique<CTransform2D>()),
      m_attributes(std::make_unique<CTLXCurves>(owner)),
      m_expansion(std::make_unique<CTLXCurves>(owner)),
      m_owner(&owner)
{
}

CCurveBlockData::~CCurveBlockData() = default;

void CCurveBlockData::CopyFrom(const CCurveBlockData& other)
{
    if (&other == this)
        return;
    m_blockName = other.m_blockName;
    m_baseOffsetX = other.m_baseOffsetX;
    m_baseOffsetY = other.m_baseOffsetY;
    m_unitRatio = other.m_unitRatio;
    m_owner = other.m_owner;
    m_attributes = std::make_unique<CTLXCurves>(*m_owner);
    m_expansion = std::make_unique<CTLXCurves>(*m_owner);
    for (int i = 0; i < other.m_attributes->GetCount(); ++i)
        m_attributes->AddNew()->CopyFrom(*other.m_attributes->GetItem(i));
    m_placement = std::make_unique<CTransform2D>(*other.m_placement);
}
