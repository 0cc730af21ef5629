/*
 * Builds the temporary length and angle dimension as ordinary entities and device-pixel labels.
 * BuildDynamicDimension works out the segment's length and direction, appends the geometry through
 * the small helpers, marks what it appended as selected, and then places the two labels through
 * LabelAt. Both output containers are appended to, never cleared.
 */
#include "drawing/viewtools/DynamicDimension.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Tolerances.h"
#include "core/ViewTransform.h"

#include <cmath>
#include <numbers>

namespace {

// Angles and sweeps below it are none, as the read-out has always taken them.
constexpr double kNoAngle = 1e-7;
// From 9 degrees on the angle label sits on the arc's bisector.
constexpr double kLabelOnArc = std::numbers::pi / 20.0;
constexpr double kPointSize = 2.0;

CTLXCurve& Add(CTLXCurves& out)
{
    CTLXCurve& entity = *out.AddNew();
    return entity;
}

void Line(CTLXCurves& out, const CPoint2D& a, const CPoint2D& b)
{
    Add(out).SetLine(a, b, CTLXCurve::kLine);
}

void Point(CTLXCurves& out, const CPoint2D& p)
{
    CTLXCurve::PointRecord record;
    record.x = p.x;
    record.y = p.y;
    record.size = kPointSize;
    Add(out).SetPoint(record);
}

CInfoLabel LabelAt(const CViewTransform& view, const CPoint2D& p, int dx, int dy, CString text)
{
    CInfoLabel label;
    label.style = 1;
    label.text = std::move(text);
    label.x = view.ToDeviceX(p.x) + dx;
    label.y = view.ToDeviceY(p.y) + dy;
    return label;
}

}  // namespace

bool BuildDynamicDimension(const CPoint2D& anchor, const CPoint2D& cursor, double visibleWidth,
                           const CViewTransform& view, CTLXCurves& out, std::vector<CInfoLabel>& labels)
{
    const double s = 0.05 * std::fabs(visibleWidth);
    const double length = std::hypot(cursor.x - anchor.x, cursor.y - anchor.y);
    // The test comes before anything is appended, so a false answer leaves both outputs untouched.
    // With a visible width of 200, s is 10 and a segment of length 1 or less is refused.
    if (!std::isfinite(s) || !std::isfinite(length) || 0.1 * s >= length)
        return false;
    const double a = std::atan2(cursor.y - anchor.y, cursor.x - anchor.x);
    const CPoint2D h(anchor.x + length, anchor.y);
    const int first = out.GetCount();

    if (std::fabs(a) > kNoAngle)
        Line(out, anchor, h);
    const double sweep = std::fabs(a);
    // The arc starts at the lower of the two directions: for 30 degrees at 0, for -30 degrees at
    // -30, with a sweep of 30 both times.
    if (sweep >= kNoAngle)
        Add(out).SetArc(anchor, length, a > kNoAngle ? 0.0 : a, sweep, 1);
    // The sign turns the offset away from the reference line, so the dimension line stays clear of
    // the arc.
    const double side = a > kNoAngle ? 1.0 : -1.0;
    const CPoint2D o(side * s * std::cos(a + std::numbers::pi / 2.0), side * s * std::sin(a + std::numbers::pi / 2.0));
    const CPoint2D p1(anchor.x + o.x, anchor.y + o.y);
    const CPoint2D p2(cursor.x + o.x, cursor.y + o.y);
    Line(out, anchor, p1);
    Line(out, cursor, p2);
    Line(out, p1, p2);
    Point(out, h);
    Point(out, p1);
    Point(out, p2);
    // Counting from first leaves entities that were in out before the call as they were.
    for (int i = first; i < out.GetCount(); ++i)
        out.GetItem(i)->SetSelected(true, 0);

    labels.push_back(LabelAt(view, CPoint2D((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0), -25, -10,
                             CString::Formatted("%.4lf", length)));
    // Below 9 degrees the label goes to the side of the reference line opposite the dimension
    // line.
    const CPoint2D at = std::fabs(a) >= kLabelOnArc
                            ? CPoint2D(anchor.x + length * std::cos(a / 2.0), anchor.y + length * std::sin(a / 2.0))
                            : CPoint2D(h.x, anchor.y + (a > 0.0 ? -s / 3.0 : s / 3.0));
    labels.push_back(LabelAt(view, at, 2.0 * s >= length ? 5 : -15, -10,
                             CString::Formatted("%.2lf\xC2\xB0", a * 180.0 / std::numbers::pi)));
    return true;
}
