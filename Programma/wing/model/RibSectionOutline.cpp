// The section's surface curves, its closed outline, the half-rib cut and
// the measures and placement taken on them.
#include "wing/model/RibSection.h"

#include "wing/model/ElementGeometry.h"

#include "core/ProgramOptions.h"
#include "geomlib/gk_tolerance.h"

#include <cmath>

namespace {

constexpr double kZero = 1e-7;
constexpr int16_t kMarkColor = 1;
constexpr int16_t kChordColor = 5;
constexpr int16_t kBaseColor = 3;
// The device's dotted pen, which the marks are drawn with.
constexpr int32_t kDottedPen = 2;

double Tolerance()
{
    return g_WingOptions.m_TollMM;
}

void Simplify(CTLXCurve& polyline)
{
    polyline.MergeCollinearSpans(Tolerance() / 2.0);
    polyline.RebuildSpans(Tolerance());
}

// Builds a straight polyline vertex by vertex into storage taken at once,
// skipping a vertex that coincides with the previous one as AppendVertex does.
class PolylineBuilder
{
public:
    // The count only reserves storage; skipped vertices leave the polyline shorter.
    PolylineBuilder(CTLXCurve& curve, const CPoint2D& first, int count)
        : m_curve(curve), m_last(first), m_tolerance(gk_get_tolerance()),
          m_ok(curve.CreatePolyline(GK_POINT{first.x, first.y}, count))
    {
    }

    // The box is refreshed once here instead of at each vertex, so the builder must go out of
    // scope before the curve's extents are used.
    ~PolylineBuilder()
    {
        if (m_ok)
            m_curve.UpdateGeometryBox();
    }

