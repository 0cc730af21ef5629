#include "drawing/entities/CurveFlatten.h"

#include "drawing/entities/GkCurvePtr.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstPieces = 32;
// Bounds the subdivision of a piece whose chord never gets close enough.
constexpr int kMaxDepth = 10;
constexpr int kMaxBezierOrder = 4;

// A spline of one span (corner blends, short fits) evaluated as a Bezier
// piece by de Casteljau, instead of through the general B-spline basis.
struct BezierPiece
{
    double points[3 * kMaxBezierOrder];
    int order = 0;
    double from = 0.0;
    double length = 0.0;

    static BezierPiece Of(const GK_CURVE* record)
    {
        BezierPiece piece;
        if (record->tag != GK_TAG_SPLINE || !record->data)
            return piece;
        const auto* nurbs = static_cast<const GK_NURBS*>(record->data);
        const int order = nurbs->order;
        if (order < 2 || order > kMaxBezierOrder || nurbs->n != order ||
            std::fabs(nurbs->offset) > gk_get_unit_scale())
            return piece;
        const double* knots = nurbs->knots;
        const double a = knots[0];
        const double b = knots[order];
        // Knots never decrease, so clamped ends are neither above a nor below b.
        for (int i = 1; i < order; ++i)
            if (knots[i] > a || knots[order + i] < b)
                return piece;
        if (!(b - a > 0.0))
            return piece;
        std::copy(nurbs->points, nurbs->points + 3 * order, piece.points);
        piece.order = order;
        piece.from = a;
        piece.length = b - a;
        return piece;
    }

    bool PointAt(double t, GK_POINT& out) const
    {
        const double u = (t - from) / length;
        double w[3 * kMaxBezierOrder];
        std::copy(points, points + 3 * order, w);
        for (int level = order - 1; level > 0; --level)
            for (int i = 0; i < 3 * level; ++i)
                w[i] += u * (w[i + 3] - w[i]);
        if (!(w[2] > gk_get_unit_scale()))
            return false;
        out = GK_POINT{w[0] / w[2], w[1] / w[2]};
        return true;
    }

    // True when the record runs over the whole piece and its weights are
    // positive, so that halving the control polygon follows the record
    // exactly and every half lies in the hull of its control points.
    bool Covers(const GK_CURVE* record) const
    {
        const double ends = 1e-12 * length;
        if (order == 0 || std::fabs(record->start.t - from) > ends ||
            std::fabs(record->end.t - (from + length)) > ends)
            return false;
        for (int i = 0; i < order; ++i)
            if (!(points[3 * i + 2] > gk_get_unit_scale()))
                return false;
        return true;
    }
};

// The projected control point of a homogeneous Bezier polygon.
GK_POINT Projected(const double* point)
{
    return GK_POINT{point[0] / point[2], point[1] / point[2]};
}

struct Flattener
{
    const GK_CURVE* record;
    double tolerance;
    int32_t span;
    BezierPiece bezier;
    GkCurvePtr polyline;
    GK_POINT previous{};

    bool PointAt(double t, GK_POINT& out) const
    {
        if (bezier.order > 0)
            return bezier.PointAt(t, out);
        const GK_PARAM param{t, span};
        return gk_curve_point_at(record, &param, &out);
    }

    void Add(const GK_POINT& point)
    {
        if (!polyline) {
            polyline.reset(gk_pline_new_at(&point));
            previous = point;
            return;
        }
        if (std::hypot(point.x - previous.x, point.y - previous.y) < kLengthTolMm)
            return;
        if (gk_pline_append_point(polyline.get(), &point))
            previous = point;
    }

    // Emits the points after p0 up to p1, splitting while the middle of the
    // piece lies farther than the tolerance from its chord.
    void Piece(double t0, const GK_POINT& p0, double t1, const GK_POINT& p1, int depth)
    {
        GK_POINT middle{};
        const double tm = (t0 + t1) / 2.0;
        if (depth < kMaxDepth && PointAt(tm, middle) && ChordError(p0, p1, middle) > tolerance) {
            Piece(t0, p0, tm, middle, depth + 1);
            Piece(tm, middle, t1, p1, depth + 1);
            return;
        }
        Add(p1);
    }

