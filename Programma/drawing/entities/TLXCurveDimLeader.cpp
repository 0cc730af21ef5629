// Leaders (kind 23): a polyline or spline with an arrowhead at its first
// vertex and text lines, optionally a tolerance frame, at its last.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/AngleHelpers.h"
#include "drawing/entities/DimData.h"
#include "drawing/entities/DimGeometry.h"
#include "drawing/entities/DimStyle.h"
#include "drawing/entities/DimTextLayout.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/TLXCurves.h"

#include "core/BoundingBox.h"
#include "geomlib/gk_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Gives null for an entity of another kind, so a caller that tests the pointer has tested the kind
// as well.
CDimLeaderData* LeaderData(const CTLXCurve& e)
{
    return e.GetKind() == CTLXCurve::kDimLeader ? e.GetKindDataAs<CDimLeaderData>() : nullptr;
}

// Alignment codes of the first line by attachment: top, middle, top (block
// centred), middle (last line centred), bottom (last line standing on the
// vertex); right-aligned codes are two higher. Values outside 0-4 take the
// default, 1.
struct Attachment
{
    int code;
    double raiseLines;  // how many line pitches the first line moves up
};

Attachment AttachmentFor(int attachment, int lines)
{
    const double n = lines;
    switch (attachment) {
    case 0: return {7, 0.0};
    case 2: return {7, n / 2.0};
    case 3: return {10, n - 1.0};
    case 4: return {13, n - 1.0};
    default: return {10, 0.0};
    }
}

CBoundingBox TextExtents(CTLXCurve& text)
{
    CBoundingBox box;
    text.GetExtents(box);
    return box;
}

// Lays the lines out at the last vertex; the box of the texts grown by the
// gap. Texts are made into `into` when given.
bool LayoutLeaderText(const CTLXCurve& leader, const CDimLeaderData& d, CTLXCurves* into, CBoundingBox& box)
{
    const int n = static_cast<int>(d.m_lines.size());
    // Without lines, a vertex or a style nothing is laid out, and the caller's box keeps its
    // former value.
    if (n == 0 || d.m_vertices.GetSize() == 0 || !d.m_style)
        return false;
    const CDimStyle& st = *d.m_style;
    const double h = DimScaled(st, st.m_textHeight);
    const double g = DimScaled(st, st.m_textGap);
    const bool right = leader.IsLeaderRightSide();
    // Right-aligned lines end at the anchor by themselves. A left-side leader that keeps left
    // alignment must instead be moved by the measured width of its widest line.
    const bool rightAligned = !right && !d.m_settings.m_keepLeftAligned;
    CPoint2D P = *d.m_vertices.GetAt(d.m_vertices.GetSize() - 1);

    auto measure = [&](const CString& line, double& width, double& height) {
        CTLXCurve probe(0, leader.GetTolerance());
        probe.SetText(line, P, 0.0, 0.0, h, 2, st.m_textStyle);
        const CBoundingBox b = TextExtents(probe);
        width = b.Width();
        height = b.Height();
    };
    double pitch = 0.0, widest = 0.0;
    // Where no width is needed, the first line alone supplies the pitch and its width is thrown
    // away. In the other case every line is measured: the tallest sets the pitch, and the widest
    // moves the anchor left so that this line ends next to the vertex.
    if (right || rightAligned) {
        measure(d.m_lines.front(), widest, pitch);
        widest = 0.0;
    } else {
        for (const CString& line : d.m_lines) {
            double w = 0.0, lh = 0.0;
            measure(line, w, lh);
            pitch = std::max(pitch, lh);
            widest = std::max(widest, w);
        }
        P.x -= widest;
    }
    P.x += right ? g : -g;
    const Attachment at = AttachmentFor(right ? d.m_settings.m_rightAttachment : d.m_settings.m_leftAttachment, n);
    const int code = at.code + (rightAligned ? 2 : 0);
    P.y += pitch * at.raiseLines;

    bool any = false;
    for (int i = 0; i < n; ++i) {
        CString line = d.m_lines[static_cast<size_t>(i)];
        if (i == n - 1 && d.m_settings.m_underlineLast)
            line = "%%u" + line + "%%u";
        // Without a target collection the texts are made in this temporary only to be measured, so
        // RebuildLeader and GenerateLeaderCurves share one layout.
        CTLXCurve temporary(0, leader.GetTolerance());
        CTLXCurve* text = into ? into->AddNew() : &temporary;
        if (text) {
            text->SetText(line, P, 0.0, 0.0, h, code, st.m_textStyle);
            const CBoundingBox extents = TextExtents(*text);
            // The first text replaces the box rather than joining it, so the caller's initial box
            // has no influence on the result.
            if (any)
                box.Union(box, extents);
            else
                box = extents;
            any = true;
        }
        // The step down is taken even when no text could be added, so the later lines keep their
        // places.
        P.y -= pitch;
    }
    if (!any)
        return false;
    box.Inflate(g, g);
    return true;
}

} // namespace

