/*
 * Builds the guides shown during point entry and keeps equal ones out of the array. AddLine,
 * AddRay and AddCircle fill a temporary marker and hand it to AddIfNew, which lets FindEqual turn
 * and compare it and then has Add store a copy with its display curve. Lines are compared as
 * unbounded lines, so their defining points may differ.
 */
#include "drawing/interact/TrackingMarker.h"

#include "drawing/entities/TLXCurve.h"

#include "core/Tolerances.h"
#include "geomlib/gk_tolerance.h"
#include "platform/StringTable.h"

#include <cmath>
#include <mutex>
#include <numbers>

namespace {

// The rows stand in the order of CTrackingMarker::Kind, because GetKindName takes row kind - 1:
// kOrtho, 2, reads the row of id 63556.
constexpr StringRow kKindRows[] = {
    {63204, "Circle"}, {63556, "Ortho"}, {63557, "Perp."}, {63558, "Tang."}, {63781, "45\xC2\xB0"},
};

void RegisterKindNames()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterDefaultStrings(kKindRows, std::size(kKindRows));
    });
}

constexpr int16_t kMarkerColor = 251;

double DistanceToLine(const CPoint2D& a, const CPoint2D& b, double x, double y)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return std::hypot(x - a.x, y - a.y);
    // The cross product over the length is the perpendicular distance: for a line from (0, 0) to
    // (10, 0) and the point (3, 4) it is 40 / 10 = 4. Coinciding points have no direction and were
    // handled above as a single point.
    return std::fabs((x - a.x) * dy - (y - a.y) * dx) / length;
}

// The unbounded line through a and b passes within t of one of the four
// points t away from p along the axes.
bool LinePassesNear(const CPoint2D& a, const CPoint2D& b, const CPoint2D& p, double t)
{
    const double offsets[4][2] = {{t, 0.0}, {-t, 0.0}, {0.0, t}, {0.0, -t}};
    for (const auto& offset : offsets)
        if (DistanceToLine(a, b, p.x + offset[0], p.y + offset[1]) <= t)
            return true;
    return false;
}

double DirectionOf(const CTrackingMarker& marker)
{
    return std::atan2(marker.first.y - marker.second.y, marker.first.x - marker.second.x);
}

bool SameDirection(const CTrackingMarker& a, const CTrackingMarker& b)
{
    // Directions are compared modulo a half turn, since a line has no sense. fmod keeps the sign
    // of its first operand, hence the correction below, and a remainder just under pi, such as
    // 179.9999 degrees, is as close as one just over 0.
    double difference = std::fmod(DirectionOf(a) - DirectionOf(b), std::numbers::pi);
    if (difference < 0.0)
        difference += std::numbers::pi;
    return difference <= kAngleTolRad || std::numbers::pi - difference <= kAngleTolRad;
}

bool Equal(const CTrackingMarker& held, const CTrackingMarker& marker)
{
    // The kind is not compared: a perpendicular line that falls on a held Ortho line counts as
    // equal, and the one held first stays.
    if (held.shape != marker.shape)
        return false;
    if (marker.shape == CTrackingMarker::kCircleShape)
        return std::hypot(held.first.x - marker.first.x, held.first.y - marker.first.y) < kLengthTolMm &&
               std::fabs(held.radius - marker.radius) < kLengthTolMm;
    return LinePassesNear(held.first, held.second, marker.first, kLengthTolMm) &&
           SameDirection(held, marker);
}

} // namespace

CTrackingMarker::CTrackingMarker() : m_curve(std::make_unique<CTLXCurve>(-1)) {}

// Defined here because the unique_ptr needs the complete CTLXCurve to delete it, and the header
// only declares that class.
CTrackingMarker::~CTrackingMarker() = default;

CString CTrackingMarker::GetKindName(int32_t kind)
{
    RegisterKindNames();
    if (kind < kCircle || kind > k45Degrees)
        return CString();
    return LoadResString(kKindRows[kind - 1].id);
}

void CTrackingMarker::BuildCurve()
{
    m_curve->Clear(false, false);
    if (shape == kLine)
        m_curve->SetLine(first, second, CTLXCurve::kConstructionLine);
    else
        m_curve->SetCircle(first.x, first.y, radius);
    m_curve->SetSelected(true, 0);
    m_curve->SetColor(kMarkerColor);
}

int CTrackingMarkerArray::AddLine(const CPoint2D& first, const CPoint2D& second, int32_t kind)
{
    auto marker = std::make_unique<CTrackingMarker>();
    marker->shape = CTrackingMarker::kLine;
    marker->kind = kind;
    marker->first = first;
    marker->second = second;
    return AddIfNew(std::move(marker));
}

int CTrackingMarkerArray::AddRay(const CPoint2D& point, double angle, int32_t kind)
{
    // The line is unbounded, so this distance only has to separate the two points enough to fix
    // the direction.
    const double reach = gk_get_tolerance_factor();
    const CPoint2D second(point.x + reach * std::cos(angle), point.y + reach * std::sin(angle));
    return AddLine(point, second, kind);
}

int CTrackingMarkerArray::AddCircle(const CPoint2D& centre, double radius)
{
    auto marker = std::make_unique<CTrackingMarker>();
    marker->shape = CTrackingMarker::kCircleShape;
    marker->kind = CTrackingMarker::kCircle;
    marker->first = centre;
    marker->radius = radius;
    return AddIfNew(std::move(marker));
}

bool CTrackingMarkerArray::FindEqual(CTrackingMarker& marker) const
{
    if (marker.shape == CTrackingMarker::kLine && marker.kind == CTrackingMarker::kOrtho &&
        std::fabs(m_gridAngle) > kAngleTolRad) {
        const double dx = marker.second.x - marker.first.x;
        const double dy = marker.second.y - marker.first.y;
        // For a line along an axis this sum is its length; for others it is longer, which moves
        // the second point along the same line. With dx = 100, dy = 0 and a grid angle of 30
        // degrees the second point lands at (86.6, 50) from the first. The turn precedes the
        // comparison because held Ortho lines were turned on their way in.
        const double reach = std::fabs(dx) + std::fabs(dy);
        const double angle = std::atan2(dy, dx) + m_gridAngle;
        marker.second.x = marker.first.x + reach * std::cos(angle);
        marker.second.y = marker.first.y + reach * std::sin(angle);
    }
    for (const auto& held : m_markers)
        if (Equal(*held, marker))
            return true;
    return false;
}

int CTrackingMarkerArray::Add(const CTrackingMarker& marker)
{
    // Markers cannot be copied, so the fields are taken over one by one and the curve is built
    // anew from them.
    auto copy = std::make_unique<CTrackingMarker>();
    copy->shape = marker.shape;
    copy->kind = marker.kind;
    copy->first = marker.first;
    copy->second = marker.second;
    copy->radius = marker.radius;
    copy->originMark = marker.originMark;
    copy->BuildCurve();
    m_markers.push_back(std::move(copy));
    return GetCount() - 1;
}

int CTrackingMarkerArray::AddIfNew(std::unique_ptr<CTrackingMarker> marker)
{
    if (FindEqual(*marker))
        return -1;
    return Add(*marker);
}
