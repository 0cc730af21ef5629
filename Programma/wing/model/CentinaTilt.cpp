/*
 * Works out how a rib leaning by m_AngleVertApplicato, an angle in radians, changes its drawn
 * curves and how far it reaches to either side. GetTiltOffset gives the reference height and
 * sideways shift that the other three build on. TiltCurve stretches heights to the leaning length,
 * while ScaleCurveByTilt turns them into sideways offsets. Angles below kZeroAngle count as
 * upright throughout.
 */
#include "wing/model/Centina.h"

#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"

#include <cmath>

namespace {

constexpr double kZeroAngle = 1e-7;

// The heights of a copy scaled about the origin, its x unchanged.
void CopyScalingHeights(const CTLXCurve& source, CTLXCurve& destination, double factor)
{
    destination.CopyFrom(source);
    destination.ScaleXY(CPoint2D(0.0, 0.0), 1.0, factor, nullptr, nullptr, -1);
}

} // namespace

int CCentina::GetTiltOffset(double& height, double& shift, int skipPanel, int skipRib) const
{
    height = 0.0;
    shift = 0.0;
    const double a = m_Section.m_AngleVertApplicato;
    // Written as a negated comparison so that an angle that is not a number also counts as
    // upright.
    if (!(std::fabs(a) >= kZeroAngle))
        return 1;
    if (!GetPanel() || !GetProject())
        return 0;
    if (skipPanel || skipRib)
        return 1;
    CBoundingBox box;
    m_Section.m_Outline.GetExtents(box);
    // A positive angle measures from the outline's top, a negative one from its bottom. With top
    // 30 and tan(a) 0.1 the shift is 3.
    height = a > 0.0 ? box.top : box.bottom;
    shift = std::fabs(height * std::tan(a));
    return 1;
}

void CCentina::TiltCurve(const CTLXCurve& source, CTLXCurve& destination, double& height,
                         double& shift, int skipPanel, int skipRib) const
{
    const double a = m_Section.m_AngleVertApplicato;
    GetTiltOffset(height, shift, skipPanel, skipRib);
    if (!(std::fabs(a) >= kZeroAngle) || m_Section.m_TiltedSet != 0) {
        destination.CopyFrom(source);
        return;
    }
    CopyScalingHeights(source, destination, 1.0 / std::cos(a));
}

void CCentina::ScaleCurveByTilt(const CTLXCurve& source, CTLXCurve& destination, double& shift,
                                int skipPanel, int skipRib) const
{
    shift = 0.0;
    const double a = m_Section.m_AngleVertApplicato;
    if (!(std::fabs(a) >= kZeroAngle)) {
        destination.CopyFrom(source);
        return;
    }
    if (m_Section.m_TiltedSet == 1) {
        shift = m_Section.m_TiltedShiftX;
        // With the heights already stretched by 1/cos(a), a factor of -sin(a) gives the same
        // offsets as -tan(a) on upright ones.
        CopyScalingHeights(source, destination, -std::sin(a));
        return;
    }
    double height = 0.0;
    GetTiltOffset(height, shift, skipPanel, skipRib);
    CopyScalingHeights(source, destination, -std::tan(a));
}

void CCentina::GetTiltExtents(double& front, double& rear, int skipPanel, int skipRib) const
{
    front = 0.0;
    rear = 0.0;
    const double a = m_Section.m_AngleVertApplicato;
    if (!(std::fabs(a) >= kZeroAngle))
        return;
    CBoundingBox box;
    m_Section.m_Outline.GetExtents(box);
    const double p = std::fabs(box.top * std::tan(a));
    const double q = std::fabs(box.bottom * std::tan(a));
    front = a > 0.0 ? p : q;
    rear = a > 0.0 ? q : p;
    double height = 0.0;
    double shift = 0.0;
    GetTiltOffset(height, shift, skipPanel, skipRib);
    // The shift moves reach from front to rear and keeps their sum. With top 30, bottom -10 and
    // tan(a) 0.1, front 3 and rear 1 become 0 and 4; a skipped offset leaves them at 3 and 1.
    front -= shift;
    rear += shift;
}