void CTLXCurve::SetLeader(const CPointArray& vertices, bool spline, const CDimStyle& style,
                          const CLeaderSettings& settings)
{
    // The vertices are checked before Clear, so one non-finite coordinate leaves the entity as it
    // was.
    for (int i = 0; i < vertices.GetSize(); ++i)
        if (!DimIsFinite(*vertices.GetAt(i)))
            return;
    Clear(false, false);
    auto data = std::make_unique<CDimLeaderData>();
    data->m_vertices.RemoveAll();
    for (int i = 0; i < vertices.GetSize(); ++i)
        data->m_vertices.Add(*vertices.GetAt(i));
    data->m_spline = spline ? 1 : 0;
    data->m_settings = settings;
    *data->m_style = style;
    data->SetTolerance(m_tolerance);
    SetKindData(std::move(data));
    // The data and the kind must both be in place before RebuildLeader, which finds its record
    // through LeaderData and returns at once for another kind.
    m_kind = kDimLeader;
    RebuildLeader();
    MarkGeometryChanged();
}

CPoint2D CTLXCurve::GetLeaderEndPoint() const
{
    const auto* d = LeaderData(*this);
    if (!d || d->m_vertices.GetSize() == 0)
        return CPoint2D();
    return *d->m_vertices.GetAt(d->m_vertices.GetSize() - 1);
}

// The angle is taken from the built geometry, not from the stored vertices, and lies in the range
// from 0 to a full turn. It is 0 when there is no geometry or no tangent, and IsLeaderRightSide
// then answers true.
double CTLXCurve::GetLeaderEndAngle() const
{
    double angle = 0.0;
    if (!m_geometry || !GetEndTangentAngle(1, angle, m_geometry.get()))
        return 0.0;
    WrapToRange(angle, 0.0, kTwoPi);
    return angle;
}

bool CTLXCurve::IsLeaderRightSide() const
{
    const double a = GetLeaderEndAngle();
    // Both comparisons are strict, so a leader that ends exactly vertical counts as left-sided. An
    // end heading of 300 degrees is right-sided, one of 135 degrees left-sided.
    return a < std::numbers::pi / 2.0 || a > 3.0 * std::numbers::pi / 2.0;
}

