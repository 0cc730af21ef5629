#include "drawing/render/GeometryDrawing.h"

#include "core/Tolerances.h"
#include "core/ViewTransform.h"
#include "geomlib/gk_bulge.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"
#include "platform/gui/CDC.h"
#include "platform/gui/CRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kLargestStep = 0.3925;           // radians
constexpr double kFewestRadiansPerChord = 0.001;  // of the sweep: at most 1000 chords
// Arcs wholly inside this square of device pixels go to the raster engine
// as they are; beyond it the engine is slow and off by pixels.
constexpr double kPlainDeviceReach = 32768.0;
// The visible piece is cut this far beyond the clip box, so that no wide
// pen shows the cut.
constexpr double kClipMargin = 64.0;
constexpr double kTurn = 6.283185307179586;
constexpr double kQuarterTurn = kTurn / 4.0;
// On paper an arc goes out as cubic curves, each at most this many device
// pixels off it: on a vector device chords would only grow the output.
constexpr double kCurveDeviation = 0.05;
// The cubic of a quarter turn is off by this share of its radius; shorter
// pieces by the sixth power of their sweep's share of a quarter turn.
constexpr double kQuarterCurveDeviation = 2.73e-4;
constexpr int kMostCurves = 1000;
// Beyond this reach on paper the clipped chords below send only what lies
// near the page.
constexpr double kCurveDeviceReach = 2097152.0;

// The chord step of an arc spanning these pixels: at most half a pixel off.
double ChordStep(double pixels, double span)
{
    const double step = std::min(2.0 * std::acos(1.0 - 0.5 / std::max(1.0, pixels)), kLargestStep);
    return std::max(step, kFewestRadiansPerChord * span);
}

void DrawPlainArc(CDC& dc, const CViewTransform& view, double cx, double cy, double radius, double startAngle,
                  double sweep, int32_t direction, bool moveFirst)
{
    const double span = std::fabs(sweep);
    const double step = ChordStep(std::fabs(radius * view.scaleX), span);
    const double turn = direction < 0 ? -1.0 : 1.0;
    auto point = [&](double c, double s) { return CPoint{view.ToDeviceX(cx + radius * c), view.ToDeviceY(cy + radius * s)}; };
    double c = std::cos(startAngle), s = std::sin(startAngle);
    if (moveFirst)
        dc.MoveTo(point(c, s));
    else
        dc.LineTo(point(c, s));
    // The chords' ends turn by one step each: a rotation instead of a sine
    // and a cosine per point, off by far less than a pixel after the most
    // chords an arc takes.
    const double stepCos = std::cos(step), stepSin = turn * std::sin(step);
    for (double done = step; done < span; done += step) {
        const double next = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = next;
        dc.LineTo(point(c, s));
    }
    const double end = startAngle + turn * span;
    dc.LineTo(point(std::cos(end), std::sin(end)));
}

int32_t RoundedDevice(double v)
{
    return static_cast<int32_t>(std::lround(std::clamp(v, -2e9, 2e9)));
}

// How many cubics a circle's arc of this span needs to stay within the
// deviation, for a radius of this many device pixels.
int CurvePieces(double span, double pixels)
{
    const double longest =
        kQuarterTurn * std::pow(kCurveDeviation / std::max(pixels * kQuarterCurveDeviation, kCurveDeviation), 1.0 / 6.0);
    return std::clamp(static_cast<int>(std::ceil(span / longest)), 1, kMostCurves);
}

