// Splitting an entity into pieces at a list of positions; the entity stays
// as it is and the pieces go to a target collection.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveEllipseArcData.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/PolylineTrim.h"
#include "drawing/entities/PolylineVertices.h"
#include "drawing/entities/TLXCurves.h"

#include "core/SortedDoubleArray.h"
#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The list item's pointer slot carries the span number as a plain integer, so it is cast back to a
// number and must not be dereferenced. The key is the parameter within that span.
GK_PARAM ParamAt(const CSortedDoubleArray& list, int k)
{
    const CSortedDoubleItem& item = list.GetAt(k);
    return GK_PARAM{item.key, static_cast<int32_t>(reinterpret_cast<intptr_t>(item.item))};
}

// Adds the two axis distances instead of taking the straight-line one: points 3 apart in x and 4
// apart in y measure 7, not 5. A distance equal to the tolerance counts as apart.
bool Apart(const CPoint2D& a, const CPoint2D& b)
{
    return std::fabs(b.x - a.x) + std::fabs(b.y - a.y) >= kLengthTolMm;
}

}  // namespace

// The piece is already in the target when it is returned, with display properties and selection
// but no shape, so the caller must set its geometry at once.
CTLXCurve& CTLXCurve::AddSplitPiece(CTLXCurves& target, int mode) const
{
    CTLXCurve& piece = *target.AddNew();
    piece.CopyDisplayProperties(*this);
    piece.SetSelected(true, mode);
    return piece;
}

int CTLXCurve::SplitAtParameters(CTLXCurves& target, const CSortedDoubleArray& list, int mode)
{
    const int n = list.GetSize();
    // One cut on a closed entity would only move its start and leave a single piece, while on an
    // open entity one cut gives two.
    if (n < 1 || (n == 1 && IsClosed()))
        return 0;
    switch (m_kind) {
    case kText:
    case kTextPath:
    case kMetafileText:
    case kRasterImage:
    case kAttribute:
    case kPrintArea:
        return 0;
    default:
        break;
    }
    // Every position is turned into a point before any piece is made, so one that cannot be
    // resolved returns 0 with the target unchanged.
    std::vector<CPoint2D> cuts(n);
    for (int k = 0; k < n; ++k) {
        const GK_PARAM where = ParamAt(list, k);
        if (!PointAtParameter(cuts[k], where.t, where.span))
            return 0;
    }
    switch (m_kind) {
    case kLine:
        return SplitLine(target, cuts, mode);
    case kCircle:
        return SplitCircle(target, cuts, mode);
    case kEllipse:
    case kEllipticalArc:
        return SplitEllipse(target, cuts, mode);
    default:
        return SplitRecord(target, list, cuts, mode);
    }
}

// Walks the cuts in list order from the start point. A cut too near the last kept point is skipped
// and that point stays, so cuts at 0, 4 and 4 on a line from 0 to 10 give 0-4 and 4-10.
int CTLXCurve::SplitLine(CTLXCurves& target, const std::vector<CPoint2D>& cuts, int mode)
{
    CPoint2D previous, end;
    if (!GetEndPointRec(0, previous) || !GetEndPointRec(1, end))
        return 0;
    int added = 0;
    for (const CPoint2D& cut : cuts) {
        if (!Apart(previous, cut))
            continue;
        AddSplitPiece(target, mode).SetLine(previous, cut, kLine);
        previous = cut;
        ++added;
    }
    if (Apart(previous, end)) {
        AddSplitPiece(target, mode).SetLine(previous, end, kLine);
        ++added;
    }
    // The result is a success flag, not the number of pieces.
    return added > 0 ? 1 : 0;
}

int CTLXCurve::SplitCircle(CTLXCurves& target, const std::vector<CPoint2D>& cuts, int mode)
{
    GK_POINT c{};
    if (!m_geometry || !gk_arc_get_centre(m_geometry.get(), &c))
        return 0;
    const CPoint2D centre(c.x, c.y);
    const size_t n = cuts.size();
    int added = 0;
    // The index wraps round, so the last arc ends at the first cut: three cuts give arcs 0-1, 1-2
    // and 2-0.
    for (size_t k = 0; k < n; ++k) {
        // The arc is built outside the target, so a failed construction leaves no empty entity
        // there.
        CTLXCurve arc(-1, m_tolerance);
        arc.CopyDisplayProperties(*this);
        if (!arc.SetArcThreePoints(cuts[k], centre, cuts[(k + 1) % n], nullptr, nullptr, nullptr))
            continue;
        target.AddCopy(arc, nullptr, m_layer);
        target.GetLast()->SetSelected(true, mode);
        ++added;
    }
    return added > 0 ? 1 : 0;
}

