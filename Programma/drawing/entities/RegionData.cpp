/*
 * Manages a region's fill settings together with the collection of its holes. That collection
 * exists only once a hole is added or copied, so the accessors treat a null pointer as no holes.
 * Whenever it is created it receives the region's tolerance, and later tolerance changes are
 * passed on to it.
 */
#include "drawing/entities/RegionData.h"

#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <algorithm>

CRegionData::CRegionData() = default;
CRegionData::~CRegionData() = default;

void CRegionData::CopyFrom(const CRegionData& other)
{
    if (&other == this)
        return;
    m_refX = other.m_refX;
    m_refY = other.m_refY;
    m_flag = other.m_flag;
    m_fillColor = other.m_fillColor;
    m_hatchVisible = other.m_hatchVisible;
    // Enforces the percentage limit on values set directly in the public field: 250 is copied as
    // 100.
    m_fillTransparency = std::min<uint8_t>(other.m_fillTransparency, 100);
    m_hatchStyle = other.m_hatchStyle;
    m_hatchScale = other.m_hatchScale;
    m_hatchAngle = other.m_hatchAngle;
    // The cached hatch lines belong to the settings and holes just replaced, so they are dropped
    // and built again when needed.
    m_fillCache.Reset();
    m_boundaries.reset();
    if (other.m_boundaries) {
        m_boundaries = std::make_unique<CTLXCurves>();
        m_boundaries->SetTolerance(GetTolerance());
        m_boundaries->CopyAllFrom(*other.m_boundaries);
    }
}

int32_t CRegionData::GetBoundaryCount() const
{
    return m_boundaries ? m_boundaries->GetCount() : 0;
}

CTLXCurve* CRegionData::GetBoundary(int i) const
{
    return m_boundaries ? m_boundaries->GetItem(i) : nullptr;
}

int CRegionData::AddEmptyBoundary()
{
    if (!m_boundaries) {
        m_boundaries = std::make_unique<CTLXCurves>();
        m_boundaries->SetTolerance(GetTolerance());
    }
    m_boundaries->AddNew();
    return 1;
}

void CRegionData::SetTolerance(double tolerance)
{
    CCurveKindData::SetTolerance(tolerance);
    if (m_boundaries)
        m_boundaries->SetTolerance(tolerance);
}

void CRegionData::FreeCaches()
{
    m_fillCache.Reset();
}