void CTLXCurve::RebuildLeader()
{
    auto* d = LeaderData(*this);
    if (!d)
        return;
    // The geometry first: the side the texts hang on follows its end.
    GK_CURVE* record = nullptr;
    if (d->m_spline) {
        CTLXCurve spline(0, m_tolerance);
        // If the spline can't be built, the geometry falls back to a single point at the first
        // vertex. The record is copied because the local spline entity goes out of scope.
        if (spline.SetSpline(&d->m_vertices) && spline.GetGeometry(1))
            record = gk_curve_copy(spline.GetGeometry(1));
        else if (d->m_vertices.GetSize() > 0)
            record = NewPolylineRecord({*d->m_vertices.GetAt(0)});
    } else {
        for (int i = 0; i < d->m_vertices.GetSize(); ++i)
            record = record ? AppendPolylinePoint(record, *d->m_vertices.GetAt(i))
                            : NewPolylineRecord({*d->m_vertices.GetAt(i)});
    }
    SetGeometry(record, false, -1);

    // The old outline is dropped before the early return, so a leader that lost its text keeps no
    // stale box.
    d->m_textBox.reset();
    CBoundingBox box;
    if (!LayoutLeaderText(*this, *d, nullptr, box) || box.Width() <= kLengthTolMm)
        return;
    const CPoint2D P = GetLeaderEndPoint();
    // The outline leaves the leader end towards the nearer vertical side of the box and returns
    // from that side. With the end at x = 0 and a box from 2 to 12, nearX is 2 and farX is 12; a
    // tie takes the right side.
    const bool rightNearer = std::fabs(box.right - P.x) <= std::fabs(box.left - P.x);
    const double nearX = rightNearer ? box.right : box.left;
    const double farX = rightNearer ? box.left : box.right;
    GK_CURVE* outline = NewPolylineRecord({P, {nearX, box.top}, {farX, box.top}, {farX, box.bottom},
                                           {nearX, box.bottom}, P});
    if (outline) {
        const GK_POINT centre{P.x, P.y};
        // The layout is made at angle 0 and turned about the leader end afterwards, the same turn
        // GenerateLeaderCurves gives the texts.
        outline = gk_curve_rotate(outline, &centre, d->m_textAngle);
    }
    d->m_textBox.reset(outline);
}

bool CTLXCurve::GenerateLeaderCurves(const CDimPens& pens) const
{
    const auto* d = LeaderData(*this);
    if (!d || !d->m_style)
        return false;
    if (!d->m_patterns[0])
        d->m_patterns[0] = std::make_unique<CPatternPath>();
    CPatternPath& path = *d->m_patterns[0];
    // Lines in the path mean the curves were generated before. While the path is empty each call
    // starts over, and the RemoveAll below keeps the texts from piling up.
    if (path.GetCount() > 0)
        return true;
    const CPoint2D P = GetLeaderEndPoint();
    d->m_generated->RemoveAll();
    d->m_generated->SetTolerance(m_tolerance);
    CBoundingBox box;
    // The result is not needed: a leader without text lines may still carry a tolerance frame.
    LayoutLeaderText(*this, *d, d->m_generated.get(), box);
    if (d->m_frameText) {
        if (CTLXCurve* frame = d->m_generated->AddNew()) {
            frame->SetFrameDim(P, 0.0, *d->m_frameText, *d->m_style);
            // The frame's length is known only after it has been set once. On the left side it is
            // then set again so that it ends at the leader end: with the end at x = 100 and a
            // length of 30 it starts at 70.
            if (!IsLeaderRightSide())
                frame->SetFrameDim({P.x - frame->GetLength(), P.y}, 0.0, *d->m_frameText, *d->m_style);
        }
    }
    ApplyDimTextColor();
    // The turn comes after the texts and the frame are placed, since both are laid out unrotated
    // around the same point.
    d->m_generated->RotateAll(P, d->m_textAngle);

    CPointArray vertices;
    GetVertexArray(vertices, GetGeometry(0));
    // Each pair of neighbouring vertices becomes one styled line, so a spline leader is drawn as
    // straight chords.
    for (int i = 1; i < vertices.GetSize(); ++i) {
        const CPoint2D& a = *vertices.GetAt(i - 1);
        const CPoint2D& b = *vertices.GetAt(i);
        path.AddStyledLine(a.x, a.y, b.x, b.y, pens.lineType, pens.patternScale, pens.lineColor);
    }
    return true;
}
