#pragma once

#include "core/Tolerances.h"

// Base of every per-kind data record an entity owns; the entity's kind
// says which record it holds, and the typed getters check the type too.
class CCurveKindData
{
public:
    CCurveKindData() = default;
    virtual ~CCurveKindData() = default;

    // The owning entity's drawing tolerance; records that hold entities
    // give it to them, now and when they make them.
    virtual void SetTolerance(double tolerance) { m_tolerance = tolerance; }
    double GetTolerance() const { return m_tolerance; }
    // Drops what the next drawing rebuilds; most records keep nothing.
    virtual void FreeCaches() {}

protected:
    CCurveKindData(const CCurveKindData&) = default;
    CCurveKindData& operator=(const CCurveKindData&) = default;

private:
    double m_tolerance = kDefaultDrawingTolMm;
};
