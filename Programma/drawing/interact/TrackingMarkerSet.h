#pragma once

#include "drawing/interact/TrackingMarker.h"

#include "core/Point2D.h"
#include "core/SnapSettings.h"

#include <numbers>

// The marker vocabulary of one tracking-marker call: rays, extension
// lines, radial lines and circles, Ortho pairs (with the ortho flag, or
// always where asked) and 45-degree pairs (with the snap settings' switch).
class CTrackingMarkerSet
{
public:
    CTrackingMarkerSet(CTrackingMarkerArray& array, bool ortho, const CSnapSettings& settings)
        : m_array(array), m_ortho(ortho), m_polar45(settings.m_SmartPolarSnap45On != 0)
    {
    }
    void Tangent(const CPoint2D& p, double a) { m_array.AddRay(p, a, CTrackingMarker::kTangent); }
    void Perpendicular(const CPoint2D& p, double a)
    {
        m_array.AddRay(p, a + std::numbers::pi / 2.0, CTrackingMarker::kPerpendicular);
    }
    void TangentAndPerpendicular(const CPoint2D& p, double a)
    {
        Tangent(p, a);
        Perpendicular(p, a);
    }
    // Unless always, only with the ortho flag.
    void Ortho(const CPoint2D& p, bool always = false)
    {
        if (!always && !m_ortho)
            return;
        m_array.AddRay(p, 0.0, CTrackingMarker::kOrtho);
        m_array.AddRay(p, std::numbers::pi / 2.0, CTrackingMarker::kOrtho);
    }
    void Polar45(const CPoint2D& p)
    {
        if (!m_polar45)
            return;
        m_array.AddRay(p, std::numbers::pi / 4.0, CTrackingMarker::k45Degrees);
        m_array.AddRay(p, 3.0 * std::numbers::pi / 4.0, CTrackingMarker::k45Degrees);
    }
    void OrthoAnd45(const CPoint2D& p, bool always = false)
    {
        Ortho(p, always);
        Polar45(p);
    }
    void ExtensionLine(const CPoint2D& a, const CPoint2D& b) { m_array.AddLine(a, b, CTrackingMarker::kTangent); }
    void Radial(const CPoint2D& c, const CPoint2D& p) { m_array.AddLine(c, p, CTrackingMarker::kPerpendicular); }
    void Circle(const CPoint2D& c, double r) { m_array.AddCircle(c, r); }
    bool IsOrtho() const { return m_ortho; }

private:
    CTrackingMarkerArray& m_array;
    bool m_ortho;
    bool m_polar45;
};
