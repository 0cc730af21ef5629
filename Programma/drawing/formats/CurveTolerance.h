#pragma once

#include "core/BoundingBox.h"

// The curve library's tolerance factor and unit scale a drawing works to.
// Each drawing keeps its own and puts them in force (a GkToleranceScope)
// only around its own work, so drawings open side by side never work to
// each other's values.
struct CCurveTolerance
{
    double factor = 0.0;
    double unitScale = 0.0;

    // The values in force on this thread.
    static CCurveTolerance InForce();

    // The values for a drawing of these extents: the factor is the largest
    // coordinate (1000 for extents no wider and no higher than the wing
    // options' tolerance), the unit scale a hundredth of that tolerance over
    // it, at most maxUnitScale. With onlyWhenFiner these values stay unless
    // their factor is smaller than the new one.
    CCurveTolerance AdaptedTo(const CBoundingBox& extents, double maxUnitScale, bool onlyWhenFiner) const;
};
