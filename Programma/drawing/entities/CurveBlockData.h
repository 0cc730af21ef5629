#pragma once

#include "drawing/entities/CurveKindData.h"

#include "core/Transform2D.h"
#include "platform/CString.h"

#include <memory>

class CTLXCurves;

// Kind 25: a reference to a block definition of the owning drawing, with its
// placement, its own attribute entities and the cache of its expanded
// contents. Both collections are views on the owning drawing's tables.
class CCurveBlockData : public CCurveKindData
{
public:
    // Empty name, unit ratio 1, identity placement, two empty views.
    explicit CCurveBlockData(CTLXCurves& owner);
    ~CCurveBlockData() override;
    CCurveBlockData(const CCurveBlockData&) = delete;
    CCurveBlockData& operator=(const CCurveBlockData&) = delete;

    // Name, base offsets, unit ratio, placement and copies of the attribute
    // entities; new views on the other's tables; the expansion starts empty.
    void CopyFrom(const CCurveBlockData& other);

    CTLXCurves& GetOwner() const { return *m_owner; }

    CString m_blockName;
    double m_baseOffsetX = 0.0;
    double m_baseOffsetY = 0.0;
    double m_unitRatio = 1.0;
    std::unique_ptr<CTransform2D> m_placement;
    std::unique_ptr<CTLXCurves> m_attributes;
    std::unique_ptr<CTLXCurves> m_expansion;

private:
    CTLXCurves* m_owner;
};
