#include "drawing/entities/PolylineVertices.h"

#include "drawing/entities/GkCurvePtr.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_pline.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <cstdint>
#include <utility>

std::vector<GK_VERTEX> GetPolylineVertices(const GK_CURVE* record)
{
    if (!record || record->tag != GK_TAG_PLINE || !record->data)
        return {};
    const int32_t n = gk_pline_vertex_count(record);
    const auto* pline = static_cast<const GK_PLINE*>(record->data);
    std::vector<GK_VERTEX> vertices;
    vertices.reserve(n);
    for (int32_t j = 0; j + 1 < n; ++j) {
        GK_POINT start{}, end{};
        double bulge = 0.0;
        if (!gk_pline_span_points(pline, j, &start, &end, &bulge))
            return {};
        vertices.push_back(GK_VERTEX{start.x, start.y, bulge});
        if (j + 2 == n)
            vertices.push_back(GK_VERTEX{end.x, end.y, 0.0});
    }
    if (n == 1)
        vertices.push_back(GK_VERTEX{pline->vertices[0].x, pline->vertices[0].y, 0.0});
    return vertices;
}

GK_CURVE* NewPolylineFromVertices(const std::vector<GK_VERTEX>& vertices)
{
    const auto count = static_cast<int32_t>(vertices.size());
    if (count < 1)
        return nullptr;
    GkCurvePtr fresh(gk_pline_new(count, count));
    if (!fresh)
        return nullptr;
    auto* pline = static_cast<GK_PLINE*>(fresh->data);
    for (int32_t i = 0; i < count; ++i) {
        pline->vertices[i].x = vertices[i].x;
        pline->vertices[i].y = vertices[i].y;
        // The last vertex of a chunk has no bulge slot.
        if (i + 1 < count)
            pline->vertices[i].bulge = vertices[i].bulge;
    }
    gk_curve_update_box(fresh.get());
    return fresh.release();
}

GK_CURVE* NewBoxOutline(double left, double bottom, double right, double top)
{
    return NewPolylineFromVertices({{left, bottom, 0.0},
                                    {right, bottom, 0.0},
                                    {right, top, 0.0},
                                    {left, top, 0.0},
                                    {left, bottom, 0.0}});
}

bool SetPolylineVertices(GK_CURVE* record, const std::vector<GK_VERTEX>& vertices)
{
    if (!record)
        return false;
    GkCurvePtr fresh(NewPolylineFromVertices(vertices));
    if (!fresh)
        return false;
    std::swap(record->tag, fresh->tag);
    std::swap(record->data, fresh->data);
    record->box = fresh->box;
    record->start = fresh->start;
    record->end = fresh->end;
    return true;
}

int RemoveDuplicateVertices(GK_CURVE* record)
{
    std::vector<GK_VERTEX> vertices = GetPolylineVertices(record);
    std::vector<GK_VERTEX> kept;
    kept.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const bool duplicate = i + 1 < vertices.size() &&
                               std::fabs(vertices[i].x - vertices[i + 1].x) < kLengthTolMm &&
                               std::fabs(vertices[i].y - vertices[i + 1].y) < kLengthTolMm;
        if (!duplicate)
            kept.push_back(vertices[i]);
    }
    if (kept.size() == vertices.size())
        return 0;
    return SetPolylineVertices(record, kept) ? 1 : 0;
}
