/*
 * Boils a list of regions down to counts, total area and extents, so two lists can be compared
 * without matching their pieces one by one.
 */
#pragma once

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"

#include <cmath>

// What the sweeps compare a list of regions by before and after a failure.
struct RegionsMeasure
{
    int count = 0;
    int holes = 0;
    double area = 0.0;
    CBoundingBox box;
};

inline RegionsMeasure Measure(const CTLXCurves& regions)
{
    RegionsMeasure m;
    m.count = regions.GetCount();
    for (int i = 0; i < m.count; ++i) {
        // Magnitudes are summed so that a negative area cannot cancel another piece's.
        m.area += std::fabs(regions.GetItem(i)->GetArea());
        m.holes += regions.GetItem(i)->GetRegionBoundaryCount();
    }
    m.box = regions.MeasureExtents();
    return m;
}

inline bool Same(const RegionsMeasure& a, const RegionsMeasure& b, double areaTolerance = 1e-9)
{
    // The caller's tolerance loosens the area alone: at 0.05 the box sides must still agree within
    // 1e-6.
    return a.count == b.count && a.holes == b.holes && std::fabs(a.area - b.area) < areaTolerance &&
           std::fabs(a.box.left - b.box.left) < 1e-6 && std::fabs(a.box.right - b.box.right) < 1e-6 &&
           std::fabs(a.box.bottom - b.box.bottom) < 1e-6 && std::fabs(a.box.top - b.box.top) < 1e-6;
}