    void Append(const CPoint2D& p)
    {
        // Compares with the last vertex kept, not the last one offered, so tiny steps add up:
        // after two steps of 0.6 tolerances in one direction the second point is appended.
        if (std::fabs(p.x - m_last.x) + std::fabs(p.y - m_last.y) <= m_tolerance)
            return;
        m_curve.AppendVertexFast(p.x, p.y);
        m_last = p;
    }

private:
    CTLXCurve& m_curve;
    CPoint2D m_last;
    double m_tolerance;
    bool m_ok;
};

// Reads the first point unchecked, so the list must not be empty; BuildSurfaceCurves makes sure
// through HasMatchingSides.
void SetPolyline(CTLXCurve& curve, const CPointArray& points)
{
    PolylineBuilder polyline(curve, *points.GetAt(0), points.GetSize());
    for (int i = 1; i < points.GetSize(); ++i)
        polyline.Append(*points.GetAt(i));
}

CPoint2D Midpoint(const CPoint2D& a, const CPoint2D& b)
{
    return CPoint2D((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// The polyline through the midpoints of the paired points.
void SetMeanPolyline(CTLXCurve& curve, const CPointArray& upper, const CPointArray& lower)
{
    PolylineBuilder polyline(curve, Midpoint(*upper.GetAt(0), *lower.GetAt(0)), upper.GetSize());
    for (int i = 1; i < upper.GetSize(); ++i)
        polyline.Append(Midpoint(*upper.GetAt(i), *lower.GetAt(i)));
}

CTLXCurve& AddLine(CTLXCurves& list, const CPoint2D& a, const CPoint2D& b, int16_t color)
{
    CTLXCurve& line = *list.AddNew();
    line.SetLine(a, b, CTLXCurve::kLine);
    line.SetColor(color);
    line.GetOwnerState().penStyle = kDottedPen;
    return line;
}

// The flag tells a miss from a curve that really crosses at height zero.
double YAt(CTLXCurve& curve, double x, bool& found)
{
    CPoint2D hit;
    found = CElementGeometry::IntersectVertical(curve, x, hit) != 0;
    return found ? hit.y : 0.0;
}

} // namespace

bool CRibSection::HasMatchingSides() const
{
    return m_UpperPoints.GetSize() > 0 && m_UpperPoints.GetSize() == m_LowerPoints.GetSize();
}

// Must run again after the points change, since the curves, the extreme points and m_MaxThicknessX
// are stored copies that the measures, the marks and BuildSurface3D read.
int CRibSection::BuildSurfaceCurves()
{
    if (!HasMatchingSides())
        return 0;
    const int n = m_UpperPoints.GetSize();
    // Starting from zero, a section with no positive gap leaves m_MaxThicknessX at 0.
    double thickest = 0.0;
    m_MaxThicknessX = 0.0;
    for (int i = 0; i < n; ++i) {
        const CPoint2D& u = *m_UpperPoints.GetAt(i);
        const CPoint2D& l = *m_LowerPoints.GetAt(i);
        if (u.y - l.y > thickest) {
            thickest = u.y - l.y;
            m_MaxThicknessX = (u.x + l.x) / 2.0;
        }
    }
    SetPolyline(m_UpperCurve, m_UpperPoints);
    SetPolyline(m_LowerCurve, m_LowerPoints);
    SetMeanPolyline(m_MeanLine, m_UpperPoints, m_LowerPoints);
    Simplify(m_UpperCurve);
    Simplify(m_LowerCurve);
    Simplify(m_MeanLine);
    // Taken from the points, not the curves, so the simplifying above does not shift the extremes.
    m_HighestUpperPoint = *m_UpperPoints.GetMaxYPoint();
    m_LowestLowerPoint = *m_LowerPoints.GetMinYPoint();
    return 1;
}

// Clears the old outline first, so sides that do not match leave an empty one.
int CRibSection::BuildOutline()
{
    m_Outline.Clear(false, false);
    if (!HasMatchingSides())
        return 0;
    const int n = m_UpperPoints.GetSize();
    CTLXCurve polyline(-1);
    {
        // Goes from the upper trailing edge to the nose and back along the lower side, at most 2n
        // vertices. The inner block ends the builder, and so updates the box, before the polyline
        // is closed.
        PolylineBuilder builder(polyline, *m_UpperPoints.GetAt(n - 1), 2 * n);
        for (int i = n - 2; i >= 0; --i)
            builder.Append(*m_UpperPoints.GetAt(i));
        const CPoint2D& nose = *m_UpperPoints.GetAt(0);
        for (int i = 0; i < n; ++i) {
            const CPoint2D& p = *m_LowerPoints.GetAt(i);
            // The nose is tested against the drawing tolerance from the options, in addition to
            // the builder's own geometric one, so a nearly shared nose leaves no tiny span.
            if (i == 0 && std::fabs(p.x - nose.x) + std::fabs(p.y - nose.y) < Tolerance())
                continue;
            builder.Append(p);
        }
    }
    polyline.ClosePolyline();
    Simplify(polyline);
    if (!m_Outline.MakeRegionFromCurve(polyline))
        return 0;
    m_Outline.OrientRegionBoundaries();
    m_Outline.SetFillColor(kFillColor);
    m_Outline.SetFillTransparency(m_PHANTOM ? kPhantomTransparency : 0);
    return m_Outline.GetKind() == CTLXCurve::kRegion ? 1 : 0;
}

// Returns 1 also when there is nothing to cut, so 0 means a failed cut. The outline must be built
// before, as its height sizes the cutter.
int CRibSection::CutHalfRib(CTLXCurve& curve)
{
    if (!m_HALF_RIB)
        return 1;
    CBoundingBox box;
    curve.GetExtents(box);
    if (box.right < m_RibLengthMM)
        return 1;
    CBoundingBox outline;
    m_Outline.GetExtents(outline);
    // The margins of 10 carry the cutter past the outline. With a chord of 200, a rib length of 80
    // and an outline 24 high, h is 34 and the rectangle is 130 wide and 68 high, ending at x =
    // 210.
    const double h = outline.Height() + 10.0;
    CTLXCurve rectangle(-1);
    rectangle.SetChamferedRectangle(CPoint2D(m_RibLengthMM, -h), m_ChordMM + 10.0 - m_RibLengthMM,
                                    2.0 * h, 0.0, 0.0);
    CTLXCurve cutter(-1);
    if (!cutter.MakeRegionFromCurve(rectangle))
        return 0;
    // The colour is saved and set again after the cut, so it does not depend on what the
    // subtraction leaves.
    const int16_t fill = curve.GetFillColor();
    const int cut = curve.SubtractOne(cutter);
    if (cut)
        curve.SetFillColor(fill);
    return cut;
}

int CRibSection::CutHalfRibList(CTLXCurves& list)
{
    int all = 1;
    // Runs backwards because removing an item moves the later ones down. Curves wholly beyond the
    // rib length are dropped, the others cut; a failed cut is reported at the end but does not
    // stop the rest.
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        CTLXCurve& curve = *list.GetItem(i);
        CBoundingBox box;
        curve.GetExtents(box);
        if (box.left > m_RibLengthMM)
            list.RemoveAt(i);
        else if (!CutHalfRib(curve))
            all = 0;
    }
    return all;
}

int CRibSection::HalfRibReachesElements()
{
    if (!m_HALF_RIB)
        return 1;
    if (m_ModoHalfRib == 0)
        return 0;
    // An empty m_SparExtra gives 1e30 as its left extreme, so the answer is then 0 for an ordinary
    // rib length.
    return GetListExtremeX(false) + kZero < m_RibLengthMM ? 1 : 0;
}

// The start values are also the results for an empty list: 0 on the right, 1e30 on the left. The
// right extreme is therefore never negative.
double CRibSection::GetListExtremeX(bool rightmost)
{
    double extreme = rightmost ? 0.0 : 1e30;
    for (int i = 0; i < m_SparExtra.GetCount(); ++i) {
        CBoundingBox box;
        m_SparExtra.GetItem(i)->GetExtents(box);
        extreme = rightmost ? std::max(extreme, box.right) : std::min(extreme, box.left);
    }
    return extreme;
}

// Height gained by the washout at x, zero at the reference point: an angle of 0.05 and x 100
// beyond it give about 5.
double CRibSection::AngleOffsetAtX(double x) const
{
    return std::sin(m_WashoutAngolo) * (x - m_RefPoint.x);
}

// The plane angle shortens only the washout part; m_BaseY is added in full.
double CRibSection::BaseHeightAtX(double x) const
{
    return AngleOffsetAtX(x) * std::cos(m_PlaneAngle) + m_BaseY;
}

// Where the vertical misses the mean line, the base height alone is returned.
double CRibSection::MeanLineHeightAtX(double x)
{
    bool found = false;
    const double y = YAt(m_MeanLine, x, found);
    return BaseHeightAtX(x) + (found ? std::cos(m_PlaneAngle) * y : 0.0);
}

// Gives 0 when either curve is missed, so a caller cannot tell that from sides that touch.
double CRibSection::ThicknessAtX(double x)
{
    bool upper = false;
    bool lower = false;
    const double top = YAt(m_UpperCurve, x, upper);
    const double bottom = YAt(m_LowerCurve, x, lower);
    return upper && lower ? top - bottom : 0.0;
}

double CRibSection::MeanLineSlopeAtX(double x)
{
    CPoint2D hit;
    double angle = 0.0;
    if (!CElementGeometry::IntersectVertical(m_MeanLine, x, hit) ||
        !CElementGeometry::TangentAngleAt(m_MeanLine, hit, angle, true))
        return 0.0;
    return angle;
}

// The turn comes before the shift because m_RefPoint is given in the unshifted section; moving
// first would turn the curve about the wrong point.
void CRibSection::ApplyPlacement(CTLXCurve& curve, bool withXShift, bool withBase) const
{
    if (std::fabs(m_WashoutAngolo) > kZero)
        curve.Rotate(m_RefPoint, m_WashoutAngolo);
    ApplyOffsets(curve, withXShift, withBase);
}

void CRibSection::ApplyOffsets(CTLXCurve& curve, bool withXShift, bool withBase) const
{
    const double dx = withXShift ? -m_LEPlanformY : 0.0;
    const double dy = withBase ? m_BaseY : 0.0;
    if (std::fabs(dx) > kZero || std::fabs(dy) > kZero)
        curve.MoveBy(dx, dy);
}

void CRibSection::DrawPlacementMarks(CTLXCurves& list) const
{
    if (m_ChordMM < 0.0)
        return;
    AddLine(list, CPoint2D(0.0, 0.0), CPoint2D(m_ChordMM, 0.0), kChordColor);
    CTLXCurve circle(-1);
    circle.SetCircle(m_RefPoint.x, m_RefPoint.y + m_BaseY, 0.005 * m_ChordMM);
    CTLXCurve& mark = *list.AddNew();
    if (mark.MakeRegionFromCurve(circle))
        mark.SetFillColor(kMarkColor);
    mark.GetOwnerState().penStyle = kDottedPen;
    const double c = std::cos(m_WashoutAngolo);
    const double s = std::sin(m_WashoutAngolo);
    // The ends of the chord through the reference point, turned about it by the washout. With the
    // point at (60, 5), a chord of 200, no base, cosine 0.8 and sine 0.6 they are (12, -31) and
    // (172, 89), still 200 apart.
    const CPoint2D back(m_RefPoint.x - c * m_RefPoint.x, m_RefPoint.y - s * m_RefPoint.x + m_BaseY);
    const double ahead = m_ChordMM - m_RefPoint.x;
    const CPoint2D front(m_RefPoint.x + c * ahead, m_RefPoint.y + s * ahead + m_BaseY);
    AddLine(list, back, front, kMarkColor);
    CTLXCurve& mean = *list.AddNew();
    mean.CopyFrom(m_MeanLine);
    // Placed without the X shift, as the other marks here are drawn in unshifted x too.
    ApplyPlacement(mean, false, true);
    mean.SetColor(kChordColor);
    mean.GetOwnerState().penStyle = kDottedPen;
    // Without a noticeable base height these lines would fall on the reference point and the chord
    // line already drawn.
    if (std::fabs(m_BaseY) > Tolerance()) {
        AddLine(list, m_RefPoint, CPoint2D(m_RefPoint.x, m_BaseY), kMarkColor);
        AddLine(list, CPoint2D(0.0, m_BaseY), CPoint2D(m_ChordMM, m_BaseY), kBaseColor);
    }
}

void CRibSection::DrawReferenceLines(CTLXCurves& list) const
{
    // The negated test also turns away a NaN chord, which a plain less-than would let through.
    if (!(m_ChordMM >= 0.0))
        return;
    AddLine(list, CPoint2D(0.0, m_RefPoint.y), CPoint2D(m_ChordMM, m_RefPoint.y), kMarkColor);
    // Before BuildSurfaceCurves has run there may be no mean line to copy.
    if (m_MeanLine.GetKind() != CTLXCurve::kNone) {
        CTLXCurve& mean = *list.AddNew();
        mean.CopyFrom(m_MeanLine);
        mean.SetColor(kChordColor);
        mean.GetOwnerState().penStyle = kDottedPen;
    }
    CBoundingBox box;
    m_Outline.GetExtents(box);
    // The line overshoots the outline by a fifth of its top and bottom values: 15 and -5 give 18
    // and -6. Both BuildSurfaceCurves and BuildOutline must have run for its place and length to
    // be current.
    AddLine(list, CPoint2D(m_MaxThicknessX, 1.2 * box.top), CPoint2D(m_MaxThicknessX, 1.2 * box.bottom),
            kMarkColor);
}