// Cut points turn into ellipse parameters through the elliptical-arc
// setter; an elliptical arc keeps its own end parameters as they are.
int CTLXCurve::SplitEllipse(CTLXCurves& target, const std::vector<CPoint2D>& cuts, int mode)
{
    GK_POINT centre{};
    double first = 0.0, second = 0.0, rotation = 0.0;
    if (!m_geometry || !gk_ellipse_get(m_geometry.get(), &centre, &first, &second, &rotation))
        return 0;
    struct Bound
    {
        double angle;
        bool parametric;
    };
    std::vector<Bound> bounds;
    // The direction from the centre, less the rotation, is a geometric angle in the ellipse's own
    // frame, hence the false flag. With rotation 0.5, a cut straight above the centre gives about
    // 1.571 - 0.5 = 1.071.
    for (const CPoint2D& cut : cuts)
        bounds.push_back({std::atan2(cut.y - centre.y, cut.x - centre.x) - rotation, false});
    if (m_kind == kEllipse) {
        // Repeating the first cut closes the loop: n cuts give n + 1 bounds and n arcs. An
        // elliptical arc gets its two ends instead, so n + 2 bounds and n + 1 arcs.
        bounds.push_back(bounds.front());
    } else {
        const auto* arc = GetKindDataAs<CCurveEllipseArcData>();
        if (!arc)
            return 0;
        bounds.insert(bounds.begin(), Bound{arc->m_startAngle, true});
        bounds.push_back(Bound{arc->m_endAngle, true});
    }
    for (size_t k = 0; k + 1 < bounds.size(); ++k) {
        AddSplitPiece(target, mode).SetEllipticalArc(centre.x, centre.y, first, second, rotation,
                                                      bounds[k].angle, bounds[k + 1].angle,
                                                      bounds[k].parametric,
                                                      bounds[k + 1].parametric);
    }
    return 1;
}

// The head up to the first position, the pieces between positions and the
// tail from the last one; a closed entity's head is joined onto its tail,
// so the piece through the closing point stays whole.
int CTLXCurve::SplitRecord(CTLXCurves& target, const CSortedDoubleArray& list,
                           const std::vector<CPoint2D>& cuts, int mode)
{
    GK_CURVE* source = GetGeometry(0);
    GkCurvePtr record(NewPolylineFromCurve(source));
    if (!record)
        return 0;
    const int n = list.GetSize();
    // Positions on a line or arc record are found again on its polyline.
    std::vector<GK_PARAM> params(n);
    for (int k = 0; k < n; ++k) {
        params[k] = ParamAt(list, k);
        const GK_POINT cut{cuts[k].x, cuts[k].y};
        // Parameters in the list refer to the source record. They stay valid when that is a
        // polyline already; otherwise the cut point is projected onto the converted record to get
        // its span and parameter there.
        if (source->tag != GK_TAG_PLINE &&
            !gk_curve_project_point(record.get(), &cut, &params[k], nullptr))
            return 0;
    }
    std::vector<GkCurvePtr> pieces;
    GkCurvePtr head(TrimRecordEnd(record.get(), params.front()));
    for (int k = 0; k + 1 < n; ++k)
        pieces.emplace_back(TrimRecordBetween(record.get(), params[k], params[k + 1]));
    GkCurvePtr tail(TrimRecordStart(record.get(), params.back()));
    // With cuts p and q, a closed entity gives p-q and one piece from q through the closing point
    // to p; an open one gives three pieces. If either part is missing nothing is joined, and a
    // null head is skipped below.
    if (IsClosed() && head && tail)
        AppendCurveToPolyline(head.get(), tail.get());
    else
        pieces.insert(pieces.begin(), std::move(head));
    pieces.push_back(std::move(tail));

    int added = 0;
    for (const GkCurvePtr& piece : pieces) {
        // Written as a negated comparison so that a length that is not a number is rejected along
        // with the short ones.
        if (!piece || !(gk_curve_length(piece.get()) > kLengthTolMm))
            continue;
        const int index = target.AddCurveRecord(m_layer, m_color, m_lineType, m_lineWeight,
                                                m_lineTypeScale, piece.get());
        target.GetItem(index)->SetSelected(true, mode);
        ++added;
    }
    return added > 0 ? 1 : 0;
}
