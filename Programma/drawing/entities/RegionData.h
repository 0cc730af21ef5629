#pragma once

#include "drawing/entities/CurveKindData.h"

#include "core/LazyPtr.h"

#include <cstdint>
#include <memory>

class CPatternPath;
class CTLXCurve;
class CTLXCurves;

// Kind 12: fill and hatch settings of a region and its holes; the entity's
// own geometry is the outer boundary.
class CRegionData : public CCurveKindData
{
public:
    CRegionData();
    ~CRegionData() override;
    CRegionData(const CRegionData&) = delete;
    CRegionData& operator=(const CRegionData&) = delete;

    // Fill and hatch settings and copies of the boundaries; the fill cache
    // is not copied.
    void CopyFrom(const CRegionData& other);

    int32_t GetBoundaryCount() const;
    // Null when i is out of range.
    CTLXCurve* GetBoundary(int i) const;
    // Appends one empty boundary entity (the list is made on first use); 1.
    int AddEmptyBoundary();
    void SetTolerance(double tolerance) override;
    void FreeCaches() override;

    double m_refX = 0.0;
    double m_refY = 0.0;
    uint8_t m_flag = 0;
    int16_t m_fillColor = -1;
    uint8_t m_hatchVisible = 1;
    uint8_t m_fillTransparency = 0;  // percent, at most 100
    int16_t m_hatchStyle = -1;       // -1 none
    double m_hatchScale = 1.0;
    double m_hatchAngle = 0.0;       // radians
    std::unique_ptr<CTLXCurves> m_boundaries;
    // The hatch lines the drawing code builds on first need (and again at
    // another scale), also while it reads the region const on several threads.
    CLazyRemadePtr<CPatternPath> m_fillCache;
};