    // Emits the points after the piece's start up to its end. The piece lies
    // in the hull of its control points, so it is within the tolerance of its
    // chord once its inner control points are.
    void BezierSpan(const double* points, int order, int depth)
    {
        const GK_POINT first = Projected(points);
        const GK_POINT last = Projected(points + 3 * (order - 1));
        const Chord chord(first, last);
        bool flat = true;
        for (int i = 1; flat && i + 1 < order; ++i)
            flat = chord.Error(Projected(points + 3 * i)) <= tolerance;
        if (flat || depth >= kMaxDepth) {
            Add(last);
            return;
        }
        // de Casteljau at the middle: the left half's polygon runs down the
        // first column of the table, the right half's up its last diagonal.
        double left[3 * kMaxBezierOrder];
        double right[3 * kMaxBezierOrder];
        double w[3 * kMaxBezierOrder];
        std::copy(points, points + 3 * order, w);
        for (int level = order - 1; level >= 0; --level) {
            std::copy(w, w + 3, left + 3 * (order - 1 - level));
            std::copy(w + 3 * level, w + 3 * level + 3, right + 3 * level);
            for (int i = 0; i < 3 * level; ++i)
                w[i] = (w[i] + w[i + 3]) / 2.0;
        }
        BezierSpan(left, order, depth + 1);
        BezierSpan(right, order, depth + 1);
    }

    // The distance of points from the chord from a to b (from a when the
    // chord has no direction); its length is measured once for them all.
    class Chord
    {
    public:
        Chord(const GK_POINT& a, const GK_POINT& b)
            : m_a(a), m_dx(b.x - a.x), m_dy(b.y - a.y), m_length(std::hypot(m_dx, m_dy))
        {
        }

        double Error(const GK_POINT& p) const
        {
            if (m_length < kDirectionLengthMm)
                return std::hypot(p.x - m_a.x, p.y - m_a.y);
            return std::fabs((p.x - m_a.x) * m_dy - (p.y - m_a.y) * m_dx) / m_length;
        }

    private:
        GK_POINT m_a;
        double m_dx;
        double m_dy;
        double m_length;
    };

    static double ChordError(const GK_POINT& a, const GK_POINT& b, const GK_POINT& p)
    {
        return Chord(a, b).Error(p);
    }
};

} // namespace

GK_CURVE* FlattenCurveToPolyline(const GK_CURVE* record, double chordTolerance)
{
    if (!record || !(chordTolerance > 0.0))
        return nullptr;
    Flattener flat{record, chordTolerance, record->start.span, BezierPiece::Of(record), nullptr};
    const double t0 = record->start.t;
    const double t1 = record->end.t;
    GK_POINT previous{};
    if (!flat.PointAt(t0, previous))
        return nullptr;
    flat.Add(previous);
    if (flat.bezier.Covers(record)) {
        // Exactly as many points as the tolerance needs: no uniform first split.
        flat.BezierSpan(flat.bezier.points, flat.bezier.order, 0);
        if (flat.polyline)
            gk_curve_update_box(flat.polyline.get());
        return flat.polyline.release();
    }
    double tPrevious = t0;
    for (int i = 1; i <= kFirstPieces; ++i) {
        const double t = i == kFirstPieces ? t1 : t0 + (t1 - t0) * i / kFirstPieces;
        GK_POINT point{};
        if (!flat.PointAt(t, point))
            continue;
        flat.Piece(tPrevious, previous, t, point, 0);
        tPrevious = t;
        previous = point;
    }
    if (flat.polyline)
        gk_curve_update_box(flat.polyline.get());
    return flat.polyline.release();
}

GK_CURVE* FlattenCurveToPolylineAndFree(GK_CURVE* record, double chordTolerance)
{
    GkCurvePtr source(record);
    return FlattenCurveToPolyline(source.get(), chordTolerance);
}