// The arc as cubic curves, for vector devices. The ends are placed as
// DrawPlainArc places its chords' ends.
void DrawArcAsCurves(CDC& dc, const CViewTransform& view, double cx, double cy, double radius, double startAngle,
                     double sweep, int32_t direction, bool moveFirst)
{
    const double span = std::min(std::fabs(sweep), kTurn);
    const double pixels = std::max(std::fabs(radius * view.scaleX), std::fabs(radius * view.scaleY));
    const int pieces = CurvePieces(span, pixels);
    const double step = (direction < 0 ? -1.0 : 1.0) * span / pieces;
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0) * radius;
    auto end = [&](double angle) {
        return CPoint{view.ToDeviceX(cx + radius * std::cos(angle)), view.ToDeviceY(cy + radius * std::sin(angle))};
    };
    auto control = [&](double angle, double along) {
        const double x = cx + radius * std::cos(angle) - along * std::sin(angle);
        const double y = cy + radius * std::sin(angle) + along * std::cos(angle);
        return CPoint{RoundedDevice((x - view.offsetX) * view.scaleX), RoundedDevice((y - view.offsetY) * view.scaleY)};
    };
    if (moveFirst)
        dc.MoveTo(end(startAngle));
    else
        dc.LineTo(end(startAngle));
    std::vector<CPoint> points;
    points.reserve(static_cast<size_t>(pieces) * 3);
    for (int i = 0; i < pieces; ++i) {
        const double from = startAngle + step * i;
        const double to = i + 1 == pieces ? startAngle + step * pieces : from + step;
        points.push_back(control(from, handle));
        points.push_back(control(to, -handle));
        points.push_back(end(to));
    }
    dc.PolyBezierTo(points.data(), static_cast<int>(points.size()));
}

// An arc in device pixels, clipped to a box: inside it drawn in chords,
// outside it replaced by its projection onto the box's edge. The
// projection keeps which side of the outline every pixel of the box lies
// on, so a filled path around the arc fills the view as before.
class CClippedArc {
public:
    CClippedArc(CDC& dc, double left, double top, double right, double bottom)
        : m_dc(dc), m_left(left), m_top(top), m_right(right), m_bottom(bottom)
    {
    }

    // Centre and the device extents of the radius along x and y (signed by the view's axes).
    void Draw(double cx, double cy, double rx, double ry, double start, double span, double turn, bool moveFirst)
    {
        m_cx = cx;
        m_cy = cy;
        m_rx = rx;
        m_ry = ry;
        m_start = start;
        m_turn = turn;
        std::vector<double> cuts{0.0, span};
        for (const double x : {m_left, m_right})
            AddCuts(cuts, (x - cx) / rx, true, span);
        for (const double y : {m_top, m_bottom})
            AddCuts(cuts, (y - cy) / ry, false, span);
        std::sort(cuts.begin(), cuts.end());
        Emit(0.0, moveFirst);
        const double step = ChordStep(std::max(std::fabs(rx), std::fabs(ry)), 0.0);
        for (size_t i = 1; i < cuts.size(); ++i) {
            const double from = cuts[i - 1], to = cuts[i];
            if (to <= from)
                continue;
            if (Inside(0.5 * (from + to))) {
                const double pieceStep = std::max(step, kFewestRadiansPerChord * (to - from));
                for (double t = from + pieceStep; t < to; t += pieceStep)
                    Emit(t, false);
            }
            Emit(to, false);
        }
        // Inside a longer outline the next span starts from the true end.
        if (!moveFirst)
            m_dc.LineTo(RoundedDevice(X(span)), RoundedDevice(Y(span)));
    }

private:
    // The sweep parameters where the outline crosses one of the box's lines.
    void AddCuts(std::vector<double>& cuts, double ratio, bool cosine, double span) const
    {
        if (!(std::fabs(ratio) <= 1.0))
            return;
        const double a = cosine ? std::acos(ratio) : std::asin(ratio);
        const double b = cosine ? -a : std::numbers::pi - a;
        for (const double angle : {a, b}) {
            const double t = std::fmod(std::fmod(m_turn * (angle - m_start), kTurn) + kTurn, kTurn);
            if (t > 0.0 && t < span)
                cuts.push_back(t);
        }
    }

    double X(double t) const { return m_cx + m_rx * std::cos(m_start + m_turn * t); }
    double Y(double t) const { return m_cy + m_ry * std::sin(m_start + m_turn * t); }

    bool Inside(double t) const
    {
        const double x = X(t), y = Y(t);
        return x >= m_left && x <= m_right && y >= m_top && y <= m_bottom;
    }

    void Emit(double t, bool move)
    {
        const int32_t x = RoundedDevice(std::clamp(X(t), m_left, m_right)), y = RoundedDevice(std::clamp(Y(t), m_top, m_bottom));
        if (move)
            m_dc.MoveTo(x, y);
        else
            m_dc.LineTo(x, y);
    }

