/*
 * Cuts polylines at parameters by rebuilding a vertex list rather than editing the source record.
 * TrimSource supplies the vertices and evaluates the cut points; the trim functions then collect a
 * partial span at a cut and whole spans elsewhere. In that list a span's bulge sits on its
 * starting vertex, so each append first sets the bulge of the current last vertex and then adds
 * the new end. Finish turns the list into a record and drops repeated vertices.
 */
#include "drawing/entities/PolylineTrim.h"

#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineVertices.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Gap(const GK_POINT& a, const GK_VERTEX& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

GK_VERTEX VertexAt(const GK_POINT& p)
{
    return GK_VERTEX{p.x, p.y, 0.0};
}

// The record read as vertices, with the point at each parameter.
struct TrimSource
{
    const GK_CURVE* record = nullptr;
    std::vector<GK_VERTEX> vertices;

    // Keeps the pointer without owning it, so the record must outlive this object. Fewer than two
    // vertices make no span and fail.
    bool Load(const GK_CURVE* source)
    {
        record = source;
        vertices = GetPolylineVertices(source);
        return vertices.size() >= 2;
    }
    bool HasSpan(int32_t span) const
    {
        return span >= 0 && span + 1 < static_cast<int32_t>(vertices.size());
    }
    bool PointAt(const GK_PARAM& param, GK_POINT& out) const
    {
        // The span is checked before evaluation; the trim functions rely on this when they index
        // vertices[span + 1] after a successful call.
        return HasSpan(param.span) && gk_curve_eval(record, &param, &out, nullptr) &&
               std::isfinite(out.x) && std::isfinite(out.y);
    }
    GK_POINT EndOf(int32_t span) const
    {
        return GK_POINT{vertices[span + 1].x, vertices[span + 1].y};
    }
    GK_POINT StartOf(int32_t span) const { return GK_POINT{vertices[span].x, vertices[span].y}; }

    // The bulge of the part of the span from one of its points to another,
    // round its circle in its direction (0 for a straight span).
    double PartBulge(int32_t span, const GK_POINT& from, const GK_POINT& to) const
    {
        bool arc = false;
        GK_POINT centre{};
        int32_t direction = 1;
        if (!gk_pline_get_span(record, span, &arc, &centre, nullptr, nullptr, nullptr, nullptr,
                               &direction) ||
            !arc)
            return 0.0;
        const double alpha = std::atan2(from.y - centre.y, from.x - centre.x);
        double beta = std::atan2(to.y - centre.y, to.x - centre.x);
        // atan2 jumps at pi, so the end angle is moved a full turn to lie ahead in the span's
        // direction: from 3.0 to -3.0 with a positive direction, beta becomes about 3.283 and the
        // sweep 0.283.
        if (direction > 0 && beta < alpha)
            beta += kTwoPi;
        if (direction < 0 && beta > alpha)
            beta -= kTwoPi;
        double sweep = beta - alpha;
        if (std::fabs(sweep) > kTwoPi)
            sweep = (std::fabs(sweep) - kTwoPi) * direction;
        // A bulge is the tangent of a quarter of the sweep; a quarter circle gives about 0.414,
        // negative when it runs the other way.
        return std::tan(sweep / 4.0);
    }
};

// Appends span k whole, unless it ends where the result already ends.
void AppendWholeSpan(const TrimSource& source, int32_t k, std::vector<GK_VERTEX>& out)
{
    // The list must already hold a vertex. A skipped span leaves both that vertex and its bulge
    // untouched.
    if (Gap(source.EndOf(k), out.back()) < kLengthTolMm)
        return;
    out.back().bulge = source.vertices[k].bulge;
    out.push_back(VertexAt(source.EndOf(k)));
}

void AppendPart(const TrimSource& source, int32_t span, const GK_POINT& from, const GK_POINT& to,
                std::vector<GK_VERTEX>& out)
{
    out.back().bulge = source.PartBulge(span, from, to);
    out.push_back(VertexAt(to));
}

GK_CURVE* Finish(const std::vector<GK_VERTEX>& vertices)
{
    GkCurvePtr record(NewPolylineFromVertices(vertices));
    if (record)
        RemoveDuplicateVertices(record.get());
    return record.release();
}

}  // namespace

GK_CURVE* TrimRecordStart(const GK_CURVE* record, const GK_PARAM& from)
{
    TrimSource source;
    GK_POINT p{};
    if (!source.Load(record) || !source.PointAt(from, p))
        return nullptr;
    const int32_t i = from.span;
    std::vector<GK_VERTEX> out{VertexAt(p)};
    // A cut at the end of its span contributes no part of it; the following spans go on directly
    // from p.
    if (Gap(p, source.vertices[i + 1]) > kLengthTolMm)
        AppendPart(source, i, p, source.EndOf(i), out);
    for (int32_t k = i + 1; source.HasSpan(k); ++k)
        AppendWholeSpan(source, k, out);
    return Finish(out);
}

GK_CURVE* TrimRecordEnd(const GK_CURVE* record, const GK_PARAM& to)
{
    TrimSource source;
    GK_POINT p{};
    if (!source.Load(record) || !source.PointAt(to, p))
        return nullptr;
    const int32_t i = to.span;
    std::vector<GK_VERTEX> out{source.vertices.front()};
    // The copied first vertex brings its span's bulge along; it is cleared until a span is really
    // appended.
    out.back().bulge = 0.0;
    for (int32_t k = 0; k < i; ++k)
        AppendWholeSpan(source, k, out);
    // The parameter is global, so span 2 ends at t = 3. A cut there takes the span whole, with its
    // stored bulge instead of one worked out from angles.
    if (std::fabs(to.t - (i + 1)) < kLengthTolMm)
        AppendWholeSpan(source, i, out);
    else if (Gap(p, source.vertices[i + 1]) > kLengthTolMm)
        AppendPart(source, i, source.StartOf(i), p, out);
    return Finish(out);
}

GK_CURVE* TrimRecordBetween(const GK_CURVE* record, const GK_PARAM& from, const GK_PARAM& to)
{
    TrimSource source;
    GK_POINT p{}, q{};
    if (!source.Load(record) || !source.PointAt(from, p) || !source.PointAt(to, q))
        return nullptr;
    const int32_t i = from.span;
    const int32_t j = to.span;
    // Within one span the parameters must rise and the points must lie apart; from 1.2 to 1.7
    // passes and becomes a single part of span 1.
    if (j < i || (i == j && (to.t < from.t || Gap(p, VertexAt(q)) < kLengthTolMm)))
        return nullptr;
    std::vector<GK_VERTEX> out{VertexAt(p)};
    if (i == j) {
        AppendPart(source, i, p, q, out);
        return Finish(out);
    }
    if (Gap(p, source.vertices[i + 1]) > kLengthTolMm)
        AppendPart(source, i, p, source.EndOf(i), out);
    for (int32_t k = i + 1; k < j; ++k)
        AppendWholeSpan(source, k, out);
    if (Gap(q, source.vertices[j + 1]) < kLengthTolMm)
        AppendWholeSpan(source, j, out);
    else
        AppendPart(source, j, source.StartOf(j), q, out);
    return Finish(out);
}
