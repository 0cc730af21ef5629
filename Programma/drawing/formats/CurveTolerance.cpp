/*
 * Derives a drawing's curve tolerance from its coordinates, or reads the one in force in the curve
 * library.
 */
#include "drawing/formats/CurveTolerance.h"

#include "core/ProgramOptions.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultToleranceFactor = 1000.0;

} // namespace

CCurveTolerance CCurveTolerance::InForce()
{
    return {gk_get_tolerance_factor(), gk_get_unit_scale()};
}

CCurveTolerance CCurveTolerance::AdaptedTo(const CBoundingBox& extents, double maxUnitScale, bool onlyWhenFiner) const
{
    const double t = std::max(g_WingOptions.m_TollMM, CWingOptions::kMinTollMM);
    double m = kDefaultToleranceFactor;
    if (extents.Width() > t || extents.Height() > t)
        m = std::max({std::fabs(extents.left), std::fabs(extents.right), std::fabs(extents.top),
                      std::fabs(extents.bottom)});
    if (onlyWhenFiner && !(factor < m))
        return *this;
    // With t at 0.01 and a largest coordinate of 2000 the scale is 5e-8, which a cap of 1e-8
    // lowers to 1e-8.
    return {m, std::min(t / m * 0.01, maxUnitScale)};
}