    CDC& m_dc;
    double m_left, m_top, m_right, m_bottom;
    double m_cx = 0.0, m_cy = 0.0, m_rx = 0.0, m_ry = 0.0, m_start = 0.0, m_turn = 1.0;
};

}  // namespace

void DrawArcSpan(CDC& dc, const CViewTransform& view, double cx, double cy, double radius,
                 double startAngle, double sweep, int32_t direction, bool moveFirst)
{
    const double dcx = (cx - view.offsetX) * view.scaleX, dcy = (cy - view.offsetY) * view.scaleY;
    const double rx = radius * view.scaleX, ry = radius * view.scaleY;
    const double reach = std::max(std::fabs(dcx), std::fabs(dcy)) + std::max(std::fabs(rx), std::fabs(ry));
    const bool finite = std::isfinite(reach) && std::isfinite(startAngle) && std::isfinite(sweep);
    if (dc.IsPrinting() && finite && reach <= kCurveDeviceReach) {
        DrawArcAsCurves(dc, view, cx, cy, radius, startAngle, sweep, direction, moveFirst);
        return;
    }
    CRect clip;
    if (!(reach > kPlainDeviceReach) || dc.GetClipBox(clip) == NULLREGION || !std::isfinite(reach) ||
        !std::isfinite(startAngle) || !std::isfinite(sweep)) {
        DrawPlainArc(dc, view, cx, cy, radius, startAngle, sweep, direction, moveFirst);
        return;
    }
    CClippedArc arc(dc, clip.left - kClipMargin, clip.top - kClipMargin, clip.right + kClipMargin,
                    clip.bottom + kClipMargin);
    arc.Draw(dcx, dcy, rx, ry, startAngle, std::min(std::fabs(sweep), kTurn), direction < 0 ? -1.0 : 1.0, moveFirst);
}

bool DrawSplineAsCurves(CDC& dc, const CViewTransform& view, const GK_CURVE* record)
{
    if (!dc.IsPrinting() || !record || record->tag != GK_TAG_SPLINE || !record->data)
        return false;
    const auto& nurbs = *static_cast<const GK_NURBS*>(record->data);
    if (!ExactlyEqual(nurbs.offset, 0.0) || nurbs.order < 2 || nurbs.order > 4 || nurbs.n < nurbs.order || !nurbs.points ||
        !nurbs.knots)
        return false;
    // Equal weights make every piece a polynomial, which one cubic holds.
    for (int32_t i = 1; i < nurbs.n; ++i)
        if (!ExactlyEqual(nurbs.points[3 * i + 2], nurbs.points[2]))
            return false;
    const double from = record->start.t;
    const double to = record->end.t;
    if (!(from < to))
        return false;
    auto device = [&](double x, double y) {
        return CPoint{RoundedDevice((x - view.offsetX) * view.scaleX), RoundedDevice((y - view.offsetY) * view.scaleY)};
    };
    std::vector<CPoint> points;
    CPoint start;
    for (int32_t span = nurbs.order - 1; span < nurbs.n; ++span) {
        const double a = std::max(nurbs.knots[span], from);
        const double b = std::min(nurbs.knots[span + 1], to);
        if (!(a < b))
            continue;
        // The piece's cubic from its ends' points and tangents.
        const GK_PARAM pa{a, span};
        const GK_PARAM pb{b, span};
        GK_POINT ea[2], eb[2];
        if (!gk_curve_derivs(record, &pa, 1, ea) || !gk_curve_derivs(record, &pb, 1, eb))
            return false;
        const double third = (b - a) / 3.0;
        if (points.empty())
            start = CPoint{view.ToDeviceX(ea[0].x), view.ToDeviceY(ea[0].y)};
        points.push_back(device(ea[0].x + third * ea[1].x, ea[0].y + third * ea[1].y));
        points.push_back(device(eb[0].x - third * eb[1].x, eb[0].y - third * eb[1].y));
        points.push_back(CPoint{view.ToDeviceX(eb[0].x), view.ToDeviceY(eb[0].y)});
    }
    if (points.empty())
        return false;
    dc.MoveTo(start);
    return dc.PolyBezierTo(points.data(), static_cast<int>(points.size()));
}

