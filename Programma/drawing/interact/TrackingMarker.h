#pragma once

#include "core/Point2D.h"
#include "platform/CString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTLXCurve;

// A temporary guide shown while a point is entered: an unbounded line
// through two points or a circle about the first point.
class CTrackingMarker
{
public:
    enum Shape : int32_t { kLine = 0, kCircleShape = 1 };
    enum Kind : int32_t { kCircle = 1, kOrtho = 2, kPerpendicular = 3, kTangent = 4, k45Degrees = 5 };

    CTrackingMarker();
    ~CTrackingMarker();
    CTrackingMarker(const CTrackingMarker&) = delete;
    CTrackingMarker& operator=(const CTrackingMarker&) = delete;

    // The kind's text; empty for an unknown kind.
    static CString GetKindName(int32_t kind);
    CString GetKindName() const { return GetKindName(kind); }
    // The display entity becomes a selected construction line through the
    // two points or the circle, colour 251.
    void BuildCurve();
    CTLXCurve& GetCurve() { return *m_curve; }

    int32_t shape = kLine;
    int32_t kind = kOrtho;
    CPoint2D first;
    CPoint2D second;
    double radius = 0.0;
    int32_t originMark = 0;  // the views mark the first point when set

private:
    std::unique_ptr<CTLXCurve> m_curve;
};

// The tracking markers of a view, never two equal ones.
class CTrackingMarkerArray
{
public:
    int GetCount() const { return static_cast<int>(m_markers.size()); }
    CTrackingMarker& GetAt(int index) { return *m_markers[index]; }
    const CTrackingMarker& GetAt(int index) const { return *m_markers[index]; }

    // The grid rotation (the options' "GridAngle", radians) that Ortho lines
    // follow; the view sets it.
    void SetGridAngle(double angle) { m_gridAngle = angle; }

    // Each returns the new index, or -1 when an equal marker is held.
    int AddLine(const CPoint2D& first, const CPoint2D& second, int32_t kind);
    // The line through the point at the angle (radians).
    int AddRay(const CPoint2D& point, double angle, int32_t kind);
    int AddCircle(const CPoint2D& centre, double radius);
    // Whether an equal marker is held. An Ortho line is first turned by the
    // grid rotation, which it then keeps.
    bool FindEqual(CTrackingMarker& marker) const;
    // A copy of the marker with its display entity; its index.
    int Add(const CTrackingMarker& marker);
    void RemoveAll() { m_markers.clear(); }

private:
    int AddIfNew(std::unique_ptr<CTrackingMarker> marker);

    std::vector<std::unique_ptr<CTrackingMarker>> m_markers;
    double m_gridAngle = 0.0;
};