bool DrawEllipseAsCurves(CDC& dc, const CViewTransform& view, const GK_CURVE* record, double startAngle,
                         double endAngle)
{
    GK_POINT centre;
    double first = 0.0, second = 0.0, angle = 0.0;
    if (!dc.IsPrinting() || !gk_ellipse_get(record, &centre, &first, &second, &angle))
        return false;
    const double span = std::min(endAngle - startAngle, kTurn);
    const double axis = std::max(std::fabs(first), std::fabs(second));
    const double scale = std::max(std::fabs(view.scaleX), std::fabs(view.scaleY));
    const double dcx = (centre.x - view.offsetX) * view.scaleX, dcy = (centre.y - view.offsetY) * view.scaleY;
    const double reach = std::max(std::fabs(dcx), std::fabs(dcy)) + axis * scale;
    if (!(span > 0.0) || !std::isfinite(startAngle) || !std::isfinite(angle) || !(reach <= kCurveDeviceReach))
        return false;
    // Each piece is the image of a unit circle's cubic under the ellipse's
    // axes, which keeps it within the circle's deviation times the longer axis.
    const int pieces = CurvePieces(span, axis * scale);
    const double step = span / pieces;
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    const double c = std::cos(angle), s = std::sin(angle);
    auto at = [&](double t, double along) {
        const double x = first * (std::cos(t) - along * std::sin(t));
        const double y = second * (std::sin(t) + along * std::cos(t));
        return GK_POINT{centre.x + c * x - s * y, centre.y + s * x + c * y};
    };
    auto end = [&](double t) {
        const GK_POINT p = at(t, 0.0);
        return CPoint{view.ToDeviceX(p.x), view.ToDeviceY(p.y)};
    };
    auto control = [&](double t, double along) {
        const GK_POINT p = at(t, along);
        return CPoint{RoundedDevice((p.x - view.offsetX) * view.scaleX), RoundedDevice((p.y - view.offsetY) * view.scaleY)};
    };
    std::vector<CPoint> points;
    points.reserve(static_cast<size_t>(pieces) * 3);
    for (int i = 0; i < pieces; ++i) {
        const double from = startAngle + step * i;
        const double to = i + 1 == pieces ? startAngle + span : from + step;
        points.push_back(control(from, handle));
        points.push_back(control(to, -handle));
        points.push_back(end(to));
    }
    dc.MoveTo(end(startAngle));
    return dc.PolyBezierTo(points.data(), static_cast<int>(points.size()));
}

void DrawGeometry(CDC& dc, const CViewTransform& view, const GK_CURVE* record)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data)
        return;
    GK_POINT start;
    if (!gk_curve_start_point(record, &start))
        return;
    dc.MoveTo(view.ToDeviceX(start.x), view.ToDeviceY(start.y));
    int32_t spans = gk_pline_vertex_count(record) - 1;
    // The spans are read in place, chunk after chunk, instead of each
    // being looked up from the first chunk.
    const auto drawChunk = [&](const GK_PLINE* chunk) {
        for (int32_t j = 0; spans > 0 && j + 1 < chunk->count; ++j, --spans) {
            const GK_ARC* span = gk_pline_chunk_span(chunk, j);
            if (gk_arc_is_straight(span)) {
                dc.LineTo(view.ToDeviceX(span->x1), view.ToDeviceY(span->y1));
                continue;
            }
            GK_POINT centre;
            double radius = 0.0, angle = 0.0, sweep = 0.0;
            int32_t direction = 1;
            if (!gk_arc_query(span, &centre, nullptr, &radius, &angle, &sweep, &direction))
                return false;
            DrawArcSpan(dc, view, centre.x, centre.y, radius, angle, sweep, direction, false);
        }
        return true;
    };
    const auto* head = static_cast<const GK_PLINE*>(record->data);
    if (!drawChunk(head))
        return;
    for (const GK_NODE* node = gk_list_first(head->cont); node && spans > 0; node = node->next)
        if (!drawChunk(static_cast<const GK_PLINE*>(node->data)))
            return;
}
